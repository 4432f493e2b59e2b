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

struct PhysicsObject;

// A component's collider in the world. A copy of the component (a template copy) starts
// with none and makes its own in awake().
class PhysicsHandle {
public:
    PhysicsHandle();
    PhysicsHandle(const PhysicsHandle&);
    PhysicsHandle& operator=(const PhysicsHandle&);
    ~PhysicsHandle();

    PhysicsObject* get() const { return object_.get(); }
    void reset(std::unique_ptr<PhysicsObject> o = nullptr);

private:
    std::unique_ptr<PhysicsObject> object_;
};

}  // namespace eng
