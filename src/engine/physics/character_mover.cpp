#include "engine/physics/character_mover.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <limits>
#include <new>
#include <span>
#include <type_traits>

#include "engine/physics/ball_body.h"
#include "engine/physics/capsule_cast.h"
#include "engine/physics/lanes.h"
#include "engine/physics/physics_object.h"
#include "engine/scene/scene.h"


namespace eng {

namespace {

// Gap kept to what the capsule stops against, so the next sweep starts clear of it.
constexpr float kSkin = 0.01f;
constexpr int kMaxSlides = 4;
constexpr float kMinMove = 1e-5f;
// The capsule of a mover whose feet are at `feet`, from its current settings. Worked out
// for every slide of every move: kept inline, where the call cost as much as the sums.
[[gnu::always_inline]] inline Capsule capsuleOf(const CharacterMover& m, Vec3 feet) {
    Vec3 mid = feet + m.center;
    float r = std::max(m.radius, 1e-3f);
    float half = std::max(0.0f, 0.5f * m.height - r);
    return {mid - Vec3{0, half, 0}, mid + Vec3{0, half, 0}, r};
}

using FixedBox = PhysicsWorld::Impl::FixedBox;

// The fixed colliders a mover's casts may meet while they stay inside a region around it:
// the stadium's few boxes are far from almost every move.
struct NearFixed {
    static constexpr float kMargin = 2;
    static constexpr std::size_t kMost = 8;  // more near than this: test them all
    Vec3 lo, hi;
    unsigned generation = 0;  // of the world's list it was taken from; none is 0
    std::size_t count = 0;
    std::array<FixedBox, kMost> boxes;
};

struct MoverObject : PhysicsObject {
    CharacterMover& mover;
    float builtRadius = 0, builtHeight = 0;
    float placedRadius = std::numeric_limits<float>::quiet_NaN(), placedHeight = placedRadius;
    Vec3 placedCenter;
    NearFixed nearFixed;

    explicit MoverObject(CharacterMover& m) : PhysicsObject(Kind::Mover, m), mover(m) {
        group = kGroupMover;
        mask = kGroupBall;
        object = std::make_unique<btCollisionObject>();
        object->setUserPointer(this);
        object->setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT);
        // Asleep, Bullet leaves its box alone.
        object->forceActivationState(ISLAND_SLEEPING);
        beforeStep();
    }

    bool ignores(const Node& n) const override { return mover.ignores(n); }

    // Twice a step for every mover (its step and its move): kept inline, where the call cost
    // as much as the common case.
    [[gnu::always_inline]] void place(Vec3 feet) {
        // The settings seldom change: the capsule they make is worked out again only then.
        if (!sameBits(mover.radius, placedRadius) || !sameBits(mover.height, placedHeight) ||
            !sameBits(mover.center, placedCenter)) {
            placedRadius = mover.radius;
            placedHeight = mover.height;
            placedCenter = mover.center;
            Capsule now = capsuleOf(mover, {});
            if (now.a != local.a || now.b != local.b || now.radius != local.radius) {
                local = now;
                world->noteLocal(local);
            }
        }
        bounds = {local.a + feet, local.b + feet, local.radius};
    }

    // Only the ball meets the Bullet capsule, and only within the step: the capsule follows
    // the node once per step, and the world places its broadphase box (placeMoverBoxes).
    void beforeStep() override {
        if (!shape || mover.radius != builtRadius || mover.height != builtHeight) {
            builtRadius = mover.radius;
            builtHeight = mover.height;
            float r = std::max(builtRadius, 1e-3f);
            setShape(std::make_unique<btCapsuleShape>(r, std::max(0.0f, builtHeight - 2 * r)));
        }
        setInWorld(alive = live());
        place(node().position());
        object->getWorldTransform().setOrigin(toBt((bounds.a + bounds.b) * 0.5f));  // the basis stays identity
    }
};

struct SweepHit {
    PhysicsObject* other = nullptr;
    Node* node = nullptr;  // outlives `other` if a report handler destroys it
    CastHit cast;
};

// Room for a move's hits, left unwritten until a hit takes a slot: most moves meet nothing.
union HitSlot {
    HitSlot() {}
    SweepHit hit;
};
static_assert(std::is_trivially_destructible_v<SweepHit>);

bool blocks(const MoverObject& me, const PhysicsObject& other) {
    const Node& mine = me.node();
    return !me.ignores(other.node()) && !other.ignores(mine) && !related(&mine, &other.node());
}

// How near a movable's node must be to a cast's middle, along x and along z, to be looked at.
struct Reach {
    float midX, midZ, x, z;
};

// Which of `count` entries of the table from `first` stand near enough, or under a parent
// (where the table does not tell): a bit each, four at a time without a branch. The table
// is padded with far places to whole groups.
std::uint64_t nearBits(const PositionTable& at, std::size_t first, std::size_t count, const Reach& r) {
    const Ints magnitude = {0x7fffffff, 0x7fffffff, 0x7fffffff, 0x7fffffff};
    std::uint64_t near = 0;
    for (std::size_t base = 0; base < count; base += kLanes) {
        Ints parented;
        std::memcpy(&parented, &at.parented[first + base], sizeof parented);
        Floats dx = reinterpret_cast<Floats>(reinterpret_cast<Ints>(loadLanes(&at.x[first + base]) - r.midX) & magnitude);
        Floats dz = reinterpret_cast<Floats>(reinterpret_cast<Ints>(loadLanes(&at.z[first + base]) - r.midZ) & magnitude);
        near |= std::uint64_t{laneBits(parented | (~(dx > r.x) & ~(dz > r.z)))} << base;
    }
    return near;
}

#if defined(__x86_64__)
// The same eight at a time, on a processor with the wider vectors: the same operations on
// each lane, so the same bits.
__attribute__((target("avx2"))) std::uint64_t nearBitsWide(const PositionTable& at, std::size_t first, std::size_t count,
                                                          const Reach& r) {
    static_assert(PositionTable::kGroup % kWideLanes == 0);
    const Ints8 magnitude = {0x7fffffff, 0x7fffffff, 0x7fffffff, 0x7fffffff,
                             0x7fffffff, 0x7fffffff, 0x7fffffff, 0x7fffffff};
    std::uint64_t near = 0;
    for (std::size_t base = 0; base < count; base += kWideLanes) {
        Floats8 xs, zs;
        Ints8 parented;
        std::memcpy(&xs, &at.x[first + base], sizeof xs);
        std::memcpy(&zs, &at.z[first + base], sizeof zs);
        std::memcpy(&parented, &at.parented[first + base], sizeof parented);
        Floats8 dx = reinterpret_cast<Floats8>(reinterpret_cast<Ints8>(xs - r.midX) & magnitude);
        Floats8 dz = reinterpret_cast<Floats8>(reinterpret_cast<Ints8>(zs - r.midZ) & magnitude);
        Ints8 lanes = parented | (~(dx > r.x) & ~(dz > r.z));
        near |= std::uint64_t{static_cast<unsigned>(_mm256_movemask_ps(reinterpret_cast<__m256>(lanes)))} << base;
    }
    return near;
}

#endif

// The nearest collider in the way of the capsule moving by `motion`, skipping the mover's
// own object, ignored pairs, and contacts the motion leaves or glides along. The others'
// positions are read from their nodes, so one teleported a moment ago is where it was put;
// their sizes are those of their last move or step.
SweepHit sweep(MoverObject& me, const Capsule& from, Vec3 motion) {
    float pad = from.radius + 1e-3f;
    Vec3 lo{std::min(from.a.x, from.a.x + motion.x) - pad, std::min(from.a.y, from.a.y + motion.y) - pad,
            std::min(from.a.z, from.a.z + motion.z) - pad};
    Vec3 hi{std::max(from.b.x, from.b.x + motion.x) + pad, std::max(from.b.y, from.b.y + motion.y) + pad,
            std::max(from.b.z, from.b.z + motion.z) + pad};
    SweepHit best;
    best.cast.fraction = 2;
    auto consider = [&](PhysicsObject* other, bool touched, const CastHit& c) {
        if (touched && c.fraction < best.cast.fraction) {
            best.other = other;
            best.cast = c;
        }
    };
    // Most movables are far off along the ground, which their nodes' positions alone show.
    const PhysicsWorld::Impl& w = *me.world;
    const float midX = 0.5f * (lo.x + hi.x), midZ = 0.5f * (lo.z + hi.z);
    const float reachX = 0.5f * (hi.x - lo.x) + w.movableReach, reachZ = 0.5f * (hi.z - lo.z) + w.movableReach;
    // Unparented nodes are the rule: their local position is the world's, read as it is.
    const PositionTable& at = w.movableAt;
    auto visit = [&](std::size_t i) {
        PhysicsObject* o = w.movables[i];
        if (o == &me) return;
        Vec3 p = at.parented[i] ? w.movableNodes[i]->position() : Vec3{at.x[i], at.y[i], at.z[i]};
        // Upright capsules: the ends share x and z, and a is the lower one.
        const Capsule& l = o->local;
        float r = l.radius;
        if (p.x + l.a.x - r > hi.x || p.x + l.a.x + r < lo.x || p.z + l.a.z - r > hi.z || p.z + l.a.z + r < lo.z ||
            p.y + l.a.y - r > hi.y || p.y + l.b.y + r < lo.y || !o->live() || !blocks(me, *o))
            return;
        CastHit h;
        consider(o, cast(from, motion, Capsule{l.a + p, l.b + p, r}, h), h);
    };
    // A bit for each near one, then the near ones in order.
    const Reach reach{midX, midZ, reachX, reachZ};
    for (std::size_t chunk = 0, n = at.size(); chunk < n; chunk += 64) {
        const std::size_t count = std::min<std::size_t>(n - chunk, 64);
#if defined(__x86_64__)
        std::uint64_t near = wideLanes() ? nearBitsWide(at, chunk, count, reach) : nearBits(at, chunk, count, reach);
#else
        std::uint64_t near = nearBits(at, chunk, count, reach);
#endif
        if (count < 64) near &= (std::uint64_t{1} << count) - 1;
        for (; near; near &= near - 1) visit(chunk + static_cast<std::size_t>(std::countr_zero(near)));
    }
    auto apart = [](const FixedBox& f, Vec3 l, Vec3 h) {
        return f.lo.x > h.x || f.hi.x < l.x || f.lo.z > h.z || f.hi.z < l.z || f.lo.y > h.y || f.hi.y < l.y;
    };
    const std::vector<FixedBox>& all = me.world->currentFixed();
    NearFixed& near = me.nearFixed;
    bool inside = lo.x >= near.lo.x && lo.y >= near.lo.y && lo.z >= near.lo.z && hi.x <= near.hi.x && hi.y <= near.hi.y &&
                  hi.z <= near.hi.z;
    if (near.generation != me.world->fixedGeneration || !inside) {
        near.generation = me.world->fixedGeneration;
        near.lo = lo - Vec3{1, 1, 1} * NearFixed::kMargin;
        near.hi = hi + Vec3{1, 1, 1} * NearFixed::kMargin;
        near.count = 0;
        for (const FixedBox& f : all) {
            // A collider the mover ignores (the pitch under everybody's feet) stays ignored:
            // the list only grows.
            if (apart(f, near.lo, near.hi) || me.ignores(f.object->node())) continue;
            if (near.count == NearFixed::kMost) {
                near.count = NearFixed::kMost + 1;
                break;
            }
            near.boxes[near.count++] = f;
        }
    }
    bool few = near.count <= NearFixed::kMost;
    for (const FixedBox& f : few ? std::span<const FixedBox>(near.boxes.data(), near.count) : std::span<const FixedBox>(all)) {
        if (apart(f, lo, hi) || !blocks(me, *f.object)) continue;
        CastHit h;
        consider(f.object, cast(from, motion, f.object->volume, h), h);
    }
    if (best.other) best.node = &best.other->node();
    return best;
}

}  // namespace

void CharacterMover::move(Vec3 displacement) {
    auto* me = static_cast<MoverObject*>(body_.get());
    float length = displacement.length();
    if (!me || !me->world || !me->live()) {
        node->setPosition(node->position() + displacement);
        return;
    }
    Vec3 pos = node->position();
    if (length < kMinMove) {
        me->place(pos);
        return;
    }

    std::array<HitSlot, kMaxSlides> hits;
    int hitCount = 0;
    bool level = displacement.y == 0;
    Vec3 rest = displacement;
    for (int i = 0; i < kMaxSlides; ++i) {
        // The first slide is the whole move, whose length is known.
        float len = i == 0 ? length : rest.length();
        if (len < kMinMove) break;
        SweepHit h = sweep(*me, capsuleOf(*this, pos), rest);
        if (!h.other) {
            pos += rest;
            break;
        }
        bool seen = std::any_of(hits.begin(), hits.begin() + hitCount, [&](const HitSlot& s) { return s.hit.other == h.other; });
        if (!seen) new (&hits[static_cast<std::size_t>(hitCount++)].hit) SweepHit(h);
        float travel = std::max(0.0f, h.cast.fraction * len - kSkin);
        pos += rest * (travel / len);
        rest = rest * (1 - travel / len);
        // Slide along what stopped us; a level move stays level.
        Vec3 n = h.cast.normal;
        if (level) n.y = 0;
        n = n.normalized();
        if (n.sqrLength() == 0) break;
        float into = dot(rest, n);
        if (into < 0) rest -= n * into;
    }
    node->setPosition(pos);
    me->place(node->position());
    if (hitCount == 0) return;

    Vec3 direction = displacement / length;
    for (int i = 0; i < hitCount; ++i) {
        PhysicsObject* other = hits[static_cast<std::size_t>(i)].hit.other;
        if (other->kind == PhysicsObject::Kind::Ball && !static_cast<BallBody&>(other->owner).isKinematic())
            me->world->moverTouches.push_back({other, me});
    }
    // Reports go out once the capsule is in place: a handler may move this mover again.
    Node* self = node;
    for (int i = 0; i < hitCount; ++i) {
        const SweepHit& h = hits[static_cast<std::size_t>(i)].hit;
        MoverHit report{h.node, direction, h.cast.point};
        sendToComponents(self, [&](Component& c) { c.onMoverHit(report); });
    }
}

void CharacterMover::ignoreCollision(Node* other) {
    if (!other || ignores(*other)) return;
    ignored_.push_back(other);
    // Pairs already made with the ball are dropped and remade through the filter.
    if (auto* me = static_cast<MoverObject*>(body_.get()); me && me->inWorld) {
        me->setInWorld(false);
        me->setInWorld(true);
    }
}

bool CharacterMover::ignores(const Node& other) const {
    return std::find(ignored_.begin(), ignored_.end(), &other) != ignored_.end();
}

void CharacterMover::awake() { body_.reset(std::make_unique<MoverObject>(*this)); }
void CharacterMover::onDestroy() { body_.reset(); }

}  // namespace eng
