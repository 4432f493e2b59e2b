#pragma once
// Box and sphere colliders. A solid one is a fixed body that follows its node when the node
// is moved; the node (and its tag) is what contact reports name. A trigger blocks nothing:
// each step it reports the ball bodies and movers that start or stop overlapping it, to the
// components of its node and of the node's ancestors. isTrigger is read when the component
// wakes, the rest each step; the node's rotation and scale apply. On a node with a BallBody
// a solid collider adds nothing: the ball body is that node's collider.
// A static box (the stadium's ground, posts, nets, boards, goal mouths) is placed at the
// first physics step after it wakes and never looked at again: changes to its node, size
// or settings after that are not seen. It costs nothing per step.
#include "engine/physics/world.h"
#include "engine/scene/component.h"

namespace eng {

class BoxCollider : public ComponentOf<BoxCollider> {
public:
    Vec3 center{};
    Vec3 size{1, 1, 1};  // full extents in the node's frame
    bool isTrigger = false;
    bool isStatic = false;  // read when the component wakes
    float restitution = 0.4f;
    float friction = 0.6f;

    void awake() override;
    void onDestroy() override;

private:
    PhysicsHandle body_;
};

class SphereCollider : public ComponentOf<SphereCollider> {
public:
    Vec3 center{};
    float radius = 0.5f;
    bool isTrigger = false;

    void awake() override;
    void onDestroy() override;

private:
    PhysicsHandle body_;
};

}  // namespace eng
