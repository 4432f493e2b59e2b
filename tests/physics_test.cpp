/*
 * Checks the physics layer through small scenes built afresh for each case: swept movement of
 * players, the bouncing ball, trigger volumes and the lifetime of colliders. Pitch builds the
 * nodes and advances time, while a Recorder on a node logs the contact and trigger reports
 * delivered to it. A test places its nodes, calls finishBuilding, then moves players directly or
 * steps the simulation, and last compares positions, velocities and logs. Mover hits are logged
 * during move itself, whereas the ball's travel and the trigger reports need a step. The last test
 * calls the segment-to-box distance on its own, without a scene.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/physics/ball_body.h"
#include "engine/physics/character_mover.h"
#include "engine/physics/colliders.h"
#include "engine/physics/overlap.h"
#include "engine/physics/world.h"
#include "engine/scene/scene.h"

using eng::Vec3;

namespace {

// Writes down every physics report its node receives.
struct Recorder : eng::ComponentOf<Recorder> {
    // The three logs only grow, so a count covers the node's whole life unless the test clears the
    // log.
    std::vector<eng::MoverHit> hits;
    std::vector<eng::Collision> collisions;
    std::vector<std::string> triggers;
    void onMoverHit(const eng::MoverHit& h) override { hits.push_back(h); }
    void onCollisionEnter(const eng::Collision& c) override { collisions.push_back(c); }
    void onTriggerEnter(eng::Node& n) override { triggers.push_back("enter " + n.name); }
    void onTriggerExit(eng::Node& n) override { triggers.push_back("exit " + n.name); }
    // Counts contact starts with one node, compared by address. Contacts with the ground land in
    // the same log, so a bare size would mix them in.
    int collisionsWith(const eng::Node* n) const {
        int k = 0;
        for (auto& c : collisions) k += c.node == n;
        return k;
    }
};

// Each test or loop case makes its own Pitch, so no contact, velocity or log carries over into the
// next.
struct Pitch {
    eng::Scene scene{"t"};
    // Stays null until addGround runs, so a test that hands it to ignoreCollision must add the
    // ground first.
    eng::Node* ground = nullptr;

    // The place is the box's centre and size is its full extent, not half: a box 0.1 wide centred
    // at x = 1.05 has its near face at 1.0.
    eng::Node* box(const char* name, const char* tag, Vec3 at, Vec3 size) {
        eng::Node* n = scene.createNode(name);
        n->tag = tag;
        n->localPosition = at;
        n->add<eng::BoxCollider>()->size = size;
        return n;
    }
    // A ground box whose top is at y = 0.
    void addGround() { ground = box("ground", "fieldCollider", {0, -1, 0}, {200, 2, 200}); }
    // The node's position is the player's foot, not his middle: at y = 0 he stands on the ground's
    // top.
    eng::Node* person(const char* name, Vec3 at) {
        eng::Node* n = scene.createNode(name);
        n->tag = "team0";
        n->localPosition = at;
        n->add<eng::CharacterMover>();
        n->add<Recorder>();
        return n;
    }
    // Here the position is the ball's centre, so a ball lying on the ground is placed at y = 0.27,
    // its radius.
    eng::Node* ball(Vec3 at) {
        eng::Node* n = scene.createNode("ball");
        n->tag = "ball";
        n->localPosition = at;
        n->add<eng::BallBody>();
        n->add<Recorder>();
        return n;
    }
    // One step is 0.02 s, so 50 steps make a second. The components' fixed update runs before the
    // physics, so a force or velocity they set would count in the same step.
    void step(int n = 1) {
        for (int i = 0; i < n; ++i) {
            scene.fixedUpdate();
            scene.physics().step(0.02);
        }
    }
};

// These three dereference the lookup directly: the node must carry the component, as those from
// person and ball do.
Recorder& rec(eng::Node* n) { return *n->get<Recorder>(); }
eng::CharacterMover& mover(eng::Node* n) { return *n->get<eng::CharacterMover>(); }
eng::BallBody& body(eng::Node* n) { return *n->get<eng::BallBody>(); }

}  // namespace

TEST(CharacterMover, StopsShortOfAnotherMoverAndReportsItWithTheDirection) {
    for (Vec3 dir : {Vec3{1, 0, 0}, Vec3{0, 0, -1}, Vec3{0.6f, 0, 0.8f}}) {
        Pitch p;
        p.addGround();
        eng::Node* a = p.person("a", {0, 0, 0});
        eng::Node* b = p.person("b", dir * 2.0f);
        p.scene.finishBuilding();
        // Without this the ground under the feet could be reported too, and the test wants exactly
        // one hit.
        mover(a).ignoreCollision(p.ground);
        mover(b).ignoreCollision(p.ground);

        mover(a).move(dir * 1.5f);

        // The full move would leave 2 - 1.5 = 0.5 between the axes. Two radii of 0.35 stop it at
        // 0.7, and the upper limit leaves room for a small separation.
        float gap = eng::distance(a->position(), b->position());
        EXPECT_GT(gap, 0.69f);
        EXPECT_LT(gap, 0.73f);
        EXPECT_EQ(b->position(), dir * 2.0f);
        ASSERT_EQ(rec(a).hits.size(), 1u);
        const eng::MoverHit& h = rec(a).hits[0];
        EXPECT_EQ(h.node, b);
        EXPECT_NEAR(dot(h.moveDirection, dir), 1.0f, 1e-5f);
        // The height of the contact is dropped: seen from above, the point lies on the mover's own
        // surface, one radius from his axis.
        EXPECT_NEAR(eng::distance({h.point.x, 0, h.point.z}, a->position()), 0.35f, 0.02f);
        // Only the one who moves hears of the hit; the player run into gets no report.
        EXPECT_TRUE(rec(b).hits.empty());
    }
}

TEST(CharacterMover, SlidesAlongAWallItRunsInto) {
    Pitch p;
    p.addGround();
    eng::Node* wall = p.box("board", "ad", {1.05f, 0.5f, 0}, {0.1f, 1, 20});
    eng::Node* a = p.person("a", {0, 0, 0});
    p.scene.finishBuilding();
    mover(a).ignoreCollision(p.ground);

    mover(a).move({1, 0, 1});

    // Only the part of the move into the wall is lost: x stops one radius before the face at 1.0,
    // while z still gains its full metre.
    EXPECT_NEAR(a->position().x, 1.0f - 0.35f, 0.02f);
    EXPECT_NEAR(a->position().z, 1.0f, 0.02f);
    EXPECT_FLOAT_EQ(a->position().y, 0);
    ASSERT_EQ(rec(a).hits.size(), 1u);
    EXPECT_EQ(rec(a).hits[0].node, wall);
}

TEST(CharacterMover, IgnoredPairLetsItPassThroughTheGround) {
    for (bool ignore : {true, false}) {
        Pitch p;
        p.addGround();
        eng::Node* a = p.person("a", {0, 0.5f, 0});
        p.scene.finishBuilding();
        if (ignore) mover(a).ignoreCollision(p.ground);

        mover(a).move({0, -1, 0});

        if (ignore) {
            EXPECT_FLOAT_EQ(a->position().y, -0.5f);
            EXPECT_TRUE(rec(a).hits.empty());
        } else {
            EXPECT_NEAR(a->position().y, 0.0f, 0.02f);
            ASSERT_EQ(rec(a).hits.size(), 1u);
            EXPECT_EQ(rec(a).hits[0].node, p.ground);
        }
    }
}

TEST(CharacterMover, TouchingTheBallIsReportedByBothSidesOnce) {
    Pitch p;
    p.addGround();
    eng::Node* ball = p.ball({2, 0.27f, 0});
    eng::Node* a = p.person("a", {0, 0, 0});
    p.scene.finishBuilding();
    mover(a).ignoreCollision(p.ground);
    // Lets the ball settle before the player arrives.
    p.step(5);

    // Six moves ask for 3 m, but contact comes at 2 - 0.27 - 0.35 = 1.38, during the third. The
    // later ones press on against the ball, so the player may log several hits while the ball must
    // count one contact.
    for (int i = 0; i < 6; ++i) {
        mover(a).move({0.5f, 0, 0});
        p.step();
    }

    ASSERT_FALSE(rec(a).hits.empty());
    EXPECT_EQ(rec(a).hits[0].node, ball);
    EXPECT_LT(a->position().x, 2 - 0.27f - 0.35f + 0.001f);
    EXPECT_EQ(rec(ball).collisionsWith(a), 1);
}

TEST(BallBody, BouncesOffAStandingPlayerAndReportsHimOnce) {
    struct Shot {
        float speed, offset;  // offset: sideways from the player's axis
    };
    for (Shot s : {Shot{12, 0}, Shot{25, 0}, Shot{45, 0}, Shot{25, 0.4f}}) {
        SCOPED_TRACE(testing::Message() << s.speed << " m/s, offset " << s.offset);
        Pitch p;
        eng::Node* a = p.person("a", {0, 0, 0});
        eng::Node* ball = p.ball({s.offset, 1.2f, -3});  // out of the player's reach at first
        p.scene.finishBuilding();
        body(ball).setVelocity({0, 0, s.speed});
        // 0.8 s is ample for the slowest shot to cover the 3 m. The fastest goes 45 * 0.02 = 0.9 m
        // per step, more than the ball's width of 0.54, so checking for overlap only at the end of
        // a step could miss the player.
        for (int i = 0; i < 40; ++i) {
            p.step();
            Vec3 b = ball->position();
            float fromAxis = std::hypot(b.x, b.z);
            // Between these heights the player is treated as an upright cylinder, so the distance
            // from his axis is taken across only. Touching is 0.35 + 0.27 = 0.62, and 0.05 of
            // overlap is tolerated.
            if (b.y > 0.35f && b.y < 1.45f) {
                ASSERT_GT(fromAxis, 0.35f + 0.27f - 0.05f) << "step " << i;
            }
        }
        EXPECT_EQ(rec(ball).collisionsWith(a), 1);
        if (s.offset == 0) {
            EXPECT_LT(body(ball).velocity().z, 0) << "a full hit comes back";
        }
        EXPECT_EQ(a->position(), (Vec3{0, 0, 0})) << "the ball does not push a mover";
    }
}

TEST(CharacterMover, AStaticBoxStandsWhereItsNodeWasAtTheFirstStep) {
    // Content may place a static collider's node after adding it: the place that counts
    // is the one at the first step, and from then on the box costs nothing to keep.
    Pitch p;
    eng::Node* board = p.scene.createNode("board");
    board->tag = "ad";
    auto* c = board->add<eng::BoxCollider>();
    c->size = {0.1f, 1, 20};
    c->isStatic = true;
    eng::Node* a = p.person("a", {0, 0, 0});
    eng::Node* b = p.person("b", {0, 0, 5});
    p.scene.finishBuilding();
    // Set after finishBuilding on purpose: a box fixed any earlier would still stand at the
    // origin.
    board->localPosition = {1.05f, 0.5f, 0};
    p.step();

    mover(a).move({2, 0, 0});
    EXPECT_NEAR(a->position().x, 1.0f - 0.35f, 0.02f);
    ASSERT_EQ(rec(a).hits.size(), 1u);
    EXPECT_EQ(rec(a).hits[0].node, board);
    // Moved later, it is not followed: a static box promises to stay.
    board->setPosition({1.05f, 0.5f, 30});
    p.step();
    mover(b).move({2, 0, 0});
    // The board's node now spans z = 20 to 40, far from b at z = 5, yet b is stopped by the box
    // left at the old place.
    EXPECT_NEAR(b->position().x, 1.0f - 0.35f, 0.02f);
}

TEST(CharacterMover, TeleportMovesTheCapsuleWithoutASweep) {
    Pitch p;
    eng::Node* a = p.person("a", {0, 0, 0});
    eng::Node* b = p.person("b", {5, 0, 0});
    p.scene.finishBuilding();

    a->setPosition({10, 0, 0});  // straight past b
    // No step runs in between, so the move itself must already see a's capsule at x = 10. The full
    // 6 m would end at 11; b stops two radii short of a, at 9.3.
    mover(b).move({6, 0, 0});    // into a's new place

    EXPECT_TRUE(rec(a).hits.empty());
    ASSERT_EQ(rec(b).hits.size(), 1u);
    EXPECT_EQ(rec(b).hits[0].node, a);
    EXPECT_NEAR(b->position().x, 10 - 0.7f, 0.02f);
}

TEST(BallBody, RestsOnTheGroundAtItsRadius) {
    Pitch p;
    p.addGround();
    eng::Node* ball = p.ball({0, 1, 0});
    p.scene.finishBuilding();
    p.step(100);
    int bounces = rec(ball).collisionsWith(p.ground);
    EXPECT_GE(bounces, 2);  // lively: a 1 m drop bounces
    // One more second at rest: a contact that flickered on and off would raise the count taken
    // above.
    p.step(50);
    EXPECT_NEAR(ball->position().y, 0.27f, 0.005f);
    EXPECT_LT(body(ball).velocity().length(), 0.01f);
    EXPECT_EQ(rec(ball).collisionsWith(p.ground), bounces) << "resting contact is one contact";
}

TEST(BallBody, ForcesActForOneStep) {
    struct Case {
        std::vector<Vec3> forces;
        bool kinematic;
        Vec3 expected;
    };
    // Speed gained per unit of force in one step, time over mass: 500 gives about 22.2 m/s. Forces
    // added before the same step sum up, so 300 and 200 along x give the same.
    const float k = 0.02f / 0.45f;
    for (const Case& c : {Case{{{500, 0, 0}}, false, {500 * k, 0, 0}},
                          Case{{{300, 0, 0}, {200, 0, 400}}, false, {500 * k, 0, 400 * k}},
                          Case{{{500, 0, 0}}, true, {}}}) {
        Pitch p;
        p.addGround();
        eng::Node* ball = p.ball({0, 0.27f, 0});
        p.scene.finishBuilding();
        p.step(20);
        body(ball).setKinematic(c.kinematic);
        for (Vec3 f : c.forces) body(ball).addForce(f);
        p.step();
        // Released before reading, to show that a force given to a kinematic ball is dropped and
        // not saved for later.
        body(ball).setKinematic(false);
        Vec3 v = body(ball).velocity();
        EXPECT_NEAR(v.x, c.expected.x, 0.3f);
        EXPECT_NEAR(v.z, c.expected.z, 0.3f);
        EXPECT_NEAR(v.y, 0, 0.2f);
        p.step();  // the force is spent
        // A force still acting would add another 22 m/s here, far outside the tolerance.
        EXPECT_NEAR(body(ball).velocity().x, v.x, 0.2f);
    }
}

TEST(BallBody, TeleportKeepsTheVelocityAndKinematicReadsZero) {
    Pitch p;
    eng::Node* ball = p.ball({0, 5, 0});
    p.scene.finishBuilding();
    body(ball).setVelocity({10, 0, 0});
    ball->setPosition({50, 5, 50});
    p.step();
    // The jump to 50 plus one step at 10 m/s: 50 + 10 * 0.02 = 50.2.
    EXPECT_NEAR(ball->position().x, 50.2f, 0.01f);
    EXPECT_NEAR(ball->position().z, 50, 0.01f);
    EXPECT_NEAR(body(ball).velocity().x, 10, 0.05f);

    body(ball).setKinematic(true);
    body(ball).setVelocity({3, 3, 3});
    ball->setPosition({0, 1, 0});
    // Neither gravity nor the velocity just set may move a kinematic ball, so the position is
    // compared exactly.
    p.step(3);
    EXPECT_EQ(body(ball).velocity(), Vec3{});
    EXPECT_EQ(ball->position(), (Vec3{0, 1, 0}));

    body(ball).setKinematic(false);
    // The velocity set while kinematic must not come back on release.
    EXPECT_EQ(body(ball).velocity(), Vec3{});
}

TEST(BallBody, FastShotsNeverPassThroughAPost) {
    struct Shot {
        float speed, offset, degrees;  // offset: where the line passes the post's axis
    };
    const Vec3 half{0.06f, 1.22f, 0.06f};
    // The offsets stay below 0.27 + 0.06 = 0.33, the ball's radius plus half the post's width, so
    // each line really meets the post.
    for (Shot s : {Shot{45, 0, 0}, Shot{45, 0.15f, 0}, Shot{45, -0.25f, 0}, Shot{45, 0, 35},
                   Shot{45, 0.2f, -60}, Shot{30, 0.1f, 20}, Shot{55, 0, 10}}) {
        SCOPED_TRACE(testing::Message() << s.speed << " m/s, offset " << s.offset << ", " << s.degrees << " deg");
        Pitch p;
        eng::Node* post = p.box("post", "poteau", {0, 1.22f, 0}, half * 2.0f);
        float a = s.degrees * eng::kDeg2Rad;
        Vec3 dir{std::sin(a), 0, std::cos(a)};
        // The level direction at right angles to the shot, so the offset shifts the line sideways
        // without turning it.
        Vec3 side{dir.z, 0, -dir.x};
        Vec3 aim = Vec3{0, 1.2f, 0} + side * s.offset;
        eng::Node* ball = p.ball(aim - dir * 4.0f);
        p.scene.finishBuilding();
        body(ball).setVelocity(dir * s.speed);

        Vec3 prev = ball->position();
        Vec3 centre = post->position();
        for (int i = 0; i < 15; ++i) {
            p.step();
            Vec3 now = ball->position();
            // Measures the whole stretch travelled in the step, not just its end, since a ball
            // could jump the thin post between two positions. The function takes a box centred on
            // the origin, hence the subtraction of the centre.
            float d2 = eng::sqrDistanceSegmentBox(prev - centre, now - centre, half);
            // 0.24 is the radius of 0.27 less 0.03 of tolerated overlap. Both sides stay squared,
            // which spares the root.
            ASSERT_GE(d2, 0.24f * 0.24f) << "step " << i;
            prev = now;
        }
        EXPECT_EQ(rec(ball).collisionsWith(post), 1);
        if (s.offset == 0) {
            EXPECT_LT(dot(body(ball).velocity(), dir), -0.3f * s.speed) << "a full hit bounces back";
        }
    }
}

TEST(Trigger, EntryAndExitFireOnceEach) {
    Pitch p;
    eng::Node* goal = p.scene.createNode("goal");
    auto* volume = goal->add<eng::BoxCollider>();
    volume->isTrigger = true;
    volume->size = {2, 2, 2};
    goal->add<Recorder>();
    eng::Node* ball = p.ball({5, 1, 0});
    eng::Node* a = p.person("a", {-5, 0, 0});
    p.scene.finishBuilding();
    // Kinematic, so the ball hangs where it is put and only the teleports carry it in and out.
    body(ball).setKinematic(true);
    std::vector<std::string>& log = rec(goal).triggers;

    ball->setPosition({0, 1, 0});  // teleported in
    p.step(3);
    EXPECT_EQ(log, (std::vector<std::string>{"enter ball"}));
    ball->setPosition({5, 1, 0});  // and out
    p.step(3);
    EXPECT_EQ(log, (std::vector<std::string>{"enter ball", "exit ball"}));

    log.clear();
    for (int i = 0; i < 10; ++i) {
        mover(a).move({0.5f, 0, 0});
        p.step();
    }
    EXPECT_EQ(log, (std::vector<std::string>{"enter a"}));
    // The player now stands at x = 0, inside the volume. Switching his mover off, or destroying
    // him, must count as leaving, and switching it on again as entering, though he never walks
    // out. Each change is followed by steps because the step delivers the report.
    mover(a).enabled = false;
    p.step(2);
    mover(a).enabled = true;
    p.step(2);
    p.scene.destroy(a);
    p.step(2);
    EXPECT_EQ(log, (std::vector<std::string>{"enter a", "exit a", "enter a", "exit a"}));
}

TEST(Trigger, FollowsAPlayerAndReportsToHimButNotHimself) {
    Pitch p;
    eng::Node* a = p.person("a", {0, 0, 0});
    // The zone hangs under a and moves with him. It has no Recorder of its own: its reports are
    // expected in the log of a, its parent.
    eng::Node* sense = p.scene.createNode("sense", a);
    auto* zone = sense->add<eng::SphereCollider>();
    zone->isTrigger = true;
    zone->radius = 2.5f;
    eng::Node* b = p.person("b", {0, 0, 4});
    p.scene.finishBuilding();

    p.step();
    // His own capsule lies inside the zone from the start and must not be reported.
    EXPECT_TRUE(rec(a).triggers.empty());
    mover(a).move({0, 0, 1.5f});  // b's capsule is now within 2.85
    p.step();
    // The distance to b goes from 4 to 2.5, inside the reach of 2.5 + 0.35 = 2.85, and then back
    // out to 3.5.
    mover(a).move({0, 0, -1});
    p.step();
    EXPECT_EQ(rec(a).triggers, (std::vector<std::string>{"enter b", "exit b"}));
    EXPECT_TRUE(rec(b).triggers.empty());
}

TEST(PhysicsScene, TemplatesGetNoBodiesAndCopiesGetTheirOwn) {
    Pitch p;
    eng::Node* wall = p.scene.createTemplate("wall");
    wall->localPosition = {1.5f, 1, 0};
    wall->add<eng::BoxCollider>()->size = {0.2f, 2, 4};
    eng::Node* a = p.person("a", {0, 0, 0});
    p.scene.finishBuilding();

    // The template's box would stand across this path, so covering the full 3 m shows that it has
    // no body.
    mover(a).move({3, 0, 0});
    EXPECT_FLOAT_EQ(a->position().x, 3);

    eng::Node* copy = p.scene.instantiate(*wall, {1.5f, 1, 0}, {});
    a->setPosition({0, 0, 0});
    mover(a).move({3, 0, 0});
    // The copy's near face is at 1.5 - 0.1 = 1.4. No step ran since it was made, so its body must
    // exist for the very next move.
    EXPECT_NEAR(a->position().x, 1.4f - 0.35f, 0.02f);
    ASSERT_EQ(rec(a).hits.size(), 1u);
    EXPECT_EQ(rec(a).hits[0].node, copy);

    p.scene.destroy(copy);
    a->setPosition({0, 0, 0});
    // Likewise the body must be gone as soon as the copy is destroyed, without a step in between.
    mover(a).move({3, 0, 0});
    EXPECT_FLOAT_EQ(a->position().x, 3);
}

TEST(TriggerVolume, SegmentToBoxDistanceIsExact) {
    struct Case {
        Vec3 a, b;
        float distance;
    };
    const Vec3 half{1, 1, 1};
    for (const Case& c : {Case{{-3, 0, 0}, {3, 0, 0}, 0},            // straight through
                          Case{{-3, 2, 0}, {3, 2, 0}, 1},            // along a face
                          Case{{2, 2, 0}, {4, 4, 0}, std::sqrt(2.0f)},  // nearest at an end, off an edge
                          Case{{2, 3, 0}, {3, 2, 0}, 1.5f * std::sqrt(2.0f)},  // nearest inside the segment
                          Case{{3, -3, 0.5f}, {-3, 3, 0.5f}, 0},     // across an edge region
                          Case{{0.5f, 0.5f, 0.5f}, {0.5f, 0.5f, 0.5f}, 0}}) {
        EXPECT_NEAR(std::sqrt(eng::sqrDistanceSegmentBox(c.a, c.b, half)), c.distance, 1e-4f)
            << c.a.x << "," << c.a.y << "," << c.a.z << " -> " << c.b.x << "," << c.b.y << "," << c.b.z;
    }
}
