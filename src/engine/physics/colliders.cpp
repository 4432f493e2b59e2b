#include "engine/physics/colliders.h"

#include <algorithm>
#include <array>
#include <limits>

#include "engine/physics/ball_body.h"
#include "engine/physics/physics_object.h"

namespace eng {

namespace {

// Bullet's default box margin, reduced for thin boxes so that it fits inside them.
constexpr float kBoxMargin = 0.04f;
constexpr float kMinExtent = 1e-3f;
constexpr float kSphereRestitution = 0.4f, kSphereFriction = 0.6f;

struct LocalShape {
    bool box;
    Vec3 center, half;
    float radius;
    float restitution, friction;
};

LocalShape localShape(const BoxCollider& c) {
    return {true, c.center, c.size * 0.5f, 0, c.restitution, c.friction};
}
LocalShape localShape(const SphereCollider& c) {
    return {false, c.center, {}, c.radius, kSphereRestitution, kSphereFriction};
}

Vec3 worldScale(const Node& n) {
    Vec3 s{1, 1, 1};
    for (const Node* p = &n; p; p = p->parent()) s = {s.x * p->localScale.x, s.y * p->localScale.y, s.z * p->localScale.z};
    return {std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)};
}

std::unique_ptr<btCollisionShape> makeShape(bool box, Vec3 half, float radius) {
    if (!box) return std::make_unique<btSphereShape>(std::max(radius, kMinExtent));
    btVector3 h(std::max(half.x, kMinExtent), std::max(half.y, kMinExtent), std::max(half.z, kMinExtent));
    auto s = std::make_unique<btBoxShape>(h);
    s->setMargin(std::min(kBoxMargin, 0.5f * std::min({h.x(), h.y(), h.z()})));
    return s;
}

bool sameShape(const LocalShape& a, const LocalShape& b) {
    return a.box == b.box && a.center == b.center && a.half == b.half && a.radius == b.radius;
}

// The local poses of a node and its ancestors as last seen: while they are the same, so is
// everything worked out from them. Most colliders never move.
class PoseChain {
public:
    bool same(const Node& n) const {
        int i = 0;
        for (const Node* p = &n; p; p = p->parent(), ++i) {
            if (i >= depth_) return false;  // longer than kept, or not kept
            const Link& l = links_[static_cast<std::size_t>(i)];
            if (l.node != p || l.position != p->localPosition || !samePose(l.rotation, p->localRotation()) ||
                l.scale != p->localScale)
                return false;
        }
        return i == depth_;
    }
    void take(const Node& n) {
        depth_ = 0;
        for (const Node* p = &n; p; p = p->parent()) {
            if (depth_ == kDepth) {
                depth_ = -1;  // too deep to keep: worked out every step
                return;
            }
            links_[static_cast<std::size_t>(depth_++)] = {p, p->localPosition, p->localRotation(), p->localScale};
        }
    }

private:
    static constexpr int kDepth = 4;
    struct Link {
        const Node* node;
        Vec3 position;
        Quat rotation;
        Vec3 scale;
    };
    std::array<Link, kDepth> links_{};
    int depth_ = -1;
};

template <class C>
struct ColliderObject : PhysicsObject {
    C& collider;
    PoseChain seen;
    LocalShape seenShape{};
    float appliedRestitution = std::numeric_limits<float>::quiet_NaN(), appliedFriction = appliedRestitution;
    bool builtBox = false;
    Vec3 builtHalf;
    float builtRadius = 0;
    bool placed = false;
    Vec3 lastPos;
    Quat lastRot;

    explicit ColliderObject(C& c) : PhysicsObject(c.isTrigger ? Kind::Trigger : Kind::Fixed, c), collider(c) {
        if constexpr (requires { c.isStatic; }) isStatic = c.isStatic;
        // A trigger has no Bullet object: the world tests it against the movables.
        if (kind == Kind::Fixed) {
            group = kGroupFixed;
            mask = kGroupBall;
            object = std::make_unique<btCollisionObject>();
            object->setUserPointer(this);
            // Asleep, Bullet leaves its box alone; beforeStep() moves it with the node.
            object->forceActivationState(ISLAND_SLEEPING);
        }
        beforeStep();
    }

    void beforeStep() override {
        alive = live();
        LocalShape s = localShape(collider);
        if (kind == Kind::Trigger && !s.box) {
            // A sphere that only reports is its centre and radius: working them out anew
            // costs less than telling whether anything under them moved.
            Vec3 scale = worldScale(node());
            volume = {false, node().transformPoint(s.center), Quat{}, {}, s.radius * std::max({scale.x, scale.y, scale.z})};
            return;
        }
        if (seen.same(node()) && sameShape(s, seenShape)) {
            if (kind == Kind::Fixed) settle(s);
            return;
        }
        seen.take(node());
        seenShape = s;
        Vec3 scale = worldScale(node());
        Vec3 half{s.half.x * scale.x, s.half.y * scale.y, s.half.z * scale.z};
        float radius = s.radius * std::max({scale.x, scale.y, scale.z});
        Vec3 pos = node().transformPoint(s.center);
        Quat rot = s.box ? node().rotation() : Quat{};
        if (kind == Kind::Trigger) {
            volume = {s.box, pos, rot, half, radius};
            return;
        }
        bool reshaped = !shape || s.box != builtBox || half != builtHalf || radius != builtRadius;
        if (reshaped) {
            builtBox = s.box;
            builtHalf = half;
            builtRadius = radius;
            setShape(makeShape(s.box, half, radius));
        }
        if (reshaped || !placed || pos != lastPos || !samePose(rot, lastRot)) {
            placed = true;
            object->setWorldTransform(btTransform(toBt(rot), toBt(pos)));
            lastPos = pos;
            lastRot = rot;
            if (inWorld) world->world.updateSingleAabb(object.get());
            // What the movers cast against: the shape as Bullet has it.
            float r = std::max(radius, kMinExtent);
            Vec3 h{std::max(half.x, kMinExtent), std::max(half.y, kMinExtent), std::max(half.z, kMinExtent)};
            volume = {s.box, pos, rot, s.box ? h : Vec3{}, r};
            Vec3 reach{r, r, r};
            if (s.box) {
                Vec3 ex = rot.rotate({volume.halfExtents.x, 0, 0}), ey = rot.rotate({0, volume.halfExtents.y, 0}),
                     ez = rot.rotate({0, 0, volume.halfExtents.z});
                reach = {std::fabs(ex.x) + std::fabs(ey.x) + std::fabs(ez.x), std::fabs(ex.y) + std::fabs(ey.y) + std::fabs(ez.y),
                         std::fabs(ex.z) + std::fabs(ey.z) + std::fabs(ez.z)};
            }
            lo = pos - reach;
            hi = pos + reach;
            world->fixedChanged = true;
        }
        settle(s);
    }

    void settle(const LocalShape& s) {
        // Bullet's side of a collider is seldom in the cache: written only when it changes.
        if (s.restitution != appliedRestitution || s.friction != appliedFriction) {
            appliedRestitution = s.restitution;
            appliedFriction = s.friction;
            object->setRestitution(s.restitution);
            object->setFriction(s.friction);
        }
        setInWorld(alive);
    }
};

template <class C>
void makeBody(C& c, PhysicsHandle& h) {
    // On the ball's node the ball body is the collider; a second solid would hit it.
    if (!c.isTrigger && c.node->template get<BallBody>()) return;
    h.reset(std::make_unique<ColliderObject<C>>(c));
}

}  // namespace

void BoxCollider::awake() { makeBody(*this, body_); }
void BoxCollider::onDestroy() { body_.reset(); }
void SphereCollider::awake() { makeBody(*this, body_); }
void SphereCollider::onDestroy() { body_.reset(); }

}  // namespace eng
