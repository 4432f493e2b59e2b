#include "engine/scene/node.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/scene/scene.h"

namespace eng {

bool Node::isTemplate() const {
    for (const Node* n = this; n; n = n->parent_)
        if (n->template_) return true;
    return false;
}

void Node::setActive(bool on) {
    if (on == active_) return;
    active_ = on;
    refreshActive();
}

void Node::refreshActive() {
    activeInHierarchy_ = active_ && (!parent_ || parent_->activeInHierarchy_);
    for (Node* c : children_) c->refreshActive();
}

namespace {

template <class T>
bool sameBits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// Most nodes are unturned, and turning by the identity changes nothing: skipping it gives
// the same numbers.
bool unturned(const Quat& q) { return q.x == 0 && q.y == 0 && q.z == 0 && q.w == 1; }

}  // namespace

Quat Node::rotation() const {
    Quat q = localRotation;
    for (const Node* p = parent_; p; p = p->parent_)
        if (!unturned(p->localRotation)) q = p->localRotation * q;
    return q;
}

Vec3 Node::transformPoint(Vec3 local) const {
    Vec3 p = local;
    for (const Node* n = this; n; n = n->parent_) {
        if (p != Vec3{}) {
            p = {p.x * n->localScale.x, p.y * n->localScale.y, p.z * n->localScale.z};
            if (!unturned(n->localRotation)) p = n->localRotation.rotate(p);
        }
        p += n->localPosition;
    }
    return p;
}

void Node::setPosition(Vec3 p) {
    if (!parent_) {
        localPosition = p;
        if (table_) table_->write(tableIndex_, p);
        return;
    }
    Vec3 rel = parent_->rotation().conjugate().rotate(p - parent_->position());
    // Undo the parents' scale, one level at a time from the nearest.
    Vec3 s{1, 1, 1};
    for (const Node* n = parent_; n; n = n->parent_) s = {s.x * n->localScale.x, s.y * n->localScale.y, s.z * n->localScale.z};
    localPosition = {s.x != 0 ? rel.x / s.x : 0, s.y != 0 ? rel.y / s.y : 0, s.z != 0 ? rel.z / s.z : 0};
}

void Node::setRotation(Quat q) {
    if (parent_) q = parent_->rotation().conjugate() * q;
    // Most rotations come unit length already (lookAt's): dividing again only rounds.
    float n = q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w;
    localRotation = std::fabs(n - 1) < 1e-6f ? q : q.normalized();
}

void Node::setEulerAngles(Vec3 deg) {
    // A person standing still writes the same heading every step: the same angles give the
    // same rotation, so while it is still in place there is nothing to work out.
    if (!parent_ && eulerKept_ && sameBits(deg, eulerIn_) && sameBits(localRotation, eulerOut_)) return;
    setRotation(Quat::euler(deg));
    eulerKept_ = !parent_;
    eulerIn_ = deg;
    eulerOut_ = localRotation;
}

float Node::yaw() const {
    Vec3 f = forward();
    if (std::fabs(f.x) < 1e-9f && std::fabs(f.z) < 1e-9f) return eulerAngles().y * kDeg2Rad;
    return std::atan2(f.x, f.z);
}

void Node::lookAt(Vec3 target) {
    Vec3 d = target - position();
    if (d.sqrLength() < 1e-12f) return;
    // A keeper or an official watching a ball at rest: the same look as the last one.
    if (!parent_ && lookKept_ && sameBits(d, lookIn_) && sameBits(localRotation, lookOut_)) return;
    setRotation(Quat::lookRotation(d));
    lookKept_ = !parent_;
    lookIn_ = d;
    lookOut_ = localRotation;
}

void Node::setParent(Node* p, bool keepWorld) {
    if (p == parent_) return;
    Vec3 wp = position();
    Quat wr = rotation();
    if (parent_) {
        auto& sib = parent_->children_;
        sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    }
    parent_ = p;
    if (p) p->children_.push_back(this);
    refreshActive();
    if (keepWorld) {
        setPosition(wp);
        setRotation(wr);
    }
    if (table_) table_->write(tableIndex_, localPosition, parent_ != nullptr);
}

Node* Node::findChild(std::string_view childName) const {
    for (Node* c : children_)
        if (c->name == childName) return c;
    return nullptr;
}

Node* Node::findDeep(std::string_view childName) {
    for (Node* c : children_) {
        if (c->name == childName) return c;
        if (Node* r = c->findDeep(childName)) return r;
    }
    return nullptr;
}

void Node::attach(std::unique_ptr<Component> c) {
    c->node = this;
    Component* raw = c.get();
    components_.push_back(std::move(c));
    if (scene_) scene_->componentAttached(raw);
}

}  // namespace eng
