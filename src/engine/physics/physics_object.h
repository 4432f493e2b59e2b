#pragma once
// The Bullet side of the physics components; only this folder includes it.
#include <BulletCollision/CollisionDispatch/btSphereBoxCollisionAlgorithm.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/physics/lanes.h"
#include "engine/physics/overlap.h"
#include "engine/physics/world.h"
#include "engine/scene/component.h"
#include "engine/scene/node.h"

namespace eng {

// Broadphase groups. Only the ball is simulated, so fixed colliders and movers never pair
// with each other; the movers cast their own capsules (character_mover.cpp).
enum : int { kGroupFixed = 1, kGroupBall = 2, kGroupMover = 4 };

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

    // Follows the node and applies changed settings, and notes in `alive` whether it is
    // live (nothing between then and the step's reports can change that); runs before
    // each world step.
    virtual void beforeStep() = 0;
    virtual void afterStep() {}  // asked of balls only
    // A pair this object asked to ignore.
    virtual bool ignores(const Node&) const { return false; }

    Node& node() const { return *node_; }
    bool live() const { return owner.enabled && !node().destroyed() && node().activeInHierarchy(); }
    bool movable() const { return kind == Kind::Ball || kind == Kind::Mover; }
    // Asked every step by every collider: mostly nothing changes.
    void setInWorld(bool in) {
        if (in != inWorld) enterOrLeave(in);
    }
    void enterOrLeave(bool in);
    void setShape(std::unique_ptr<btCollisionShape> s);

    Kind kind;
    Component& owner;
    Node* node_;  // the owner's node, one load nearer
    unsigned serial = 0;  // creation order in the world: reports go out in a reproducible order
    PhysicsWorld::Impl* world = nullptr;  // null once the world is gone
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btCollisionObject> object;  // none for triggers
    int group = 0, mask = 0;
    bool inWorld = false;
    bool isStatic = false;  // followed until its first step only
    bool placedForGood = false;  // a static one, once that step has come
    bool alive = false;     // live() as the last beforeStep found it
    Capsule bounds;         // ball and movers: what triggers test
    Capsule local;          // ball and movers: the capsule around the node's position
    Volume volume;          // triggers and fixed colliders
    Vec3 lo, hi;            // fixed colliders: the world box around the volume
    Vec3 stepVelocity;      // ball: its velocity entering the step
};

// Objects touching or overlapping: (ball or trigger, other).
// Ordered by the serials, which the pair keeps: the step's sorts and diffs compare many.
struct ObjectPair {
    ObjectPair(PhysicsObject* a, PhysicsObject* b)
        : first(a), second(b), order(std::uint64_t{a->serial} << 32 | b->serial) {}
    PhysicsObject* first;
    PhysicsObject* second;
    std::uint64_t order;
    bool operator==(const ObjectPair& o) const { return first == o.first && second == o.second; }
    bool operator<(const ObjectPair& o) const { return order < o.order; }
};

// Bullet's speculative contacts stop a fast ball without restitution, so a shot would die
// on a post; the motion clamp of the integration alone keeps it from passing through, and
// the next step's contact bounces it.
// The solver's pools start at their working size, so the first step that meets more
// contacts than any before does not allocate.
struct Solver : btSequentialImpulseConstraintSolver {
    Solver() {
        m_tmpSolverBodyPool.reserve(64);
        for (btConstraintArray* pool : {&m_tmpSolverContactConstraintPool, &m_tmpSolverNonContactConstraintPool,
                                        &m_tmpSolverContactFrictionConstraintPool,
                                        &m_tmpSolverContactRollingFrictionConstraintPool})
            pool->reserve(256);
        for (btAlignedObjectArray<int>* order : {&m_orderTmpConstraintPool, &m_orderNonContactConstraintPool,
                                                 &m_orderFrictionConstraintPool})
            order->reserve(512);
        m_tmpConstraintSizesPool.reserve(64);
    }
};

// Only rigid bodies wake or move by themselves here: the fixed colliders and the movers
// sleep for good and have their boxes placed by hand, and nothing forces them awake.
// Bullet's own loops look at every object in the world to find the one ball.
struct DynamicsWorld : btDiscreteDynamicsWorld {
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;
    void createPredictiveContacts(btScalar) override {}
    void updateAabbs() override {
        // Several bodies come in the world's order, which removals make differ from this list's.
        if (m_forceUpdateAllAabbs || m_nonStaticRigidBodies.size() > 1) return btDiscreteDynamicsWorld::updateAabbs();
        for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i)
            if (m_nonStaticRigidBodies[i]->isActive()) updateSingleAabb(m_nonStaticRigidBodies[i]);
    }
    void saveKinematicState(btScalar dt) override {
        for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
            btRigidBody* b = m_nonStaticRigidBodies[i];
            if (b->getActivationState() != ISLAND_SLEEPING && b->isKinematicObject()) b->saveKinematicState(dt);
        }
    }
    // A single simulated ball that never sleeps, and no joints: its island is the ball alone
    // with every manifold (each of them touches it). Bullet's search of the islands through
    // all the objects would find just that, and the solver gets the same call.
    bool loneBall = false;  // decided for the step by calculateSimulationIslands
    btAlignedObjectArray<btPersistentManifold*> ballManifolds;
    void calculateSimulationIslands() override;
    void solveConstraints(btContactSolverInfo& info) override;
};

// A fast ball sweeps through the broadphase. The same walk as Bullet's, in the same order,
// but compiled here, where the leaf call inlines.
struct Broadphase : btDbvtBroadphase {
    // The walk sizes its stack to this on every sweep: held from the start, the first fast
    // ball of a match allocates nothing.
    Broadphase() { rayStack.reserve(btDbvt::DOUBLE_STACKSIZE); }
    btAlignedObjectArray<const btDbvtNode*> rayStack;
    // What setAabb does for a box that has not changed: the proxy goes to the head of the
    // current stage's list, so it stays out of the fixed tree, and the tree is left alone.
    // False when the proxy is in the fixed tree already: then only setAabb will do.
    bool keepStage(btBroadphaseProxy* p);
    void rayTest(const btVector3& from, const btVector3& to, btBroadphaseRayCallback& cb, const btVector3& aabbMin,
                 const btVector3& aabbMax) override;
};

// A ball and a few dozen colliders need a few dozen manifolds, not Bullet's 4,096 of each:
// the pools are made (and written through) at every scene load.
inline btDefaultCollisionConstructionInfo smallPools() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 256;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 256;
    return info;
}

struct PhysicsWorld::Impl {
    Impl();
    ~Impl();
    void add(PhysicsObject* o);
    void remove(PhysicsObject* o);
    void placeMoverBoxes(float dt);
    void step(double dt);
    void warmUp();

    btDefaultCollisionConfiguration config{smallPools()};
    btCollisionDispatcher dispatcher{&config};
    // The ball on the ground, on a post or on a board: exact and cheaper than the general
    // convex test that Bullet picks for a sphere and a box.
    btSphereBoxCollisionAlgorithm::CreateFunc sphereBox, boxSphere;
    Broadphase broadphase;
    Solver solver;
    DynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    std::unique_ptr<btOverlapFilterCallback> filter;

    unsigned nextSerial = 0;
    std::vector<PhysicsObject*> objects, triggers, fixed, movables;
    // Those whose beforeStep still runs, in the order above (fixed, triggers, movables).
    std::vector<PhysicsObject*> stepping;
    bool steppingStale = true;
    // The movables' nodes, in the same order, and how far at most any movable's capsule
    // reaches from its node's position along an axis: the movers' casts skip by these.
    std::vector<Node*> movableNodes;
    PositionTable movableAt;  // where their nodes are
    void keepMovableCopies();
    float movableReach = 0;
    void noteLocal(const Capsule& local) {
        for (float v : {local.a.x, local.a.y, local.a.z, local.b.x, local.b.y, local.b.z})
            movableReach = std::max(movableReach, std::fabs(v) + local.radius);
    }
    std::vector<ObjectPair> touching, touchingBefore, moverTouches, overlapping, overlappingBefore;
    // The movables' bounds along x and z, in their order, four lanes to a group (the last
    // filled up), and which of them are live: what the trigger pass tests first.
    struct Spans {
        std::vector<float> lo, hi, zlo, zhi;
        std::vector<std::uint64_t> live;  // a bit per movable
    } spans;
    std::vector<Capsule> ballReach;  // simulated balls, each with how near a mover must be to meet it

    // The fixed colliders in the world, for the movers' casts; rebuilt when one changes.
    struct FixedBox {
        Vec3 lo, hi;
        PhysicsObject* object;
    };
    std::vector<FixedBox> fixedBoxes;
    bool fixedChanged = true;
    unsigned fixedGeneration = 0;  // counts the rebuilds
    const std::vector<FixedBox>& currentFixed() {
        if (fixedChanged) rebuildFixed();
        return fixedBoxes;
    }
    void rebuildFixed();

    struct Report {
        enum class Kind { Collision, Enter, Exit } kind;
        Node* node;   // the ball's or the trigger's
        Node* other;
        Vec3 relativeVelocity;
    };
    std::vector<Report> reports;
};

}  // namespace eng
