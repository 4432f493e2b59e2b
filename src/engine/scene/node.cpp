#include "engine/scene/node.h"

#include <algorithm>
#include <cmath>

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

// Most nodes are unturned, and turning by the identity changes nothing: skipping it gives
// the same numbers.
bool unturned(const Quat& q) {
    return (magnitudeBits(q.x) | magnitudeBits(q.y) | magnitudeBits(q.z)) == 0 && q.w == 1;
}

// A finite point on the vertical axis (x and z +0) is where a finite turn about that axis
// leaves it, to the bit: every term the turn adds is a signed zero.
bool onUpAxis(Vec3 p) {
    return (floatBits(p.x) | floatBits(p.z)) == 0 && finiteBits(floatBits(p.y)) && magnitudeBits(p.y) != 0;
}

// Either zero counts, as in Vec3's comparison.
bool isZero(Vec3 p) { return (magnitudeBits(p.x) | magnitudeBits(p.y) | magnitudeBits(p.z)) == 0; }

// What setRotation keeps of a rotation on an unparented node. Most come unit length
// already (lookAt's): dividing again only rounds.
Quat unitRotation(Quat q) {
    float n = q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w;
    return std::fabs(n - 1) < 1e-6f ? q : q.normalized();
}

}  // namespace

void Node::settleRotation() const {
    localRotation_ = unitRotation(source_ == Source::Euler ? Quat::euler(sourceIn_) : Quat::lookRotation(sourceIn_));
    pending_ = false;
}

Quat Node::rotation() const {
    Quat q = localRotation();
    for (const Node* p = parent_; p; p = p->parent_)
        if (const Quat& r = p->localRotation(); !unturned(r)) q = r * q;
    return q;
}

Vec3 Node::transformPoint(Vec3 local) const {
    Vec3 p = local;
    for (const Node* n = this; n; n = n->parent_) {
        if (!isZero(p)) {
            p = {p.x * n->localScale.x, p.y * n->localScale.y, p.z * n->localScale.z};
            if (!(onUpAxis(p) && n->turnsAboutUpOnly()))
                if (const Quat& q = n->localRotation(); !unturned(q)) p = q.rotate(p);
        }
        p += n->localPosition;
    }
    return p;
}

void Node::setPositionUnderParent(Vec3 p) {
    Vec3 rel = parent_->rotation().conjugate().rotate(p - parent_->position());
    // Undo the parents' scale, one level at a time from the nearest.
    Vec3 s{1, 1, 1};
    for (const Node* n = parent_; n; n = n->parent_) s = {s.x * n->localScale.x, s.y * n->localScale.y, s.z * n->localScale.z};
    localPosition = {s.x != 0 ? rel.x / s.x : 0, s.y != 0 ? rel.y / s.y : 0, s.z != 0 ? rel.z / s.z : 0};
}

void Node::setRotation(Quat q) {
    if (parent_) q = parent_->rotation().conjugate() * q;
    setLocalRotation(unitRotation(q));
}

void Node::setEulerAnglesUnderParent(Vec3 deg) { setRotation(Quat::euler(deg)); }

float Node::yaw() const {
    Vec3 f = forward();
    if (std::fabs(f.x) < 1e-9f && std::fabs(f.z) < 1e-9f) return eulerAngles().y * kDeg2Rad;
    return std::atan2(f.x, f.z);
}

void Node::lookAtUnderParent(Vec3 target) {
    Vec3 d = target - position();
    if (d.sqrLength() < 1e-12f) return;
    setRotation(Quat::lookRotation(d));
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
