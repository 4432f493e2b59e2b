#pragma once
// The scene-node tree: name, tag, parent and ordered children, a local pose, components.
// Rotations are Euler angles in degrees applied z, x, then y; +z is forward.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/vec.h"
#include "engine/scene/component.h"

namespace eng {

class Scene;

// A copy of a node's place kept where a scan over many nodes finds them side by side (the
// movers' casts): setPosition and setParent write it, and its owner refreshes it each step,
// so a direct write to localPosition shows there from the next step on.
struct PositionCopy {
    Vec3 position;  // localPosition
    bool parented = false;
};

class Node {
public:
    explicit Node(std::string name = "") : name(std::move(name)) {}
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    std::string name;
    std::string tag = "Untagged";

    Scene* scene() const { return scene_; }
    Node* parent() const { return parent_; }
    const std::vector<Node*>& children() const { return children_; }
    bool isTemplate() const;      // a template or inside one: inert
    bool active() const { return active_; }
    void setActive(bool on);
    // Kept up to date by setActive and setParent: the scene asks it for every callback.
    bool activeInHierarchy() const { return activeInHierarchy_; }
    bool destroyed() const { return destroyed_; }

    // Local pose, relative to the parent.
    Vec3 localPosition;
    Quat localRotation;
    Vec3 localScale{1, 1, 1};
    Vec3 localEulerAngles() const { return localRotation.toEuler(); }
    void setLocalEulerAngles(Vec3 deg) { localRotation = Quat::euler(deg); }

    // World pose.
    Vec3 position() const { return parent_ ? parent_->transformPoint(localPosition) : localPosition; }
    void setPosition(Vec3 p);
    Quat rotation() const;
    void setRotation(Quat q);
    Vec3 eulerAngles() const { return rotation().toEuler(); }
    void setEulerAngles(Vec3 deg);
    // Heading in radians, from +z towards +x.
    float yaw() const;
    Vec3 forward() const { return rotation().rotate({0, 0, 1}); }
    Vec3 right() const { return rotation().rotate({1, 0, 0}); }
    Vec3 up() const { return rotation().rotate({0, 1, 0}); }
    Vec3 transformPoint(Vec3 local) const;
    // Turns +z to the point; a zero direction keeps the rotation.
    void lookAt(Vec3 target);

    // The new parent keeps this node's world pose when keepWorld is set.
    void setParent(Node* p, bool keepWorld = true);
    // Keeps *c up to date from now on (none: stops); fills it at once.
    void keepPositionCopy(PositionCopy* c) {
        copy_ = c;
        if (c) *c = {localPosition, parent_ != nullptr};
    }
    // Direct child by name, then depth-first in child order.
    Node* findChild(std::string_view childName) const;
    Node* findDeep(std::string_view childName);

    template <class T, class... Args>
    T* add(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        attach(std::move(c));
        return raw;
    }
    template <class T>
    T* get() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    T* getInChildren() {
        if (auto* t = get<T>()) return t;
        for (Node* ch : children_)
            if (auto* t = ch->getInChildren<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    void attach(std::unique_ptr<Component> c);

private:
    friend class Scene;
    void refreshActive();
    Scene* scene_ = nullptr;
    Node* parent_ = nullptr;
    PositionCopy* copy_ = nullptr;
    // The last angles given to setEulerAngles (and direction to lookAt) on an unparented
    // node, and the rotation they made.
    bool eulerKept_ = false, lookKept_ = false;
    Vec3 eulerIn_, lookIn_;  // a direction, for lookAt
    Quat eulerOut_, lookOut_;
    std::vector<Node*> children_;
    std::vector<std::unique_ptr<Component>> components_;
    bool active_ = true;
    bool activeInHierarchy_ = true;
    bool template_ = false;
    bool destroyed_ = false;
    bool persistent_ = false;
};

}  // namespace eng
