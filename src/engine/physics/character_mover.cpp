#include "engine/physics/character_mover.h"

#include <algorithm>
#include <array>

#include "engine/physics/ball_body.h"
#include "engine/physics/physics_object.h"
#include "engine/scene/scene.h"

namespace eng {

namespace {

// Gap kept to what the capsule stops against, so the next sweep starts clear of it.
constexpr float kSkin = 0.01f;
constexpr int kMaxSlides = 4;
constexpr float kMinMove = 1e-5f;

struct MoverObject : PhysicsObject {
    CharacterMover& mover;
    float builtRadius = 0, builtHeight = 0;
    Vec3 lastPos, lastCenter;

    explicit MoverObject(CharacterMover& m) : PhysicsObject(Kind::Mover, m), mover(m) {
        group = kGroupMover;
        mask = kGroupBall | kGroupSweep;
        object = std::make_unique<btCollisionObject>();
        object->setUserPointer(this);
        object->setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT);
        object->forceActivationState(DISABLE_DEACTIVATION);
        prepare();
    }

    bool ignores(const Node& n) const override { return mover.ignores(n); }

    void place(Vec3 feet) {
        lastPos = feet;
        lastCenter = mover.center;
        Vec3 mid = feet + mover.center;
        object->setWorldTransform(btTransform(btQuaternion::getIdentity(), toBt(mid)));
        float r = std::max(builtRadius, 1e-3f);
        float half = std::max(0.0f, 0.5f * builtHeight - r);
        bounds = {mid - Vec3{0, half, 0}, mid + Vec3{0, half, 0}, r};
        if (inWorld) world->world.updateSingleAabb(object.get());
    }

    void followTeleport() override {
        Vec3 p = node().position();
        if (p != lastPos || mover.center != lastCenter) place(p);
    }

    void prepare() {
        bool resized = !shape || mover.radius != builtRadius || mover.height != builtHeight;
        if (resized) {
            builtRadius = mover.radius;
            builtHeight = mover.height;
            float r = std::max(builtRadius, 1e-3f);
            setShape(std::make_unique<btCapsuleShape>(r, std::max(0.0f, builtHeight - 2 * r)));
        }
        setInWorld(live());
        if (resized)
            place(node().position());
        else
            followTeleport();
    }

    void beforeStep() override { prepare(); }
};

struct SweepHit {
    PhysicsObject* other = nullptr;
    Node* node = nullptr;  // outlives `other` if a report handler destroys it
    float fraction = 1;
    Vec3 normal, point;
};

// The nearest collider in the way, skipping the mover's own object and ignored pairs, and
// contacts the motion leaves or glides along.
struct SweepCallback : btCollisionWorld::ClosestConvexResultCallback {
    const MoverObject& me;
    btVector3 motion;

    SweepCallback(const MoverObject& m, const btVector3& from, const btVector3& to)
        : ClosestConvexResultCallback(from, to), me(m), motion(to - from) {
        m_collisionFilterGroup = kGroupSweep;
        m_collisionFilterMask = kGroupFixed | kGroupBall | kGroupMover;
    }

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        if (!ClosestConvexResultCallback::needsCollision(proxy)) return false;
        auto* other = static_cast<PhysicsObject*>(static_cast<btCollisionObject*>(proxy->m_clientObject)->getUserPointer());
        if (!other || other == &me) return false;
        const Node& mine = me.node();
        return !me.ignores(other->node()) && !other->ignores(mine) && !related(&mine, &other->node());
    }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                         : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        if (n.dot(motion) >= 0) return 1;
        return ClosestConvexResultCallback::addSingleResult(r, normalInWorldSpace);
    }
};

SweepHit sweep(const MoverObject& me, Vec3 fromFeet, Vec3 toFeet) {
    btVector3 from = toBt(fromFeet + me.mover.center), to = toBt(toFeet + me.mover.center);
    SweepCallback cb(me, from, to);
    btTransform a(btQuaternion::getIdentity(), from), b(btQuaternion::getIdentity(), to);
    me.world->world.convexSweepTest(static_cast<const btConvexShape*>(me.shape.get()), a, b, cb);
    SweepHit h;
    if (!cb.hasHit()) return h;
    h.other = static_cast<PhysicsObject*>(cb.m_hitCollisionObject->getUserPointer());
    h.node = &h.other->node();
    h.fraction = cb.m_closestHitFraction;
    h.normal = fromBt(cb.m_hitNormalWorld);
    h.point = fromBt(cb.m_hitPointWorld);
    return h;
}

}  // namespace

void CharacterMover::move(Vec3 displacement) {
    auto* me = static_cast<MoverObject*>(body_.get());
    float length = displacement.length();
    if (!me || !me->world || !me->live()) {
        node->setPosition(node->position() + displacement);
        return;
    }
    me->world->followTeleports();
    me->prepare();
    if (length < kMinMove) return;

    std::array<SweepHit, kMaxSlides> hits{};
    int hitCount = 0;
    bool level = displacement.y == 0;
    Vec3 pos = node->position();
    Vec3 rest = displacement;
    for (int i = 0; i < kMaxSlides; ++i) {
        float len = rest.length();
        if (len < kMinMove) break;
        SweepHit h = sweep(*me, pos, pos + rest);
        if (!h.other) {
            pos += rest;
            break;
        }
        bool seen = std::any_of(hits.begin(), hits.begin() + hitCount, [&](const SweepHit& s) { return s.other == h.other; });
        if (!seen) hits[static_cast<std::size_t>(hitCount++)] = h;
        float travel = std::max(0.0f, h.fraction * len - kSkin);
        pos += rest * (travel / len);
        rest = rest * (1 - travel / len);
        // Slide along what stopped us; a level move stays level.
        Vec3 n = h.normal;
        if (level) n.y = 0;
        n = n.normalized();
        if (n.sqrLength() == 0) break;
        float into = dot(rest, n);
        if (into < 0) rest -= n * into;
    }
    node->setPosition(pos);
    me->place(node->position());

    Vec3 direction = displacement / length;
    for (int i = 0; i < hitCount; ++i) {
        PhysicsObject* other = hits[static_cast<std::size_t>(i)].other;
        if (other->kind == PhysicsObject::Kind::Ball && !static_cast<BallBody&>(other->owner).isKinematic())
            me->world->moverTouches.push_back({other, me});
    }
    // Reports go out once the capsule is in place: a handler may move this mover again.
    Node* self = node;
    for (int i = 0; i < hitCount; ++i) {
        const SweepHit& h = hits[static_cast<std::size_t>(i)];
        MoverHit report{h.node, direction, h.point};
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
