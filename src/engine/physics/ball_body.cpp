#include "engine/physics/ball_body.h"

#include <algorithm>

#include "engine/physics/physics_object.h"

namespace eng {

namespace {

// A shot covers up to about 1 m per step: sweep the ball when it moves more than this, so
// it cannot pass through a post. Lower thresholds clamp ordinary bounces and deaden them.
constexpr float kCcdMotionThreshold = 0.2f;
constexpr float kMinMass = 1e-3f;

constexpr int kDynamicMask = kGroupFixed | kGroupMover;
// Not simulated: nothing pairs with it in Bullet. Movers still bump into it (they cast
// against it themselves) and triggers still see it.
constexpr int kKinematicMask = 0;

struct BallObject : PhysicsObject {
    BallBody& ball;
    float builtRadius = 0, builtMass = 0;
    Vec3 lastPos;
    Quat lastRot;

    explicit BallObject(BallBody& b) : PhysicsObject(Kind::Ball, b), ball(b) {
        group = kGroupBall;
        btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, nullptr);
        object = std::make_unique<btRigidBody>(info);
        object->setUserPointer(this);
        rigid().setCcdMotionThreshold(kCcdMotionThreshold);
        rebuild();
        rigid().forceActivationState(DISABLE_DEACTIVATION);
        applyKinematic(b.isKinematic());
        place(node().position(), node().rotation());
        setInWorld(live());
    }

    btRigidBody& rigid() const { return static_cast<btRigidBody&>(*object); }

    void rebuild() {
        builtRadius = ball.radius;
        builtMass = std::max(ball.mass, kMinMass);
        auto s = std::make_unique<btSphereShape>(builtRadius);
        btVector3 inertia;
        s->calculateLocalInertia(builtMass, inertia);
        rigid().setMassProps(builtMass, inertia);
        rigid().updateInertiaTensor();
        // Sweeping the full sphere leaves it touching the post at the time of impact; the
        // next step's contact then bounces it.
        rigid().setCcdSweptSphereRadius(builtRadius);
        local = {{}, {}, builtRadius};
        world->noteLocal(local);
        setShape(std::move(s));
    }

    void applyKinematic(bool k) {
        bool was = inWorld;
        setInWorld(false);
        int flags = rigid().getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
        rigid().setCollisionFlags(k ? flags | btCollisionObject::CF_KINEMATIC_OBJECT : flags);
        rigid().setLinearVelocity({0, 0, 0});
        rigid().setAngularVelocity({0, 0, 0});
        rigid().clearForces();
        mask = k ? kKinematicMask : kDynamicMask;
        setInWorld(was);
        rigid().forceActivationState(DISABLE_DEACTIVATION);
    }

    void place(Vec3 p, Quat q) {
        btTransform t(toBt(q), toBt(p));
        rigid().setWorldTransform(t);
        // Also the previous pose: a kinematic body takes its velocity from the difference.
        rigid().setInterpolationWorldTransform(t);
        lastPos = p;
        lastRot = q;
        bounds = {p, p, builtRadius};
        if (inWorld) world->world.updateSingleAabb(object.get());
    }

    void followTeleport() {
        Vec3 p = node().position();
        Quat q = node().rotation();
        if (p != lastPos || !samePose(q, lastRot)) place(p, q);
    }

    void beforeStep() override {
        if (ball.radius != builtRadius || std::max(ball.mass, kMinMass) != builtMass) rebuild();
        setInWorld(alive = live());
        rigid().setRestitution(ball.restitution);
        rigid().setFriction(ball.friction);
        rigid().setRollingFriction(ball.rollingFriction);
        rigid().setDamping(ball.linearDrag, ball.angularDrag);
        followTeleport();
        bounds.radius = builtRadius;
        stepVelocity = ball.isKinematic() ? Vec3{} : fromBt(rigid().getLinearVelocity());
    }

    void afterStep() override {
        if (!inWorld || ball.isKinematic()) return;
        const btTransform& t = rigid().getWorldTransform();
        node().setPosition(fromBt(t.getOrigin()));
        node().setRotation(fromBt(t.getRotation()));
        lastPos = node().position();
        lastRot = node().rotation();
        bounds = {lastPos, lastPos, builtRadius};
    }
};

BallObject* simulated(const PhysicsHandle& h, bool kinematic) {
    return kinematic ? nullptr : static_cast<BallObject*>(h.get());
}

}  // namespace

Vec3 BallBody::velocity() const {
    auto* o = simulated(body_, kinematic_);
    return o ? fromBt(o->rigid().getLinearVelocity()) : Vec3{};
}

void BallBody::setVelocity(Vec3 v) {
    if (auto* o = simulated(body_, kinematic_)) o->rigid().setLinearVelocity(toBt(v));
}

Vec3 BallBody::angularVelocity() const {
    auto* o = simulated(body_, kinematic_);
    return o ? fromBt(o->rigid().getAngularVelocity()) : Vec3{};
}

void BallBody::setAngularVelocity(Vec3 w) {
    if (auto* o = simulated(body_, kinematic_)) o->rigid().setAngularVelocity(toBt(w));
}

void BallBody::setKinematic(bool k) {
    if (k == kinematic_) return;
    kinematic_ = k;
    if (auto* o = static_cast<BallObject*>(body_.get())) o->applyKinematic(k);
}

void BallBody::addForce(Vec3 f) {
    // Bullet integrates the accumulated force once in the next step and then clears it.
    if (auto* o = simulated(body_, kinematic_)) o->rigid().applyCentralForce(toBt(f));
}

void BallBody::awake() { body_.reset(std::make_unique<BallObject>(*this)); }
void BallBody::onDestroy() { body_.reset(); }

}  // namespace eng
