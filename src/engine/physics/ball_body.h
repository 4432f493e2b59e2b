#pragma once
// The ball's rigid body: a simulated Bullet sphere. It is also the node's collider, so the
// ball needs no SphereCollider. The node's pose is the truth between steps: setting the
// node's position teleports the body (no sweep, velocity kept), and each step writes the
// simulated pose back.
#include "engine/physics/world.h"
#include "engine/scene/component.h"

namespace eng {

class BallBody : public ComponentOf<BallBody> {
public:
    float mass = 0.45f;
    float radius = 0.27f;
    float linearDrag = 0.15f;      // per second
    float angularDrag = 0.5f;      // per second
    float restitution = 0.5f;
    float friction = 0.5f;
    float rollingFriction = 0.002f;  // metres

    // Velocities read zero and writes are ignored while kinematic or before awake().
    Vec3 velocity() const;
    void setVelocity(Vec3 v);
    Vec3 angularVelocity() const;
    void setAngularVelocity(Vec3 w);
    // Kinematic: not simulated, still a collider. Either switch clears both velocities.
    bool isKinematic() const { return kinematic_; }
    void setKinematic(bool k);
    // A force acting through the coming world step: delta-v = F * dt / mass. Forces of one
    // step add up; nothing happens while kinematic.
    void addForce(Vec3 f);

    void awake() override;
    void onDestroy() override;

private:
    bool kinematic_ = false;
    PhysicsHandle body_;
};

}  // namespace eng
