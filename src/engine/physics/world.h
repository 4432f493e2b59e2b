#pragma once
// The physics world of a scene, on Bullet. The scene steps it once per physics step after
// every component's own step; contact and trigger reports are delivered from step().
#include <memory>

namespace eng {

class PhysicsWorld {
public:
    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // Advances by dt: accumulated forces, gravity and drag, collisions; then reports
    // ball collisions and trigger entries and exits to the components concerned.
    void step(double dt);

    struct Impl;
    Impl& impl() { return *impl_; }

private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace eng
