#include "engine/physics/colliders.h"

#include <algorithm>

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

template <class C>
struct ColliderObject : PhysicsObject {
    C& collider;
    bool builtBox = false;
    Vec3 builtHalf;
    float builtRadius = 0;
    bool placed = false;
    Vec3 lastPos;
    Quat lastRot;

    explicit ColliderObject(C& c) : PhysicsObject(c.isTrigger ? Kind::Trigger : Kind::Fixed, c), collider(c) {
        // A trigger has no Bullet object: the world tests it against the movables.
        if (kind == Kind::Fixed) {
            group = kGroupFixed;
            mask = kGroupBall | kGroupSweep;
            object = std::make_unique<btCollisionObject>();
            object->setUserPointer(this);
        }
        beforeStep();
    }

    void beforeStep() override {
        LocalShape s = localShape(collider);
        Vec3 scale = worldScale(node());
        Vec3 half{s.half.x * scale.x, s.half.y * scale.y, s.half.z * scale.z};
        float radius = s.radius * std::max({scale.x, scale.y, scale.z});
        Vec3 pos = node().transformPoint(s.center);
        Quat rot = node().rotation();
        if (kind == Kind::Trigger) {
            volume = {s.box, pos, rot, half, radius};
            return;
        }
        if (!shape || s.box != builtBox || half != builtHalf || radius != builtRadius) {
            builtBox = s.box;
            builtHalf = half;
            builtRadius = radius;
            setShape(makeShape(s.box, half, radius));
        }
        if (!placed || pos != lastPos || !samePose(rot, lastRot)) {
            placed = true;
            object->setWorldTransform(btTransform(toBt(rot), toBt(pos)));
            lastPos = pos;
            lastRot = rot;
            if (inWorld) world->world.updateSingleAabb(object.get());
        }
        object->setRestitution(s.restitution);
        object->setFriction(s.friction);
        setInWorld(live());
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
