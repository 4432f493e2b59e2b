#pragma once
// The Bullet side of the physics components; only this folder includes it.
#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

#include "engine/physics/overlap.h"
#include "engine/physics/world.h"
#include "engine/scene/component.h"
#include "engine/scene/node.h"

namespace eng {

// Broadphase groups. Only the ball is simulated, so fixed colliders and movers never pair
// with each other; kGroupSweep is the group of a mover's sweep query.
enum : int { kGroupFixed = 1, kGroupBall = 2, kGroupMover = 4, kGroupSweep = 8 };

inline btVector3 toBt(Vec3 v) { return {v.x, v.y, v.z}; }
inline Vec3 fromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion toBt(Quat q) { return {q.x, q.y, q.z, q.w}; }
inline Quat fromBt(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }
inline bool samePose(Quat a, Quat b) { return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w; }

// True when a is b or one of b's ancestors.
inline bool isSelfOrAncestor(const Node* a, const Node* b) {
    for (const Node* n = b; n; n = n->parent())
        if (n == a) return true;
    return false;
}
inline bool related(const Node* a, const Node* b) { return isSelfOrAncestor(a, b) || isSelfOrAncestor(b, a); }

struct PhysicsObject {
    enum class Kind { Fixed, Trigger, Ball, Mover };

    PhysicsObject(Kind k, Component& c);
    virtual ~PhysicsObject();
    PhysicsObject(const PhysicsObject&) = delete;
    PhysicsObject& operator=(const PhysicsObject&) = delete;

    // Follows the node and applies changed settings; runs before each world step.
    virtual void beforeStep() = 0;
    // Cheap teleport check, also run before every mover's sweep.
    virtual void followTeleport() {}
    virtual void afterStep() {}
    // A pair this object asked to ignore.
    virtual bool ignores(const Node&) const { return false; }

    Node& node() const { return *owner.node; }
    bool live() const { return owner.enabled && !node().destroyed() && node().activeInHierarchy(); }
    bool movable() const { return kind == Kind::Ball || kind == Kind::Mover; }
    void setInWorld(bool in);
    void setShape(std::unique_ptr<btCollisionShape> s);

    Kind kind;
    Component& owner;
    unsigned serial = 0;  // creation order in the world: reports go out in a reproducible order
    PhysicsWorld::Impl* world = nullptr;  // null once the world is gone
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btCollisionObject> object;  // none for triggers
    int group = 0, mask = 0;
    bool inWorld = false;
    Capsule bounds;         // ball and movers: what triggers test
    TriggerVolume volume;   // triggers
    Vec3 stepVelocity;      // ball: its velocity entering the step
};

// Objects touching or overlapping: (ball or trigger, other).
struct ObjectPair {
    PhysicsObject* first;
    PhysicsObject* second;
    bool operator==(const ObjectPair&) const = default;
    bool operator<(const ObjectPair& o) const {
        return first != o.first ? first->serial < o.first->serial : second->serial < o.second->serial;
    }
};

// Bullet's speculative contacts stop a fast ball without restitution, so a shot would die
// on a post; the motion clamp of the integration alone keeps it from passing through, and
// the next step's contact bounces it.
struct DynamicsWorld : btDiscreteDynamicsWorld {
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;
    void createPredictiveContacts(btScalar) override {}
};

// Every mover sweeps through the broadphase every step. The same walk as Bullet's, in the
// same order, but compiled here, where the leaf call inlines: a few percent of a match.
struct Broadphase : btDbvtBroadphase {
    btAlignedObjectArray<const btDbvtNode*> rayStack;
    void rayTest(const btVector3& from, const btVector3& to, btBroadphaseRayCallback& cb, const btVector3& aabbMin,
                 const btVector3& aabbMax) override;
};

struct PhysicsWorld::Impl {
    Impl();
    ~Impl();
    void add(PhysicsObject* o);
    void remove(PhysicsObject* o);
    void followTeleports();
    void step(double dt);

    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    Broadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    DynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    std::unique_ptr<btOverlapFilterCallback> filter;

    unsigned nextSerial = 0;
    std::vector<PhysicsObject*> objects, triggers, movables;
    std::vector<ObjectPair> touching, touchingBefore, moverTouches, overlapping, overlappingBefore;
    struct Span {
        float lo, hi;  // the bounds along x
        PhysicsObject* object;
    };
    std::vector<Span> spans;  // live movables, by lo

    struct Report {
        enum class Kind { Collision, Enter, Exit } kind;
        Node* node;   // the ball's or the trigger's
        Node* other;
        Vec3 relativeVelocity;
    };
    std::vector<Report> reports;
};

}  // namespace eng
