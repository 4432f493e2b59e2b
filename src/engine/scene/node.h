#pragma once
// The scene-node tree: name, tag, parent and ordered children, a local pose, components.
// Rotations are Euler angles in degrees applied z, x, then y; +z is forward.
#include <cmath>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/core/vec.h"
#include "engine/scene/component.h"

namespace eng {

class Scene;

// The places of many nodes side by side, coordinate by coordinate, where a scan over them
// all (the movers' casts) reads them a few at a time: setPosition and setParent write a
// node's entry, and its owner refreshes the entries each step, so a direct write to
// localPosition shows there from the next step on.
struct PositionTable {
    // Whole groups of eight, the last one filled up with places far off that a scan passes.
    static constexpr std::size_t kGroup = 8;
    static constexpr float kFar = 1e30f;
    std::vector<float> x, y, z;   // localPosition
    std::vector<int> parented;    // -1 for a node with a parent, else 0
    std::size_t count = 0;
    std::size_t size() const { return count; }
    void resize(std::size_t n) {
        count = n;
        std::size_t padded = (n + kGroup - 1) / kGroup * kGroup;
        x.resize(padded);
        y.resize(padded);
        z.resize(padded);
        parented.resize(padded);
        for (std::size_t i = n; i < padded; ++i) {
            x[i] = z[i] = kFar;
            y[i] = 0;
            parented[i] = 0;
        }
    }
    void write(std::size_t i, Vec3 p) {
        x[i] = p.x;
        y[i] = p.y;
        z[i] = p.z;
    }
    void write(std::size_t i, Vec3 p, bool hasParent) {
        write(i, p);
        parented[i] = hasParent ? -1 : 0;
    }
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
    Vec3 localScale{1, 1, 1};
    const Quat& localRotation() const {
        if (pending_) settleRotation();
        return localRotation_;
    }
    void setLocalRotation(Quat q) {
        localRotation_ = q;
        pending_ = false;
        source_ = Source::Given;
    }
    Vec3 localEulerAngles() const { return localRotation().toEuler(); }
    void setLocalEulerAngles(Vec3 deg) { setLocalRotation(Quat::euler(deg)); }
    // True when the rotation turns about the vertical only (and is finite), told without
    // working it out.
    bool turnsAboutUpOnly() const {
        const Vec3& in = sourceIn_;
        if (!pending_)
            return (magnitudeBits(localRotation_.x) | magnitudeBits(localRotation_.z)) == 0 &&
                   finiteBits(floatBits(localRotation_.y)) && finiteBits(floatBits(localRotation_.w));
        if (source_ == Source::Euler) return (floatBits(in.x) | floatBits(in.z)) == 0 && finiteBits(floatBits(in.y));
        // A level look is a plain yaw (Quat::lookRotation).
        return magnitudeBits(in.y) == 0 && finiteBits(floatBits(in.x)) && finiteBits(floatBits(in.z));
    }

    // World pose.
    Vec3 position() const { return parent_ ? parent_->transformPoint(localPosition) : localPosition; }
    void setPosition(Vec3 p) {
        if (parent_) return setPositionUnderParent(p);
        localPosition = p;
        if (table_) table_->write(tableIndex_, p);
    }
    Quat rotation() const;
    void setRotation(Quat q);
    Vec3 eulerAngles() const { return rotation().toEuler(); }
    // Every person turns every step: an unparented node's turn is kept inline.
    void setEulerAngles(Vec3 deg) {
        if (parent_) return setEulerAnglesUnderParent(deg);
        // A person standing still writes the same heading every step: nothing changes.
        deferRotation(Source::Euler, deg);
    }
    // Heading in radians, from +z towards +x.
    float yaw() const;
    Vec3 forward() const { return rotation().rotate({0, 0, 1}); }
    Vec3 right() const { return rotation().rotate({1, 0, 0}); }
    Vec3 up() const { return rotation().rotate({0, 1, 0}); }
    Vec3 transformPoint(Vec3 local) const;
    // Turns +z to the point; a zero direction keeps the rotation.
    void lookAt(Vec3 target) {
        if (parent_) return lookAtUnderParent(target);
        Vec3 d = target - localPosition;
        if (d.sqrLength() < 1e-12f) return;
        // A keeper or an official watching a ball at rest: the same look as the last one.
        deferRotation(Source::Look, d);
    }

    // The whole local pose, the way its rotation was given included, so that a node borrowed
    // for a while (a replay) is put back exactly as it was.
    struct SavedPose {
        Vec3 position;
        Quat rotation;
        Vec3 sourceIn;
        unsigned char source = 0;
        bool pending = false;
    };
    SavedPose savedPose() const {
        return {localPosition, localRotation_, sourceIn_, static_cast<unsigned char>(source_), pending_};
    }
    void restorePose(const SavedPose& p) {
        localRotation_ = p.rotation;
        sourceIn_ = p.sourceIn;
        source_ = static_cast<Source>(p.source);
        pending_ = p.pending;
        localPosition = p.position;
        if (table_) table_->write(tableIndex_, p.position);
    }

    // The new parent keeps this node's world pose when keepWorld is set.
    void setParent(Node* p, bool keepWorld = true);
    // Keeps entry i of *t up to date from now on (none: stops); fills it at once.
    void keepPositionIn(PositionTable* t, std::size_t i) {
        table_ = t;
        tableIndex_ = i;
        if (t) t->write(i, localPosition, parent_ != nullptr);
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
        for (auto& owned : components_) {
            // Mostly asked for a component's own class, which the exact type tells at once.
            // The type records are compared by address: comparing unequal ones by name costs
            // a string compare each, and the cast below still finds a match they miss.
            Component* c = owned.get();
            if (&typeid(*c) == &typeid(T)) return static_cast<T*>(c);
            if (auto* t = dynamic_cast<T*>(c)) return t;
        }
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
    void setPositionUnderParent(Vec3 p);
    void setEulerAnglesUnderParent(Vec3 deg);
    void lookAtUnderParent(Vec3 target);
    Scene* scene_ = nullptr;
    Node* parent_ = nullptr;
    PositionTable* table_ = nullptr;
    std::size_t tableIndex_ = 0;
    // Every person turns every step, and almost nobody reads the result: on an unparented
    // node the angles of setEulerAngles and the direction of lookAt are kept, and the
    // rotation they make is worked out when it is first read.
    enum class Source : unsigned char { Given, Euler, Look };
    // The rotation is worked out from `in` when first read; the same input changes nothing.
    void deferRotation(Source s, Vec3 in) {
        if (source_ == s && sameBits(in, sourceIn_)) return;
        source_ = s;
        sourceIn_ = in;
        pending_ = true;
    }
    void settleRotation() const;
    mutable Quat localRotation_;
    mutable bool pending_ = false;
    Source source_ = Source::Given;
    Vec3 sourceIn_;  // the angles or the direction
    std::vector<Node*> children_;
    std::vector<std::unique_ptr<Component>> components_;
    bool active_ = true;
    bool activeInHierarchy_ = true;
    bool template_ = false;
    bool destroyed_ = false;
    bool persistent_ = false;
};

}  // namespace eng
