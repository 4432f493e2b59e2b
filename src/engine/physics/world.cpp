#include "engine/physics/world.h"

namespace eng {

struct PhysicsWorld::Impl {};

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {}
PhysicsWorld::~PhysicsWorld() = default;
void PhysicsWorld::step(double) {}

}  // namespace eng
