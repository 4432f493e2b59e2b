#pragma once
// Components attach to nodes and receive the engine's callbacks. The game's own classes
// derive through ComponentOf<T>, which gives them a copy for template instantiation.
#include <memory>
#include <string>

#include "engine/core/vec.h"

namespace eng {

class Node;

// A character mover touched a collider during its move call.
struct MoverHit {
    Node* node = nullptr;         // the other collider's object
    Vec3 moveDirection;           // displacement / |displacement|
    Vec3 point;                   // where they touched
};

// The ball body started touching a collider.
struct Collision {
    Node* node = nullptr;         // the other collider's object
    Vec3 relativeVelocity;
};

class Component {
public:
    virtual ~Component() = default;
    virtual std::unique_ptr<Component> clone() const = 0;

    // The defaults of update, fixedUpdate and onGUI note that the component does not use
    // them, and the scene stops calling them; an override never calls the default.
    enum Unused : unsigned char { kNoUpdate = 1, kNoFixedUpdate = 2, kNoGui = 4 };

    virtual void awake() {}                               // created (during the copy, for template copies)
    virtual void start() {}                               // before the first step or frame
    virtual void update() { unused |= kNoUpdate; }        // each frame
    virtual void fixedUpdate() { unused |= kNoFixedUpdate; }  // each physics step
    virtual void onGUI() { unused |= kNoGui; }            // each GUI pass
    virtual void onMoverHit(const MoverHit&) {}
    virtual void onCollisionEnter(const Collision&) {}
    virtual void onTriggerEnter(Node&) {}
    virtual void onTriggerExit(Node&) {}
    virtual void onApplicationPause(bool) {}
    virtual void onDestroy() {}

    Node* node = nullptr;
    bool enabled = true;
    bool awoken = false;
    bool started = false;
    unsigned char unused = 0;  // Unused flags
    // One of a set that must not depend on which of them steps first (the players of a
    // match): every other physics step visits the set in reverse, each in the slot of
    // another, while everything else keeps its place.
    bool stepPeer = false;

    // Shorthand the game's components use everywhere.
    Node& transform() const { return *node; }
};

template <class T>
class ComponentOf : public Component {
public:
    std::unique_ptr<Component> clone() const override {
        auto c = std::make_unique<T>(static_cast<const T&>(*this));
        c->node = nullptr;
        c->awoken = c->started = false;
        return c;
    }
};

}  // namespace eng
