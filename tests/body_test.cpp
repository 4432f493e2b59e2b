// A person's body and the ball's own bookkeeping, driven on real players of a headless
// match scene: the moving step, animation requests, heading, the run, the walk back, the
// walk off, and the ball's hand-over, fallen-ball reset and hidden park.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <set>
#include <string>

#include "engine/anim/animator.h"
#include "engine/core/app.h"
#include "engine/core/clock.h"
#include "engine/core/prefs.h"
#include "engine/core/random.h"
#include "engine/physics/ball_body.h"
#include "engine/platform/headless/headless_backend.h"
#include "engine/render/components.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "game/laws/ball.h"
#include "game/league/saved_progress.h"
#include "game/match/game_manager.h"
#include "game/match/match_start.h"
#include "game/players/bplayer.h"
#include "game/screens/team_selection.h"

namespace {

// Checks player movement, animation, run, return and exit, plus ball contact and recovery, by
// calling single operations on a loaded headless match. A test normally resets a player with
// inert(), sets the fields that the operation reads, calls it once or in a counted loop, and
// compares node positions, animator state and the player's own fields. Ball, GameManager and
// TeamSelection keep their state in statics, so a value set by one case reaches the next unless it
// is set again. The fixture must load the scene before a player or the ball is touched, and the
// references it hands out last no longer than that scene.
constexpr float kPi = std::numbers::pi_v<float>;
// Absolute slack for positions and displacements. Direction components, which go through a
// rotation and a division, are compared with the wider 1e-3.
constexpr float kTol = 1e-4f;

// Narrowed to float because it is compared with the players' own float timestamps, such as at and
// tturning.
float now() { return static_cast<float>(eng::time::now()); }

// Length on the ground plane, with y ignored. The tests divide by it to compare directions, so
// such a vector must not be vertical or zero.
float horizontalLength(eng::Vec3 v) { return std::hypot(v.x, v.z); }

// The walk-on of a seeded friendly. Each test takes one outfield player out of his step
// loop (phaseWait: the owner only ends turns) and drives the operations on him directly.
class BodyScene : public ::testing::Test {
protected:
    // Declared before app because members are built in this order and destroyed in reverse: app
    // takes a reference to the backend and must not outlive it.
    eng::HeadlessBackend backend;
    eng::App app{backend};

    // The order matters: preferences are opened in memory before kFirstStart is written to them,
    // and the generator is seeded before the match is prepared and loaded, so random draws repeat
    // from run to run. The scene load is requested and then applied explicitly, ahead of the first
    // frame.
    void SetUp() override {
        eng::prefs().openInMemory();
        eng::rng().seed(7);
        prepareMatch(0, 1, 0);
        GameManager::configuration = GameManager::oppoconfiguration = 1;
        write(kFirstStart, 1);
        eng::loadScene("stadium1");
        eng::applyPendingLoad();
        frames(1);  // every set-up before the first frame has run
    }
    // The speed factors are statics that some cases leave at values such as 1.3, so they go back
    // to 1 here. The scene is unloaded while app and backend are still alive, since the fixture's
    // members are destroyed after this returns.
    void TearDown() override {
        TeamSelection::t1speed = TeamSelection::t2speed = 1;
        if (eng::clock().paused()) eng::App::setPaused(false);
        eng::unloadAll();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) app.frame();
    }
    // Indexes the live team array without a check, so it is valid only once SetUp has loaded the
    // scene. Index 0 is the keeper in the ball tests below.
    static BPlayer& p1(int n) { return *GameManager::team1Players[n]; }
    static BPlayer& p2(int n) { return *GameManager::team2Players[n]; }
    static eng::Node& ballNode() { return *GameManager::instance->ball; }
    static Ball& ball() { return *ballNode().get<Ball>(); }

    // Moves the node and the player's own x and z together. Setting just one of them would let
    // distance and heading calculations disagree with where the body stands.
    static void place(BPlayer& p, float x, float z) {
        p.node->setPosition({x, 0, z});
        p.x = x;
        p.z = z;
    }
    // Keeps the animator and the oa record in agreement. Cases that call animator->play or
    // crossFade directly do so to make the two differ, or set oa themselves.
    static void playAnim(BPlayer& p, const std::string& name) {
        p.animator->play(name);
        p.oa = name;
    }
    // Alone at (15, -20), away from the ball and the walk-on lanes, running along +z.
    static BPlayer& inert(BPlayer& p) {
        // Only the fields listed here are reset. Others, such as isField, engage, nsame and
        // naction, carry over from an earlier case on the same player, so a test that depends on
        // them sets them after this call.
        p.phase = BPlayer::phaseWait;
        p.action = 0;
        p.speed = 0.15f;
        p.kspeed = 1;
        p.canmove = true;
        // A turn flag left over from the previous case would hold the player or swallow the
        // animation request that follows.
        p.turning = p.didturning = p.willTurn = p.shallTurn = false;
        // Heading is measured from +z towards +x: the sine gives x and the cosine gives z, so 0
        // faces along +z.
        p.setHeading(0);
        place(p, 15, -20);
        playAnim(p, "run");
        return p;
    }
    // Sets position and stops the body, but leaves the static Ball::x and Ball::z alone. Tests
    // that depend on those values write them separately.
    static void placeBall(float x, float z) {
        ballNode().setPosition({x, Ball::restHeight, z});
        if (auto* b = ballNode().get<eng::BallBody>()) b->setVelocity({});
    }
};

// ---- The moving step ----

TEST_F(BodyScene, MovingStepScalesFreezesAndSwitchesAnimations) {
    const eng::Vec3 v{0.09f, 0, 0.12f};  // length 0.15
    struct Case {
        const char* name;
        bool team2;
        std::function<void(BPlayer&)> setup;
        float factor;      // of v actually travelled
        const char* anim;  // current state after the call
        bool turningAfter;
    };
    // Each setup runs after inert(), so it states only what differs from a plain run at speed
    // 0.15. The factor applies to the whole vector: 0.7 turns the 0.15 step into 0.105 without
    // changing its direction.
    const Case cases[] = {
        {"plain run", false, [](BPlayer&) {}, 1, "run", false},
        {"half turn starts: this call still moves", false,
         [](BPlayer& p) {
             p.action = BPlayer::actionControl;
             p.willTurn = true;
         },
         0.7f, "l180", true},
        {"half turn playing: frozen", false,
         [](BPlayer& p) {
             // Animator, oa and turning are set together to imitate a half turn that is already
             // playing. The case above sets only willTurn and lets CMove start it, which is why
             // that one still travels.
             p.action = BPlayer::actionControl;
             p.willTurn = true;
             p.animator->crossFade("l180", 0.05f);
             p.oa = "l180";
             p.turning = true;
         },
         0, "l180", true},
        {"side-step playing", false,
         [](BPlayer& p) {
             p.animator->crossFade("l90", 0.05f);
             p.oa = "l90";
             p.turning = true;
         },
         0.7f, "l90", true},
        {"speed 0 stops a run", false, [](BPlayer& p) { p.speed = 0; }, 0, "still", false},
        {"speed 0 stops a walk", false,
         [](BPlayer& p) {
             p.speed = 0;
             playAnim(p, "walk");
         },
         0, "still", false},
        {"speed 0 leaves a tackle alone", false,
         [](BPlayer& p) {
             p.speed = 0;
             // Played behind the record's back: oa still says "run" from inert(). The stop at
             // speed 0 must go by the state actually playing, or it would cut the tackle short.
             p.animator->play("tacle");
         },
         0, "tacle", false},
        {"canmove false keeps the run in place", false, [](BPlayer& p) { p.canmove = false; }, 0, "run", false},
        {"team 1 speed factor", false, [](BPlayer&) { TeamSelection::t1speed = 1.25f; }, 1.25f, "run", false},
        {"team 2 has its own factor", true,
         [](BPlayer&) {
             // Team 1's factor is set as a decoy. A player of team 2 who picked it up would travel
             // 1.3 times the step instead of 0.8.
             TeamSelection::t1speed = 1.3f;
             TeamSelection::t2speed = 0.8f;
         },
         0.8f, "run", false},
        {"personal speed", false, [](BPlayer& p) { p.kspeed = 0.5f; }, 0.5f, "run", false},
        {"team factor and half turn multiply", false,
         [](BPlayer& p) {
             // 1.2 times the 0.7 of a starting half turn gives 0.84, so the step of 0.15 becomes
             // 0.126.
             TeamSelection::t1speed = 1.2f;
             p.action = BPlayer::actionControl;
             p.willTurn = true;
         },
         0.84f, "l180", true},
        {"standing starts walking", false,
         [](BPlayer& p) {
             // Speed selects the gait here, not the distance: at 0.05 he walks, yet the full
             // vector passed to CMove is travelled.
             p.speed = 0.05f;
             playAnim(p, "still");
         },
         1, "walk", false},
        {"standing starts running", false, [](BPlayer& p) { playAnim(p, "still"); }, 1, "run", false},
        {"after a turn the run comes back", false,
         [](BPlayer& p) {
             // With didturning set, the next move replaces the finished turn clip with a gait
             // chosen by speed, and clears the flag.
             p.didturning = true;
             p.animator->play("l45");
         },
         1, "run", false},
        {"after a turn a slow player walks", false,
         [](BPlayer& p) {
             p.speed = 0.05f;
             p.didturning = true;
             p.animator->play("l45");
         },
         1, "walk", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Reset in each round because the setups write these statics and inert() does not touch
        // them.
        TeamSelection::t1speed = TeamSelection::t2speed = 1;
        BPlayer& p = inert(c.team2 ? p2(5) : p1(5));
        c.setup(p);
        eng::Vec3 before = p.node->position();
        p.CMove(v);
        eng::Vec3 d = p.node->position() - before;
        EXPECT_NEAR(d.x, v.x * c.factor, kTol);
        EXPECT_NEAR(d.y, 0, kTol);
        EXPECT_NEAR(d.z, v.z * c.factor, kTol);
        EXPECT_EQ(p.animator->currentName(), c.anim);
        EXPECT_EQ(p.turning, c.turningAfter);
        EXPECT_FALSE(p.didturning);
        // Facing is compared only when he really moved and no turn clip is in charge of the body.
        if (c.factor > 0 && !p.turning) {
            // Faces along the displacement.
            eng::Vec3 f = p.node->forward();
            // The step's own direction: 0.09 / 0.15 = 0.6 and 0.12 / 0.15 = 0.8.
            EXPECT_NEAR(f.x / horizontalLength(f), 0.6f, 1e-3f);
            EXPECT_NEAR(f.z / horizontalLength(f), 0.8f, 1e-3f);
        }
        place(p, 15, -20);
        p.turning = false;
        p.oa = "";
    }
}

// CMove starts the turn and stores the heading in troty and the deadline in tturning. The owner's
// loop, driven by frames(), ends it after the deadline, restores the stored heading and sets
// didturning for the next move to consume.
TEST_F(BodyScene, HalfTurnHoldsThePlayerUntilTheOwnerEndsIt) {
    BPlayer& p = inert(p1(5));
    const eng::Vec3 v{0, 0, 0.15f};
    p.setHeading(1.0f);
    p.action = BPlayer::actionControl;
    p.willTurn = true;
    const float started = now();
    p.CMove(v);
    EXPECT_EQ(p.oa, "l180");
    EXPECT_TRUE(p.turning);
    EXPECT_FALSE(p.shallTurn);
    EXPECT_NEAR(p.tturning, started + 0.25f, 1e-4f);
    EXPECT_FLOAT_EQ(p.troty, 1.0f);
    EXPECT_TRUE(p.animator->isBlending());  // a direct cross-fade, not a switch

    const eng::Vec3 held = p.node->position();
    int steps = 0;
    // The step limit makes a turn that does not end fail at the assertion below instead of hanging
    // the run.
    while (p.turning && steps < 200) {
        frames(1);
        // The frame may just have ended the turn. Going on would write 2.0 over the restored
        // heading and start a new move before the checks.
        if (!p.turning) break;
        p.roty = 2.0f;  // the dribble turns meanwhile; the half turn restores its own heading
        p.CMove(v);
        p.ACrossFade("run", p.tt);  // ignored: the turn must finish
        EXPECT_EQ(p.animator->currentName(), "l180");
        eng::Vec3 q = p.node->position();
        EXPECT_NEAR(q.x, held.x, kTol);
        EXPECT_NEAR(q.z, held.z, kTol);
        ++steps;
    }
    ASSERT_FALSE(p.turning) << "the owner never ended the half turn";
    EXPECT_GT(now(), started + 0.25f);
    EXPECT_TRUE(p.didturning);
    EXPECT_TRUE(p.canmove);
    // The value from before the turn, not the 2.0 written in each round of the loop.
    EXPECT_FLOAT_EQ(p.roty, 1.0f);
    EXPECT_EQ(p.action, BPlayer::actionRun);

    // The first move after the turn runs again at full displacement.
    p.willTurn = false;
    // This first move uses up didturning. If the flag stayed set, a later move would replace
    // whatever is playing with a run.
    eng::Vec3 before = p.node->position();
    p.CMove(v);
    EXPECT_NEAR(p.node->position().z - before.z, 0.15f, kTol);
    EXPECT_EQ(p.animator->currentName(), "run");
    EXPECT_FALSE(p.didturning);

    // A tackle played directly afterwards keeps its slide animation.
    p.animator->play("tacle");
    // didturning is already cleared, so neither of the two moves puts the run back over the
    // tackle.
    p.CMove(v);
    p.CMove(v);
    EXPECT_EQ(p.animator->currentName(), "tacle");
}

// Each negative case breaks a single condition: distance, holder, outfield role or running gait.
// The distance is squared, so 0.8 m gives 0.64 and passes, while 1.3 m gives 1.69 and does not.
TEST_F(BodyScene, SideStepTurnNeedsTheBallCloseAtTheFeetOfItsHolder) {
    struct Case {
        const char* name;
        float ballDx;  // ball offset along x from the player
        bool holder, field, running;
        bool turns;
    };
    const Case cases[] = {
        {"holder, ball 0.8 m, running", 0.8f, true, true, true, true},
        {"ball 1.3 m away (d2 1.69)", 1.3f, true, true, true, false},
        {"not the holder", 0.8f, false, true, true, false},
        {"not an outfield player", 0.8f, true, false, true, false},
        {"walking", 0.8f, true, true, false, false},
    };
    const std::set<std::string> sideSteps{"l90", "l45", "r90", "r45"};
    const eng::Vec3 v{0, 0, 0.15f};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BPlayer& p = inert(p1(5));
        p.isField = c.field;
        if (!c.running) playAnim(p, "walk");
        // A key that is certain to differ from his own stands for another holder.
        Ball::holded = c.holder ? p.key() : p.key() + 1;
        float travelled = 0;
        // The turn need not start on the first call, so a positive case gets up to 600 attempts. A
        // negative case has to get through all 600 without turning.
        for (int i = 0; i < 600 && !p.turning; ++i) {
            // Player and ball are put back before each attempt. Otherwise he would run 0.15
            // further along +z each time and the ball distance under test would be lost.
            place(p, 15, -20);
            placeBall(15 + c.ballDx, -20);
            p.shallTurn = true;
            p.CMove(v);
            // Distance of the latest call alone, as he starts each attempt at z = -20. When the
            // loop ends on a turn this is the step that started it, shortened to 0.7 * 0.15 =
            // 0.105.
            travelled = p.node->position().z + 20;
        }
        EXPECT_EQ(p.turning, c.turns);
        if (!c.turns) continue;
        EXPECT_TRUE(sideSteps.count(p.oa)) << p.oa;
        EXPECT_EQ(p.animator->currentName(), p.oa);
        EXPECT_FALSE(p.shallTurn);
        EXPECT_FALSE(p.didturning);
        EXPECT_NEAR(travelled, 0.7f * 0.15f, kTol);
        const std::string turn = p.oa;
        // A gait request during the side-step must change neither the animator nor the record.
        p.ACrossFade("run", p.tt);
        EXPECT_EQ(p.animator->currentName(), turn);
        EXPECT_EQ(p.oa, turn);
    }
    Ball::holded = 0;
    placeBall(0, 0);
}

// ---- Animation requests ----

TEST_F(BodyScene, AnimationRequestIsIgnoredWhileTurning) {
    BPlayer& p = inert(p1(5));
    p.animator->crossFade("r45", 0.05f);
    p.oa = "r45";
    p.turning = true;
    // A marker that an accepted request would overwrite with a time 0.2 s ahead of now, so finding
    // -1 afterwards shows that the request returned early.
    p.at = -1;
    p.ACrossFade("still", p.tt);
    EXPECT_EQ(p.animator->currentName(), "r45");
    EXPECT_EQ(p.oa, "r45");
    EXPECT_FLOAT_EQ(p.at, -1);
}

TEST_F(BodyScene, RepeatedAnimationRequestOnlyMovesAt) {
    for (const char* state : {"run", "still"}) {
        SCOPED_TRACE(state);
        BPlayer& p = inert(p1(5));
        p.ACrossFade(state, p.tt);
        // Lets the clip advance, so that a restart would show as a drop back to 0. The assertion
        // on t0 guards this: at 0 the comparison below would prove nothing.
        frames(12);
        const float t0 = p.animator->normalizedTime();
        ASSERT_GT(t0, 0);
        p.ACrossFade(state, p.tt);
        EXPECT_NEAR(p.at, now() + 0.2f, 1e-4f);
        EXPECT_EQ(p.animator->currentName(), state);
        EXPECT_FLOAT_EQ(p.animator->normalizedTime(), t0);  // not restarted
        EXPECT_EQ(p.oa, state);
    }
    // The record alone is not enough: a state played directly is replaced.
    BPlayer& p = inert(p1(5));
    // inert() left oa at "run", so record and request agree while the animator plays something
    // else. The request must look at both.
    p.animator->play("tacle");
    p.ACrossFade("run", p.tt);
    EXPECT_EQ(p.animator->currentName(), "run");
}

TEST_F(BodyScene, WalkAndRunSwitchAtOnceOtherStatesBlend) {
    struct Case {
        const char* from;
        const char* to;
        bool blends;
    };
    const Case cases[] = {
        {"still", "run", false}, {"run", "walk", false}, {"walk", "run", false},
        {"run", "still", true},  {"walk", "fall", true}, {"run", "shoot", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.from) + " -> " + c.to);
        BPlayer& p = inert(p1(5));
        playAnim(p, c.from);
        // Moves the old state past its beginning, so the normalized time of 0 checked below
        // belongs to the newly started state.
        frames(3);
        p.ACrossFade(c.to, 0.5f);  // the caller's time never changes the blend
        EXPECT_EQ(p.animator->currentName(), c.to);
        EXPECT_EQ(p.oa, c.to);
        EXPECT_EQ(p.animator->isBlending(), c.blends);
        EXPECT_FLOAT_EQ(p.animator->normalizedTime(), 0);
        EXPECT_NEAR(p.at, now() + 0.2f, 1e-4f);
    }
}

// ---- Heading ----

TEST_F(BodyScene, HeadingSmoothingTakesTheShortWayAcrossTheSeam) {
    struct Case {
        float roty, jroty, expected;
    };
    // A step keeps 0.7 of the old heading and adds 0.3 of the target, after shifting the target by
    // 2 pi when that is the shorter way. From 3.0 towards -3.0 the target becomes 3.2832 and the
    // result 3.085. From 3.1 towards -2.5 the sum is 3.305, beyond pi, so 2 pi is taken off and
    // -2.978 remains.
    const Case cases[] = {
        {3.0f, -3.0f, 0.3f * (-3.0f + 2 * kPi) + 0.7f * 3.0f},   // towards pi, still below it
        {-3.0f, 3.0f, 0.3f * (3.0f - 2 * kPi) + 0.7f * -3.0f},   // the mirror image
        {3.1f, -2.5f, 0.3f * (-2.5f + 2 * kPi) + 0.7f * 3.1f - 2 * kPi},  // crosses pi: wrapped
        {0.5f, -0.5f, 0.2f},                                      // no seam: straight through 0
        {1.0f, 1.0f, 1.0f},
    };
    BPlayer& p = inert(p1(5));
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.roty) + " towards " + std::to_string(c.jroty));
        p.roty = c.roty;
        p.jroty = c.jroty;
        p.smoothHeading();
        EXPECT_NEAR(p.roty, c.expected, 1e-4f);
        EXPECT_LE(std::abs(p.roty), kPi + 1e-6f);
        // The cached sine and cosine must be refreshed with the heading, after the wrap, or
        // movement would follow a stale direction.
        EXPECT_NEAR(p.sroty, std::sin(p.roty), 1e-5f);
        EXPECT_NEAR(p.croty, std::cos(p.roty), 1e-5f);
    }

    // Followed step by step, 3.0 reaches -3.0 through pi and never nears 0.
    p.roty = 3.0f;
    // The gap starts at about 0.283 and shrinks to 0.7 of itself in each step, so 40 steps leave
    // far less than the tolerance checked afterwards.
    for (int i = 0; i < 40; ++i) {
        p.jroty = -3.0f;
        p.smoothHeading();
        EXPECT_GT(std::abs(p.roty), 2.99f) << "step " << i;
    }
    EXPECT_NEAR(p.roty, -3.0f, 1e-3f);
}

// ---- The computer's run ----

TEST_F(BodyScene, RunWalksOrStandsBySpeed) {
    struct Case {
        float speed;
        const char* anim;
        bool moves;
    };
    // The values sit on the gait limits: 0.1 still walks, 0.021 walks, and 0.02 already stands and
    // covers no ground.
    const Case cases[] = {
        {0.15f, "run", true}, {0.1f, "walk", true}, {0.05f, "walk", true},
        {0.021f, "walk", true}, {0.02f, "still", false}, {0.0f, "still", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.speed);
        BPlayer& p = inert(p1(5));
        // Names another player as the closest, so that player 5 is not sent to the ball.
        GameManager::closer[0] = 9;
        p.nsame = 200;  // keep the present plan
        p.setHeading(0.6f);
        // With the wanted heading equal to the present one, smoothing changes nothing and the step
        // direction is known exactly.
        p.jroty = 0.6f;
        p.speed = c.speed;
        // Turns the body away first. Without this the facing check could pass even if run() left
        // the body alone.
        p.node->lookAt(p.node->position() + eng::Vec3{-1, 0, 0});
        eng::Vec3 before = p.node->position();
        p.run();
        EXPECT_EQ(p.nsame, 199);
        EXPECT_EQ(p.animator->currentName(), c.anim);
        eng::Vec3 d = p.node->position() - before;
        EXPECT_NEAR(horizontalLength(d), c.moves ? c.speed : 0, kTol);
        // Either way the body faces the heading.
        eng::Vec3 f = p.node->forward();
        EXPECT_NEAR(f.x / horizontalLength(f), std::sin(0.6f), 1e-3f);
        EXPECT_NEAR(f.z / horizontalLength(f), std::cos(0.6f), 1e-3f);
    }
}

TEST_F(BodyScene, RunSendsTheClosestPlayerToTheBall) {
    BPlayer& p = inert(p1(5));
    placeBall(3, 6);
    Ball::x = Ball::x1 = 3;  // a still ball: no lead to aim at
    Ball::z = Ball::z1 = 6;
    GameManager::closer[0] = p.number;
    // From (15, -20) to (3, 6) the offset is -12 in x and 26 in z, a heading of about -0.43.
    const float toBall = std::atan2(3.f - 15, 6.f + 20);
    p.setHeading(toBall);
    // A count of 0 makes run() draw a new plan, which then holds for 100 to 129 steps. A positive
    // count would keep the old target.
    p.nsame = 0;
    eng::Vec3 before = p.node->position();
    p.run();
    EXPECT_GE(p.nsame, 100);
    EXPECT_LE(p.nsame, 129);
    EXPECT_NEAR(p.jroty, toBall, 1e-4f);
    EXPECT_FLOAT_EQ(p.speed, 0.14f);
    EXPECT_EQ(p.animator->currentName(), "run");
    EXPECT_NEAR(horizontalLength(p.node->position() - before), 0.14f, kTol);
    placeBall(0, 0);
}

// The players tested fall into three lines, 1 to 5, 6 to 8 and 9 to 10, each with its own weights
// l and m for attack and defence. The wanted heading is compared, since the target point itself is
// not read.
TEST_F(BodyScene, RunTargetsFollowTheLineAndWhetherTheSideAttacks) {
    struct Line {
        int number;
        float la, ma, ld, md;  // l and m attacking, then defending
    };
    const Line lines[] = {
        {1, 0.2f, 0.8f, 0.4f, 0.6f},  {5, 0.2f, 0.8f, 0.4f, 0.6f},      {6, 0.35f, 0.7f, 0.3f, 0.75f},
        {8, 0.35f, 0.7f, 0.3f, 0.75f}, {9, 0.45f, 0.6f, 0.15f, 0.875f}, {10, 0.45f, 0.6f, 0.15f, 0.875f},
    };
    placeBall(3, 6);
    for (const Line& line : lines)
        for (bool attacking : {true, false}) {
            SCOPED_TRACE(std::to_string(line.number) + (attacking ? " attacking" : " defending"));
            BPlayer& p = inert(p1(line.number));
            place(p, 20, -10);  // d2 545: far from the ball
            // Must be someone other than the player under test, or he would head for the ball
            // instead of his place in the line.
            GameManager::closer[0] = line.number == 1 ? 2 : 1;
            GameManager::attackteam = attacking ? 0 : 1;
            p.acage[0] = 40;
            p.dcage[0] = -30;
            p.orix = 12;
            p.oriy = 10;
            const float l = attacking ? line.la : line.ld, m = attacking ? line.ma : line.md;
            const float c = attacking ? 40.f : -30.f;
            // The target z mixes the ball's z with the player's zone. For number 5 attacking: 0.2
            // * 40 + 0.8 * 10 = 16, times 0.9 is 14.4, plus 0.15 * 6 gives 15.3. The target x is
            // orix, so the heading is atan2(-8, 25.3), about -0.31.
            const float tz = 0.15f * 6 + 0.9f * (l * c + m * 10);
            const float expected = std::atan2(12.f - 20, tz + 10);
            // Starting on the expected heading lets roty be checked as well: smoothing towards the
            // same angle leaves it in place.
            p.setHeading(expected);
            p.nsame = 0;
            p.run();
            EXPECT_NEAR(p.jroty, expected, 1e-4f);
            EXPECT_NEAR(p.roty, expected, 1e-4f);
        }
    // Within 3 m the target is the ball itself.
    BPlayer& p = inert(p1(5));
    place(p, 5, 7);  // d2 5
    GameManager::closer[0] = 9;
    p.nsame = 0;
    p.run();
    // Only jroty is compared: inert() set the heading to 0, and a single smoothing step does not
    // bring roty all the way to the target.
    EXPECT_NEAR(p.jroty, std::atan2(3.f - 5, 6.f - 7), 1e-4f);
    placeBall(0, 0);
}

TEST_F(BodyScene, RunSpeedBandsBySquaredDistance) {
    // Single bits, so that the speeds seen over many plans can be collected in one integer and
    // compared with a mask.
    enum { Zero = 1, Slow = 2, Fast = 4 };
    struct Case {
        float d2;
        int allowed;   // speeds that may be drawn
        int required;  // speeds that must show up in 300 plans
    };
    // Pairs of values bracket the limits near squared distances of 4, 14, 50 and 80. Up to 50 one
    // kind of speed is expected; beyond it the plan is drawn from two kinds, and beyond 80 from
    // three.
    const Case cases[] = {
        {3.9f, Zero, Zero},
        {4.1f, Slow, Slow},
        {13.9f, Slow, Slow},
        {14.1f, Fast, Fast},
        {49.f, Fast, Fast},
        {51.f, Fast | Slow, Fast | Slow},
        {79.f, Fast | Slow, Fast | Slow},
        {81.f, Fast | Slow | Zero, Fast | Slow | Zero},
        {400.f, Fast | Slow | Zero, Fast | Slow | Zero},
    };
    placeBall(0, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.d2);
        BPlayer& p = inert(p1(5));
        GameManager::closer[0] = 9;
        int seen = 0;
        for (int i = 0; i < 300; ++i) {
            // run() moves him and keeps its plan, so both distance and count are reset to get 300
            // independent draws at the same distance.
            place(p, std::sqrt(c.d2), 0);
            p.nsame = 0;
            p.run();
            // Stays 0 for a speed outside the three ranges. The mask test below then fails too, so
            // a stray speed cannot pass unnoticed.
            int kind = 0;
            if (p.speed == 0)
                kind = Zero;
            else if (p.speed >= 0.04f && p.speed <= 0.06f)
                kind = Slow;
            else if (p.speed >= 0.13f && p.speed <= 0.16f)
                kind = Fast;
            ASSERT_NE(kind & c.allowed, 0) << "speed " << p.speed;
            seen |= kind;
        }
        EXPECT_EQ(seen & c.required, c.required);
    }
}

// ---- The walk back to position ----

TEST_F(BodyScene, ReplaceStopsWithinAMetreWalksNearRunsFar) {
    struct Case {
        const char* name;
        float dx;           // offset from the aim along x
        bool kickoffTaker;  // phaseIn with engage: the aim is the kick-off spot
        float lo, hi;       // speed range; 0, 0 = stopped
        const char* anim;
    };
    // The walk and run cases lie on either side of a squared distance of about 11: 3.3 m gives
    // 10.89 and 3.34 m gives 11.16.
    const Case cases[] = {
        {"0.9 m: stops", 0.9f, false, 0, 0, "still"},
        {"1.1 m: walks", 1.1f, false, 0.03f, 0.048f, "walk"},
        {"3.3 m (d2 10.9): walks", 3.3f, false, 0.03f, 0.048f, "walk"},
        {"3.34 m (d2 11.2): runs", 3.34f, false, 0.105f, 0.12f, "run"},
        {"12 m: runs", 12, false, 0.105f, 0.12f, "run"},
        {"kick-off taker near his spot stops", 0.5f, true, 0, 0, "still"},
    };
    placeBall(0, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BPlayer& p = inert(p1(9));
        p.action = BPlayer::actionAttack;
        // Both possible aims are filled in for each case and lie far apart, so heading for the
        // wrong one would show in the heading and the distance.
        p.orix = 10;
        p.oriz = -15;
        p.orix2 = -3;
        p.oriz2 = 1;
        p.engage = c.kickoffTaker;
        p.phase = c.kickoffTaker ? BPlayer::phaseIn : BPlayer::phaseWait;
        const float ax = c.kickoffTaker ? -3.f : 10.f, az = c.kickoffTaker ? 1.f : -15.f;
        // Offset along +x from the aim, so the way back points along -x, which is a heading of -pi
        // / 2.
        place(p, ax + c.dx, az);
        p.nsame = 0;
        eng::Vec3 before = p.node->position();
        p.replace();
        eng::Vec3 d = p.node->position() - before;
        EXPECT_EQ(p.animator->currentName(), c.anim);
        EXPECT_FLOAT_EQ(p.roty, -kPi / 2);  // turned to the aim at once
        if (c.hi == 0) {
            EXPECT_EQ(p.action, 0);
            EXPECT_EQ(p.speed, 0);
            EXPECT_NEAR(horizontalLength(d), 0, kTol);
            // A stopped player's body looks at the ball while roty keeps the direction of the aim,
            // so the two differ here on purpose.
            eng::Vec3 f = p.node->forward(), toBall = ballNode().position() - p.node->position();
            EXPECT_NEAR(f.x / horizontalLength(f), toBall.x / horizontalLength(toBall), 1e-3f);
            EXPECT_NEAR(f.z / horizontalLength(f), toBall.z / horizontalLength(toBall), 1e-3f);
        } else {
            EXPECT_EQ(p.action, BPlayer::actionAttack);
            EXPECT_GE(p.speed, c.lo);
            EXPECT_LE(p.speed, c.hi);
            EXPECT_NEAR(d.x, -p.speed, kTol);  // straight at the aim
            EXPECT_NEAR(d.z, 0, kTol);
        }
    }
}

// ---- The walk off ----

TEST_F(BodyScene, ExitLeavesAtTheOuterLimitsOrAtTheAim) {
    struct Case {
        const char* name;
        float x, z, heading, aimx, aimz;
        int ballPhase;
        bool off;
        bool refereeTold;  // the referee's kickphase becomes 3
    };
    // The limits are tested after the step. A step of 0.18 takes x from -35.4 to -35.58, past the
    // limit, but from -35.0 only to -35.18. In the aim cases it leaves roughly 0.6 m to go, which
    // counts as arrived.
    const Case cases[] = {
        {"past x -35.5, aim further out", -35.4f, 0, -kPi / 2, -40, 0, 1, true, true},
        {"short of x -35.5", -35.0f, 0, -kPi / 2, -40, 0, 1, false, false},
        {"past z 53.5", 10, 53.4f, 0, -36, 60, 1, true, true},
        {"past z -53.5", 10, -53.4f, kPi, -36, -60, 1, true, true},
        {"reaches the aim in the walk-on", -20, 5, -kPi / 2, -20.8f, 5, 1, true, false},
        {"reaches the aim in play", -20, 5, -kPi / 2, -20.8f, 5, BPlayer::phasePlay, true, true},
        {"far from the aim", -20, 5, -kPi / 2, -30, 5, 1, false, false},
    };
    BPlayer& ref = *GameManager::referees[0];
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BPlayer& p = inert(p1(6));
        p.phase = BPlayer::phaseOut;
        p.action = BPlayer::actionExit;
        p.onStage = true;
        p.naction = 50;
        p.nsame = 0;
        p.speed = 0.18f;
        place(p, c.x, c.z);
        p.setHeading(c.heading);
        p.aimx = c.aimx;
        p.aimz = c.aimz;
        Ball::phase = c.ballPhase;
        // Cleared in each round so that a 3 found afterwards was written by this exit. Crossing an
        // outer limit writes it even in the walk-on, while arriving at the aim does so only in
        // play.
        ref.kickphase = 0;
        p.exit();
        EXPECT_EQ(p.onStage, !c.off);
        EXPECT_EQ(p.action, c.off ? BPlayer::actionWaitStill : BPlayer::actionExit);
        EXPECT_EQ(ref.kickphase, c.refereeTold ? 3 : 0);
        // The action counter drops by one per call, whether or not he left.
        EXPECT_EQ(p.naction, 49);
    }
    Ball::phase = 1;
}

// ---- The ball ----

TEST_F(BodyScene, ContactHandsTheBallOverUnlessItIsProtected) {
    struct Case {
        const char* name;
        bool team2;
        int action;
        int nholded;
        float ballDist;
        bool hidden;
        int ballAction;
        bool keeperInPlay;
        bool taken, touched;
        int nholdedAfter;
    };
    // Taking the ball depends on the player's action, the remaining protection, the distance, and
    // open play with a visible ball. Protection stops the hand-over but still counts as a touch,
    // as the case with nholded 7 shows.
    const Case cases[] = {
        {"runner takes it", false, BPlayer::actionRun, 0, 0.6f, false, 1, true, true, true, 20},
        {"runner of team 2", true, BPlayer::actionRun, 0, 0.6f, false, 1, true, true, true, 20},
        {"first-time striker", false, BPlayer::actionReprise, 0, 0.6f, false, 1, true, true, true, 20},
        {"getting the ball", false, BPlayer::actionGetBall, 0, 1.9f, false, 1, true, true, true, 20},
        {"controller keeps no protection", false, BPlayer::actionControl, 0, 0.6f, false, 1, true, true, true, 0},
        {"protected: touch only", false, BPlayer::actionRun, 7, 0.6f, false, 1, true, false, true, 7},
        {"striker does not take it", false, BPlayer::actionShoot, 0, 0.6f, false, 1, true, false, false, 0},
        {"too far", false, BPlayer::actionRun, 0, 2.1f, false, 1, true, false, false, 0},
        {"ball held by a keeper", false, BPlayer::actionRun, 0, 0.6f, true, 1, true, false, false, 0},
        {"restart pending", false, BPlayer::actionRun, 0, 0.6f, false, 10, true, false, false, 0},
        {"walk-on", false, BPlayer::actionRun, 0, 0.6f, false, 1, false, false, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BPlayer& p = inert(c.team2 ? p2(5) : p1(5));
        // An opponent is put in control beforehand, so a successful hand-over can be seen to end
        // his action and a refused one to leave it.
        BPlayer& other = inert(c.team2 ? p1(7) : p2(7));  // the last one in control
        place(other, -10, 10);
        other.action = BPlayer::actionControl;
        p.action = c.action;
        p.naction = 33;
        p.nballtouched = 0;
        p.hcontrolled = false;
        // Outside the 0.105 to 0.135 range expected after taking the ball, so the speed check
        // cannot pass on the old value.
        p.speed = 0.3f;
        playAnim(p, "still");
        p1(0).phase = c.keeperInPlay ? BPlayer::phasePlay : BPlayer::phaseIn;
        Ball::holded = 99;
        Ball::nholded = c.nholded;
        Ball::hidden = c.hidden;
        Ball::action = c.ballAction;
        // Starts with the opposing side, since a contact that records the player's own side would
        // otherwise leave no visible change.
        Ball::lastTouched = c.team2 ? 0 : 1;  // the other side
        placeBall(15 + c.ballDist, -20);

        // The handler is called directly, without a physics step, so distance and state are
        // exactly those set above.
        ball().onCollisionEnter(eng::Collision{p.node, {}});

        // Any contact in open play records the side, even one that does not take the ball.
        const int ownSide = c.team2 ? 1 : 0;
        // Wider than taken or touched: a contact that is too far off, or made while the ball is
        // hidden, still changes lastTouched.
        const bool counted = c.keeperInPlay && c.ballAction == 1;
        EXPECT_EQ(Ball::lastTouched, counted ? ownSide : 1 - ownSide);
        EXPECT_EQ(p.nballtouched, c.touched ? 5 : 0);
        EXPECT_EQ(Ball::nholded, c.nholdedAfter);
        EXPECT_EQ(Ball::holded, c.taken ? p.key() : 99);
        if (c.taken) {
            EXPECT_EQ(p.action, BPlayer::actionControl);
            EXPECT_EQ(p.naction, 0);
            EXPECT_EQ(other.action, 0);
            EXPECT_EQ(p.animator->currentName(), "run");
            EXPECT_GE(p.speed, 0.75f * 0.14f - 1e-6f);
            EXPECT_LE(p.speed, 0.75f * 0.18f + 1e-6f);
            eng::Vec3 b = ballNode().position();  // 0.8 in front of him
            // He faces +z, so the ball moves from beside him, at x = 15.6 for the runner, to z =
            // -19.2 straight ahead.
            EXPECT_NEAR(b.x, 15, kTol);
            EXPECT_NEAR(b.z, -20 + 0.8f, kTol);
        } else {
            EXPECT_EQ(p.action, c.action);
            EXPECT_EQ(p.naction, 33);
            EXPECT_EQ(other.action, BPlayer::actionControl);
        }
    }
    Ball::hidden = false;
    Ball::action = 1;
    Ball::holded = Ball::nholded = 0;
    placeBall(0, 0);
}

// Starting from 2, each of the first two contacts is a touch only and the following fixedUpdate
// lowers the count by one. The third contact finds 0, takes the ball and renews the protection to
// 20.
TEST_F(BodyScene, ProtectionCountsDownOneTouchPerStep) {
    BPlayer& taker = inert(p1(5));
    taker.action = BPlayer::actionRun;
    p1(0).phase = BPlayer::phasePlay;
    Ball::action = 1;
    Ball::holded = 99;
    Ball::nholded = 2;
    for (int step = 0; step < 2; ++step) {
        // Put back before each contact, because fixedUpdate or an earlier hand-over may have moved
        // the ball.
        placeBall(15.5f, -20);
        ball().onCollisionEnter(eng::Collision{taker.node, {}});
        EXPECT_EQ(Ball::holded, 99) << "step " << step;
        EXPECT_EQ(taker.nballtouched, 5);
        ball().fixedUpdate();
    }
    EXPECT_EQ(Ball::nholded, 0);
    placeBall(15.5f, -20);
    ball().onCollisionEnter(eng::Collision{taker.node, {}});
    EXPECT_EQ(Ball::holded, taker.key());
    EXPECT_EQ(Ball::nholded, 20);
    Ball::holded = Ball::nholded = 0;
    placeBall(0, 0);
}

TEST_F(BodyScene, FallenBallComesBackOnThePitch) {
    struct Case {
        float x, y, z;
        float ex, ey, ez;
    };
    const float h = Ball::restHeight;
    // Depth triggers the reset: -6 does, -4.9 does not. x and z are then corrected independently,
    // so (-50, -70) becomes (32, 50.5). The two ends are not mirror images: z = -60 goes to 50.5,
    // while z = 60 is capped at 54.5.
    const Case cases[] = {
        {-40, -6, 10, 32, h, 10},        // beyond the left: put on the right side
        {-36, -6, 10, -36, h, 10},       // at -36: kept
        {40, -6, -10, 36, h, -10},       // capped
        {20, -6, -60, 20, h, 50.5f},     // beyond the near end: the far end
        {20, -6, -54.5f, 20, h, -54.5f},
        {20, -6, 60, 20, h, 54.5f},
        {-50, -30, -70, 32, h, 50.5f},
        {5, -4.9f, 5, 5, -4.9f, 5},      // not fallen yet
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y) + "," + std::to_string(c.z));
        // A hidden ball takes the parking path instead, and this reset would not be reached.
        Ball::hidden = false;
        ballNode().setPosition({c.x, c.y, c.z});
        ball().fixedUpdate();
        eng::Vec3 b = ballNode().position();
        EXPECT_NEAR(b.x, c.ex, kTol);
        EXPECT_NEAR(b.y, c.ey, kTol);
        EXPECT_NEAR(b.z, c.ez, kTol);
        EXPECT_NEAR(Ball::x, c.ex, kTol);  // the history sees the ball where it was put
        EXPECT_NEAR(ballNode().get<eng::BallBody>()->velocity().length(), 0, kTol);
    }
    placeBall(0, 0);
}

TEST_F(BodyScene, HiddenBallIsParkedUnderThePitch) {
    struct Case {
        int butcountdown;
        float y;
        bool shownAgain;
    };
    // Of the countdowns tried, 1 and 50 bring the ball back into view, while 0 and 101 leave it
    // with the keeper.
    const Case cases[] = {
        {0, 3, false},
        {0, -30, false},  // even a fallen ball is not put back while held
        {101, 3, false},
        {50, 3, true},    // a goal celebration ending
        {1, 3, true},
    };
    auto* renderer = ballNode().get<eng::MeshRenderer>();
    ASSERT_NE(renderer, nullptr);
    // The keeper may have no ball node of his own. The pointer is then null and the checks on it
    // are skipped.
    eng::MeshRenderer* keeperBall = p1(0).playerBall ? p1(0).playerBall->get<eng::MeshRenderer>() : nullptr;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.butcountdown) + " at y " + std::to_string(c.y));
        Ball::hidden = true;
        Ball::butcountdown = c.butcountdown;
        // Differs from the node's x of 5 on purpose: a normal update would copy the node's
        // position here, so an 11 that survives shows that the history was skipped.
        Ball::x = Ball::z = 11;
        Ball::nfault = 5;
        renderer->visible = false;
        if (keeperBall) keeperBall->visible = true;
        ballNode().setPosition({5, c.y, 7});
        ball().fixedUpdate();
        eng::Vec3 b = ballNode().position();
        EXPECT_NEAR(b.x, 5, kTol);
        // The parking depth holds in each case, even when the ball is shown again in the same
        // call, and a ball at -30 is raised to it.
        EXPECT_NEAR(b.y, -10, kTol);
        EXPECT_NEAR(b.z, 7, kTol);
        EXPECT_EQ(Ball::hidden, !c.shownAgain);
        EXPECT_EQ(renderer->visible, c.shownAgain);
        if (keeperBall) {
            EXPECT_EQ(keeperBall->visible, !c.shownAgain) << "the keeper's own ball";
        }
        EXPECT_FLOAT_EQ(Ball::x, 11);  // no history, no foul countdown
        EXPECT_EQ(Ball::nfault, 5);
    }
    // These are statics, so the hidden state and the counters are cleared before another test
    // loads a scene.
    Ball::nfault = 0;
    Ball::butcountdown = 0;
    Ball::hidden = false;
    placeBall(0, 0);
}

}  // namespace
