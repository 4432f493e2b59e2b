#pragma once
// A person's kinematic capsule. move() sweeps it through the colliders with collide and
// slide and reports each collider touched to the components of its own node, during the
// call. Setting the node's position moves the capsule without a sweep.
#include <vector>

#include "engine/physics/world.h"
#include "engine/scene/component.h"

namespace eng {

class CharacterMover : public ComponentOf<CharacterMover> {
public:
    // Read again by the next move or step. The capsule stays upright; center is its middle,
    // offset from the node's origin (at the feet) along the world axes.
    float radius = 0.35f;
    float height = 1.8f;
    Vec3 center{0, 0.9f, 0};

    void move(Vec3 displacement);
    // Both directions: neither blocks nor reports the other.
    void ignoreCollision(Node* other);
    bool ignores(const Node& other) const;

    void awake() override;
    void onDestroy() override;

private:
    std::vector<const Node*> ignored_;
    PhysicsHandle body_;
};

}  // namespace eng
