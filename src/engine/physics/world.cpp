#include "engine/physics/world.h"

#include <BulletCollision/CollisionDispatch/btSimulationIslandManager.h>
#include <LinearMath/btPoolAllocator.h>
#include <LinearMath/btQuickprof.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <memory>

#include "engine/physics/physics_object.h"
#include "engine/scene/scene.h"

namespace eng {

namespace {

// A manifold point nearer than this is a touch; the ball's sweep leaves it about 1 mm off.
constexpr float kTouchDistance = 0.01f;

// A mover this much nearer than the ball can reach in a step gets its broadphase box; one
// that has it keeps it up to twice as far. The box is this much bigger than the capsule.
constexpr float kNearMargin = 0.5f;
constexpr float kFatMargin = 0.2f;
// Where the other movers' boxes wait, a box apart each, far below the pitch.
constexpr float kParkY = -1000, kParkSpacing = 4;

PhysicsObject* objectOf(const btCollisionObject* o) { return static_cast<PhysicsObject*>(o->getUserPointer()); }

// Bounces and grip blend the two materials evenly; rolling resistance is the ball's own.
btScalar averageRestitution(const btCollisionObject* a, const btCollisionObject* b) {
    return 0.5f * (a->getRestitution() + b->getRestitution());
}
btScalar averageFriction(const btCollisionObject* a, const btCollisionObject* b) {
    return 0.5f * (a->getFriction() + b->getFriction());
}
btScalar largerRollingFriction(const btCollisionObject* a, const btCollisionObject* b) {
    return std::max(a->getRollingFriction(), b->getRollingFriction());
}

struct PairFilter : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override {
        if (!(a->m_collisionFilterGroup & b->m_collisionFilterMask) ||
            !(b->m_collisionFilterGroup & a->m_collisionFilterMask))
            return false;
        PhysicsObject* oa = objectOf(static_cast<btCollisionObject*>(a->m_clientObject));
        PhysicsObject* ob = objectOf(static_cast<btCollisionObject*>(b->m_clientObject));
        return !oa || !ob || (!oa->ignores(ob->node()) && !ob->ignores(oa->node()));
    }
};

template <class Fn>
void sendUpwards(Node* n, Fn fn) {
    for (; n; n = n->parent()) sendToComponents(n, fn);
}

void deliver(const PhysicsWorld::Impl::Report& r) {
    using Kind = PhysicsWorld::Impl::Report::Kind;
    switch (r.kind) {
        case Kind::Collision:
            sendToComponents(r.node, [&](Component& c) { c.onCollisionEnter(Collision{r.other, r.relativeVelocity}); });
            break;
        case Kind::Enter:
            sendUpwards(r.node, [&](Component& c) { c.onTriggerEnter(*r.other); });
            break;
        case Kind::Exit:
            sendUpwards(r.node, [&](Component& c) { c.onTriggerExit(*r.other); });
            break;
    }
}

// Calls make for every pair of `now` missing from `before`; both are sorted.
template <class Make>
void diff(const std::vector<ObjectPair>& before, const std::vector<ObjectPair>& now, Make make) {
    auto b = before.begin();
    for (const ObjectPair& p : now) {
        while (b != before.end() && *b < p) ++b;
        if (b == before.end() || !(*b == p)) make(p);
    }
}

// A step's pairs are few and come nearly in order (by trigger, then along the pitch): an
// insertion sort beats the library's here.
void sortFew(std::vector<ObjectPair>& pairs) {
    for (std::size_t i = 1; i < pairs.size(); ++i) {
        ObjectPair p = pairs[i];
        std::size_t j = i;
        for (; j > 0 && p < pairs[j - 1]; --j) pairs[j] = pairs[j - 1];
        pairs[j] = p;
    }
}

// The reach of a trigger along x and z.
struct Window {
    float left, right, back, front;
};

// Which of `count` spans from `first` on meet the window: a bit each, four at a time
// without a branch. The spans are padded to whole groups of eight.
std::uint64_t meeting(const PhysicsWorld::Impl::Spans& s, std::size_t first, std::size_t count, const Window& w) {
    std::uint64_t near = 0;
    for (std::size_t base = 0; base < count; base += kLanes) {
        const std::size_t at = first + base;
        Ints apart = (loadLanes(&s.lo[at]) > w.right) | (loadLanes(&s.hi[at]) < w.left) |
                     (loadLanes(&s.zlo[at]) > w.front) | (loadLanes(&s.zhi[at]) < w.back);
        near |= std::uint64_t{laneBits(~apart)} << base;
    }
    return near;
}

#if defined(__x86_64__)
// The same eight at a time where the processor can: the same tests on each lane.
__attribute__((target("avx2"))) std::uint64_t meetingWide(const PhysicsWorld::Impl::Spans& s, std::size_t first,
                                                         std::size_t count, const Window& w) {
    std::uint64_t near = 0;
    for (std::size_t base = 0; base < count; base += kWideLanes) {
        const std::size_t at = first + base;
        Floats8 lo, hi, zlo, zhi;
        std::memcpy(&lo, &s.lo[at], sizeof lo);
        std::memcpy(&hi, &s.hi[at], sizeof hi);
        std::memcpy(&zlo, &s.zlo[at], sizeof zlo);
        std::memcpy(&zhi, &s.zhi[at], sizeof zhi);
        Ints8 apart = (lo > w.right) | (hi < w.left) | (zlo > w.front) | (zhi < w.back);
        near |= std::uint64_t{static_cast<unsigned>(_mm256_movemask_ps(reinterpret_cast<__m256>(~apart)))} << base;
    }
    return near;
}
#endif

void erasePairsWith(std::vector<ObjectPair>& pairs, const PhysicsObject* o) {
    pairs.erase(std::remove_if(pairs.begin(), pairs.end(),
                               [o](const ObjectPair& p) { return p.first == o || p.second == o; }),
                pairs.end());
}

}  // namespace

PhysicsObject::PhysicsObject(Kind k, Component& c)
    : kind(k), owner(c), node_(c.node), world(&c.node->scene()->physics().impl()) {
    world->add(this);
}

PhysicsObject::~PhysicsObject() {
    if (world) world->remove(this);
}

void PhysicsObject::enterOrLeave(bool in) {
    if (!object || !world || in == inWorld) return;
    if (kind == Kind::Fixed) world->fixedChanged = true;
    btRigidBody* rb = btRigidBody::upcast(object.get());
    if (in) {
        if (rb)
            world->world.addRigidBody(rb, group, mask);
        else
            world->world.addCollisionObject(object.get(), group, mask);
    } else {
        if (rb)
            world->world.removeRigidBody(rb);
        else
            world->world.removeCollisionObject(object.get());
    }
    inWorld = in;
}

void PhysicsObject::setShape(std::unique_ptr<btCollisionShape> s) {
    // Contact caches hold the old shape: take the object out while it changes.
    bool was = inWorld;
    setInWorld(false);
    if (object) object->setCollisionShape(s.get());
    shape = std::move(s);
    setInWorld(was);
}

void Broadphase::rayTest(const btVector3& from, const btVector3& to, btBroadphaseRayCallback& cb, const btVector3& aabbMin,
                         const btVector3& aabbMax) {
    struct Leaf : btDbvt::ICollide {
        btBroadphaseRayCallback& cb;
        explicit Leaf(btBroadphaseRayCallback& c) : cb(c) {}
        void Process(const btDbvtNode* leaf) override { cb.process(static_cast<btBroadphaseProxy*>(leaf->data)); }
    } leaf(cb);
    for (btDbvt& set : m_sets)
        set.rayTestInternal(set.m_root, from, to, cb.m_rayDirectionInverse, cb.m_signs, cb.m_lambda_max, aabbMin, aabbMax,
                            rayStack, leaf);
}

bool Broadphase::keepStage(btBroadphaseProxy* p) {
    auto* proxy = static_cast<btDbvtProxy*>(p);
    if (proxy->stage == STAGECOUNT) return false;
    btDbvtProxy*& from = m_stageRoots[proxy->stage];
    if (proxy->links[0])
        proxy->links[0]->links[1] = proxy->links[1];
    else
        from = proxy->links[1];
    if (proxy->links[1]) proxy->links[1]->links[0] = proxy->links[0];
    btDbvtProxy*& to = m_stageRoots[m_stageCurrent];
    proxy->links[0] = nullptr;
    proxy->links[1] = to;
    if (to) to->links[0] = proxy;
    to = proxy;
    proxy->stage = m_stageCurrent;
    return true;
}

void DynamicsWorld::calculateSimulationIslands() {
    btRigidBody* b = m_nonStaticRigidBodies.size() == 1 ? m_nonStaticRigidBodies[0] : nullptr;
    loneBall = b && !b->isStaticOrKinematicObject() && b->getActivationState() == DISABLE_DEACTIVATION &&
               m_constraints.size() == 0 && m_predictiveManifolds.size() == 0 && m_islandManager->getSplitIslands();
    if (!loneBall) return btDiscreteDynamicsWorld::calculateSimulationIslands();
    // What Bullet's pass leaves on the ball: the first island, no solver body, a whole step.
    b->setIslandTag(0);
    b->setCompanionId(-1);
    b->setHitFraction(1);
}

void DynamicsWorld::solveConstraints(btContactSolverInfo& info) {
    if (!loneBall) return btDiscreteDynamicsWorld::solveConstraints(info);
    ballManifolds.resize(0);
    for (int i = 0, n = m_dispatcher1->getNumManifolds(); i < n; ++i) {
        btPersistentManifold* m = m_dispatcher1->getManifoldByIndexInternal(i);
        const btCollisionObject* a = m->getBody0();
        const btCollisionObject* b = m->getBody1();
        if ((a->getActivationState() != ISLAND_SLEEPING || b->getActivationState() != ISLAND_SLEEPING) &&
            m_dispatcher1->needsResponse(a, b))
            ballManifolds.push_back(m);
    }
    // Bullet sorts them by island, all the ball's: the same sort with every key equal puts
    // them in the same order.
    ballManifolds.quickSort([](const btPersistentManifold*, const btPersistentManifold*) { return false; });
    btCollisionObject* ball = m_nonStaticRigidBodies[0];
    m_constraintSolver->prepareSolve(getNumCollisionObjects(), m_dispatcher1->getNumManifolds());
    m_constraintSolver->solveGroup(&ball, 1, ballManifolds.size() ? &ballManifolds[0] : nullptr, ballManifolds.size(),
                                   nullptr, 0, info, m_debugDrawer, m_dispatcher1);
    m_constraintSolver->allSolved(info, m_debugDrawer);
}

PhysicsWorld::Impl::Impl() : filter(std::make_unique<PairFilter>()) {
    // Bullet times each stage of a step into a profile nobody reads.
    btSetCustomEnterProfileZoneFunc([](const char*) {});
    btSetCustomLeaveProfileZoneFunc([] {});
    boxSphere.m_swapped = true;
    dispatcher.registerCollisionCreateFunc(SPHERE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE, &sphereBox);
    dispatcher.registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, SPHERE_SHAPE_PROXYTYPE, &boxSphere);
    world.ballManifolds.reserve(config.getPersistentManifoldPool()->getMaxCount());
    world.setGravity({0, -9.81f, 0});
    // Only the ball's box changes in a step by itself; the colliders move theirs.
    world.setForceUpdateAllAabbs(false);
    broadphase.getOverlappingPairCache()->setOverlapFilterCallback(filter.get());
    gCalculateCombinedRestitutionCallback = averageRestitution;
    gCalculateCombinedFrictionCallback = averageFriction;
    gCalculateCombinedRollingFrictionCallback = largerRollingFriction;
    warmUp();
}

// Bullet's per-step arrays (manifolds, islands, the solver's lists) grow the first time a
// step meets more contacts than any before: in play, the first time the ball touches two
// players at once. One throw-away step with a heap of touching spheres takes them past what
// a match needs, so no step of play allocates.
void PhysicsWorld::Impl::warmUp() {
    constexpr int kBodies = 8;
    btSphereShape shape(0.3f);
    std::array<std::unique_ptr<btRigidBody>, kBodies> heap;
    for (int i = 0; i < kBodies; ++i) {
        btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, &shape);
        heap[static_cast<std::size_t>(i)] = std::make_unique<btRigidBody>(info);
        btRigidBody& b = *heap[static_cast<std::size_t>(i)];
        b.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0.05f * static_cast<float>(i), 0, 0)));
        world.addRigidBody(&b);
    }
    world.stepSimulation(0.02f, 0);
    for (auto& b : heap) world.removeRigidBody(b.get());
}

PhysicsWorld::Impl::~Impl() {
    for (Node* n : movableNodes) n->keepPositionIn(nullptr, 0);
    // Components that outlive the world (moved to another scene) keep inert objects.
    for (PhysicsObject* o : objects) {
        o->setInWorld(false);
        o->world = nullptr;
    }
}

void PhysicsWorld::Impl::keepMovableCopies() {
    movableAt.resize(movableNodes.size());
    for (std::size_t i = 0; i < movableNodes.size(); ++i) movableNodes[i]->keepPositionIn(&movableAt, i);
}

void PhysicsWorld::Impl::rebuildFixed() {
    fixedChanged = false;
    ++fixedGeneration;
    fixedBoxes.clear();
    for (PhysicsObject* o : fixed)
        if (o->inWorld) fixedBoxes.push_back({o->lo, o->hi, o});
}

void PhysicsWorld::Impl::add(PhysicsObject* o) {
    o->serial = nextSerial++;
    objects.push_back(o);
    steppingStale = true;
    stepping.reserve(objects.size());
    if (o->kind == PhysicsObject::Kind::Trigger) triggers.push_back(o);
    if (o->kind == PhysicsObject::Kind::Fixed) {
        fixed.push_back(o);
        fixedChanged = true;
    }
    if (o->movable()) {
        movables.push_back(o);
        movableNodes.push_back(&o->node());
        keepMovableCopies();
    }
    // The per-step lists grow to their working size here, not in a step: a step that
    // sees more contacts than any before must not allocate.
    const std::size_t room = 8 * objects.size() + 64;
    for (auto* v : {&touching, &touchingBefore, &moverTouches, &overlapping, &overlappingBefore}) v->reserve(room);
    reports.reserve(room);
    const std::size_t lanes = (movables.size() + kWideLanes - 1) / kWideLanes * kWideLanes;
    for (auto* v : {&spans.lo, &spans.hi, &spans.zlo, &spans.zhi}) v->resize(lanes);
    spans.live.resize((movables.size() + 63) / 64);
    ballReach.reserve(movables.size());
}

void PhysicsWorld::Impl::remove(PhysicsObject* o) {
    o->setInWorld(false);
    steppingStale = true;
    fixedChanged = true;
    if (auto at = std::find(movables.begin(), movables.end(), o); at != movables.end()) {
        o->node().keepPositionIn(nullptr, 0);
        movableNodes.erase(movableNodes.begin() + (at - movables.begin()));
        movables.erase(at);
        keepMovableCopies();
    }
    for (auto* list : {&objects, &triggers, &fixed}) list->erase(std::remove(list->begin(), list->end(), o), list->end());
    erasePairsWith(touching, o);
    erasePairsWith(moverTouches, o);
    // A collider destroyed with its node leaves its triggers at once, while the node is still
    // there to name; at scene teardown nobody is told.
    std::vector<Report> exits;
    if (o->node().destroyed())
        for (const ObjectPair& p : overlapping)
            if (p.first == o || p.second == o) exits.push_back({Report::Kind::Exit, &p.first->node(), &p.second->node(), {}});
    erasePairsWith(overlapping, o);
    for (const Report& r : exits) deliver(r);
}

// Within a step only a simulated ball meets the movers. Moving 25 boxes in Bullet's tree
// every few steps costs as much as the rest of the step, so only the movers near a ball
// get theirs; the others are parked where they pair with nothing and stay put.
void PhysicsWorld::Impl::placeMoverBoxes(float dt) {
    ballReach.clear();
    for (PhysicsObject* o : movables) {
        // A kinematic ball's mask leaves out the movers.
        if (o->kind != PhysicsObject::Kind::Ball || !o->inWorld || !(o->mask & kGroupMover)) continue;
        const btRigidBody* rb = btRigidBody::upcast(o->object.get());
        float speed = rb->getLinearVelocity().length() +
                      (rb->getTotalForce().length() * rb->getInvMass() + rb->getGravity().length()) * dt;
        ballReach.push_back({o->bounds.a, o->bounds.a, o->bounds.radius + speed * dt + kNearMargin});
    }
    for (PhysicsObject* o : movables) {
        if (o->kind != PhysicsObject::Kind::Mover || !o->inWorld) continue;
        btBroadphaseProxy* proxy = o->object->getBroadphaseHandle();
        bool had = proxy->m_aabbMin.y() > 0.5f * kParkY;
        const Capsule& c = o->bounds;
        bool near = false;
        for (const Capsule& b : ballReach) {
            float reach = b.radius + c.radius + (had ? kNearMargin : 0);
            // Most are metres off along the ground, far beyond any rounding of the exact test.
            float slack = reach * 1.001f + 1e-3f;
            if (std::fabs(b.a.x - c.a.x) > slack || std::fabs(b.a.z - c.a.z) > slack) continue;
            near = near || sqrDistancePointSegment(b.a, c.a, c.b) <= reach * reach;
        }
        btVector3 lo = proxy->m_aabbMin, hi = proxy->m_aabbMax;
        if (near) {
            btVector3 r(c.radius, c.radius, c.radius);
            btVector3 tightLo = toBt(c.a) - r, tightHi = toBt(c.b) + r;
            if (!had || tightLo.x() < lo.x() || tightLo.y() < lo.y() || tightLo.z() < lo.z() || tightHi.x() > hi.x() ||
                tightHi.y() > hi.y() || tightHi.z() > hi.z()) {
                lo = tightLo - btVector3(1, 1, 1) * kFatMargin;
                hi = tightHi + btVector3(1, 1, 1) * kFatMargin;
            }
        } else {
            // Parked already, at the same place: it only has to stay out of Bullet's tree
            // of fixed boxes, which a box left alone for two steps moves to, and moving it
            // back out allocates.
            if (!had && broadphase.keepStage(proxy)) continue;
            lo = {kParkSpacing * static_cast<float>(o->serial), kParkY, 0};
            hi = lo + btVector3(1, 1, 1);
        }
        broadphase.setAabb(proxy, lo, hi, &dispatcher);
    }
}

void PhysicsWorld::Impl::step(double dt) {
    // Also what no setter saw: a direct write to a node's localPosition.
    for (std::size_t i = 0; i < movableNodes.size(); ++i)
        movableAt.write(i, movableNodes[i]->localPosition, movableNodes[i]->parent() != nullptr);
    // Kind by kind: the same call over and over is one the processor sees coming. The
    // stadium's many static colliders, placed for good, are not even looked at.
    if (steppingStale) {
        steppingStale = false;
        stepping.clear();
        for (auto* list : {&fixed, &triggers, &movables})
            for (PhysicsObject* o : *list)
                if (!o->placedForGood) stepping.push_back(o);
    }
    for (PhysicsObject* o : stepping) {
        o->beforeStep();
        if (o->isStatic) {
            o->placedForGood = true;
            steppingStale = true;
        }
    }
    placeMoverBoxes(static_cast<float>(dt));
    world.stepSimulation(static_cast<btScalar>(dt), 0);
    // Only a ball follows its Bullet body back: the movers' calls did nothing.
    for (PhysicsObject* o : movables)
        if (o->kind == PhysicsObject::Kind::Ball) o->afterStep();

    // Ball contacts: manifolds from the simulation plus the movers that swept into a ball.
    std::vector<ObjectPair>& now = touchingBefore;
    now.clear();
    for (int i = 0, n = dispatcher.getNumManifolds(); i < n; ++i) {
        const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        PhysicsObject* a = objectOf(m->getBody0());
        PhysicsObject* b = objectOf(m->getBody1());
        if (!a || !b) continue;
        if (a->kind != PhysicsObject::Kind::Ball) std::swap(a, b);
        if (a->kind != PhysicsObject::Kind::Ball) continue;
        for (int k = 0; k < m->getNumContacts(); ++k)
            if (m->getContactPoint(k).getDistance() < kTouchDistance) {
                now.push_back({a, b});
                break;
            }
    }
    now.insert(now.end(), moverTouches.begin(), moverTouches.end());
    moverTouches.clear();
    sortFew(now);
    now.erase(std::unique(now.begin(), now.end()), now.end());
    diff(touching, now, [&](const ObjectPair& p) {
        reports.push_back({Report::Kind::Collision, &p.first->node(), &p.second->node(), p.first->stepVelocity});
    });
    std::swap(touching, now);

    // Trigger overlaps, tested exactly on the poses after the step. Only the movables whose
    // spans along x and z meet the trigger's reach are tested; the slack covers any rounding.
    // The spans are tested four at a time, and the pairs come out in order.
    std::fill(spans.live.begin(), spans.live.end(), 0);
    for (std::size_t i = 0; i < movables.size(); ++i) {
        const PhysicsObject& m = *movables[i];
        if (!m.alive) continue;
        spans.live[i / 64] |= std::uint64_t{1} << (i % 64);
        const Capsule& c = m.bounds;
        spans.lo[i] = std::min(c.a.x, c.b.x) - c.radius;
        spans.hi[i] = std::max(c.a.x, c.b.x) + c.radius;
        spans.zlo[i] = std::min(c.a.z, c.b.z) - c.radius;
        spans.zhi[i] = std::max(c.a.z, c.b.z) + c.radius;
    }
    std::vector<ObjectPair>& inside = overlappingBefore;
    inside.clear();
    for (PhysicsObject* t : triggers) {
        // A static trigger is not stepped: it is asked here.
        if (!(t->placedForGood ? t->live() : t->alive)) continue;
        const Volume& v = t->volume;
        float reach = (v.box ? v.halfExtents.length() : v.radius) * 1.001f + 1e-3f;
        const float left = v.center.x - reach, right = v.center.x + reach;
        const float back = v.center.z - reach, front = v.center.z + reach;
        for (std::size_t chunk = 0; chunk < movables.size(); chunk += 64) {
            const std::size_t count = std::min<std::size_t>(movables.size() - chunk, 64);
            const Window w{left, right, back, front};
#if defined(__x86_64__)
            std::uint64_t near = wideLanes() ? meetingWide(spans, chunk, count, w) : meeting(spans, chunk, count, w);
#else
            std::uint64_t near = meeting(spans, chunk, count, w);
#endif
            near &= spans.live[chunk / 64];
            for (; near; near &= near - 1) {
                PhysicsObject* m = movables[chunk + static_cast<std::size_t>(std::countr_zero(near))];
                // A person's own zone always holds him: the family test first, it is far cheaper.
                if (related(&t->node(), &m->node())) continue;
                // The spans have passed a sphere's far ones already.
                if (v.box ? overlaps(v, m->bounds) : sphereMeets(v.center, v.radius, m->bounds)) inside.push_back({t, m});
            }
        }
    }
    sortFew(inside);
    diff(inside, overlapping, [&](const ObjectPair& p) {
        reports.push_back({Report::Kind::Exit, &p.first->node(), &p.second->node(), {}});
    });
    diff(overlapping, inside, [&](const ObjectPair& p) {
        reports.push_back({Report::Kind::Enter, &p.first->node(), &p.second->node(), {}});
    });
    std::swap(overlapping, inside);

    // Reports go out last: a handler may teleport, destroy or create colliders.
    for (std::size_t i = 0; i < reports.size(); ++i) deliver(reports[i]);
    reports.clear();
}

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {}
PhysicsWorld::~PhysicsWorld() = default;
void PhysicsWorld::step(double dt) { impl_->step(dt); }

PhysicsHandle::PhysicsHandle() = default;
PhysicsHandle::PhysicsHandle(const PhysicsHandle&) {}
PhysicsHandle& PhysicsHandle::operator=(const PhysicsHandle&) { return *this; }
PhysicsHandle::~PhysicsHandle() = default;
void PhysicsHandle::reset(std::unique_ptr<PhysicsObject> o) { object_ = std::move(o); }

}  // namespace eng
