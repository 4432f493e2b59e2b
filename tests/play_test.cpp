// Open play on the headless match scene, seeded: the kick-off pass, receiving, shooting
// and the keeper's warning, strikes chosen by the ball's height, tackles and their fouls,
// whether a kick reaches goal, the person's run and dribble, the ways of taking the ball.
#include "live_match.h"

#include <cmath>
#include <numbers>

#include "engine/anim/animator.h"
#include "engine/core/clock.h"
#include "engine/core/screen.h"
#include "engine/render/components.h"
#include "game/agents/field_player.h"
#include "game/agents/goal_player.h"
#include "game/laws/ball.h"
#include "game/match/camera_script.h"
#include "game/match/game_manager.h"
#include "game/match/match_stats.h"
#include "game/match/scene_dressing.h"
#include "game/screens/team_selection.h"

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

class Play : public LiveMatch {};

TEST_F(Play, TheKickOffTakerPassesToTheOtherTaker) {
    // The kick-off: team 1's numbers 9 and 10 carry `engage`; whoever has the ball first
    // passes to the other at once.
    ASSERT_TRUE(p1(9).engage && p1(10).engage);
    BPlayer& taker = p1(10);
    BPlayer& receiver = p1(9);
    freezeAllBut({&taker, &receiver});
    put(taker, 0, 0.9f, kPi);
    put(receiver, -3, 1, kPi);
    giveBall(taker, kPi);
    receiver.action = 0;
    taker.control();
    ASSERT_EQ(taker.action, BPlayer::actionShoot);
    EXPECT_EQ(receiver.action, BPlayer::actionGetBall);
    EXPECT_FLOAT_EQ(receiver.pfx, taker.shootfx);
    EXPECT_FLOAT_EQ(receiver.pfz, taker.shootfz);
    EXPECT_FALSE(taker.engage || receiver.engage);
    // The ball reaches him and he takes it under control.
    ASSERT_TRUE(runUntil([&] { return MatchStats::passes[0] == 1; }, 60));
    ASSERT_TRUE(runUntil([&] { return Ball::holded == receiver.key() && receiver.action == BPlayer::actionControl; },
                          400));
}

TEST_F(Play, AShotFromTheFinishingZoneLeavesWithItsForceAndWarnsTheKeeperItIsAimedAt) {
    BPlayer& s = p2(9);  // team 2 attacks +z in the first half
    ASSERT_EQ(s.direction, 1);
    freezeAllBut({&s});
    put(s, 0, 45, 0);
    giveBall(s, 0);
    BPlayer& keeper = p1(0);
    keeper.z = 51.7f;
    s.control();
    ASSERT_EQ(s.action, BPlayer::actionShoot);
    float d = s.kforce * 500 + (52.5f - 45) * 8 * TeamSelection::t2force;
    EXPECT_NEAR(std::hypot(s.shootfx, s.shootfz), d, 1e-2);
    EXPECT_EQ(keeper.action, BPlayer::actionPrepareStop);
    EXPECT_NEAR(keeper.bshootfx, s.shootfx, 1e-2);
    EXPECT_NEAR(keeper.bshootfz, s.shootfz, 1e-2);
    EXPECT_NE(p2(0).action, BPlayer::actionPrepareStop) << "his own keeper is not warned";
    // At the kick's contact point the force goes into the ball: dv = F * 0.02 / 0.45.
    ASSERT_TRUE(runUntil([&] { return s.action != BPlayer::actionShoot; }, 120));
    app.frame();
    eng::Vec3 v = body().velocity();
    EXPECT_NEAR(std::hypot(v.x, v.z), d * 0.02f / body().mass, 1.5f);
    EXPECT_GT(v.z, 0);
    EXPECT_EQ(Ball::holded, 0);
    EXPECT_EQ(MatchStats::shots[1], 1);
}


// Every kick counts by where it is aimed: a shot at the goal he attacks, no wider than a
// computer shot is ever aimed, else a pass. A person's kick to nobody goes along his stick,
// whichever button sent it.
TEST_F(Play, EveryKickIsAShotWhenAimedAtTheGoalAndElseAPass) {
    GameManager::human1 = true;
    BPlayer& s = p1(8);
    const float dir = static_cast<float>(s.direction), goalZ = 52.5f * dir;
    // Team-mates beyond the reach of a kick along the stick: nobody is there to receive it.
    for (int n = 1; n <= 10; ++n)
        if (n != 8) p1(n).onStage = false;
    freezeAllBut({&s});
    auto towards = [&](float tx, float tz) { return std::atan2(tx - s.x, tz - s.z); };
    struct Case {
        const char* what;
        bool freeKick, passButton;
        float tx, tz;  // where the stick points from him
        BPlayer::Kick kick;
    };
    const Case cases[] = {
        {"a shot inside the widest aim", false, false, 4.3f, goalZ, BPlayer::Kick::Shot},
        {"a shot just wider", false, false, 4.6f, goalZ, BPlayer::Kick::Pass},
        {"the shot button clearing it upfield", false, false, 30, 0, BPlayer::Kick::Pass},
        {"the pass button with nobody, at the goal", false, true, 0, goalZ, BPlayer::Kick::Shot},
        {"the pass button with nobody, upfield", false, true, -30, 0, BPlayer::Kick::Pass},
        {"a free kick at the far post", true, false, -3, goalZ, BPlayer::Kick::Shot},
        {"a free kick cleared upfield", true, false, 30, 0, BPlayer::Kick::Pass},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        put(s, 0, 25 * dir, 0);
        s.kick = BPlayer::Kick::None;
        float a = towards(c.tx, c.tz);
        GameManager::jroty = a;
        GameManager::h = std::cos(a);
        GameManager::v = std::sin(a);
        GameManager::shoot = true;
        GameManager::pass = c.passButton;
        GameManager::candidate1 = -1;
        GameManager::jshootforce = 10;
        s.hcontrolled = true;
        if (c.freeKick) {
            putBall(0.8f * std::sin(a), Ball::restHeight, s.z + 0.8f * std::cos(a));
            Ball::bfx = ballNode().position().x;
            Ball::bfz = ballNode().position().z;
            s.action = BPlayer::actionHKickFreethrow;
            s.kickphase = 3;
            s.hFreethrowKick();
        } else {
            giveBall(s, a);
            s.roty1 = s.roty = a;
            s.hcontrol();
        }
        ASSERT_EQ(s.action, BPlayer::actionShoot) << "he kicks";
        EXPECT_EQ(s.kick, c.kick);
    }
    GameManager::pass = false;
}

// A throw-in to nobody and the keeper's clearance from his interception run are passes.
TEST_F(Play, AThrowToNobodyAndTheKeepersInterceptionAreCountedAsPasses) {
    BPlayer& t = p1(3);
    freezeAllBut({});
    for (int n = 1; n <= 10; ++n) p1(n).bdist = 16;  // nobody far enough to throw to
    put(t, -34, 0, kPi / 2);
    Ball::kicknumber = 3;
    MatchStats::clear();
    t.sendkickball();
    for (int n = 1; n <= 10; ++n) EXPECT_NE(p1(n).action, BPlayer::actionGetBall) << "thrown to nobody";
    EXPECT_EQ(MatchStats::passes[0], 1);

    BPlayer& k = p1(0);
    put(k, 0, -40 * static_cast<float>(k.direction), 0);
    putBall(k.x, Ball::restHeight, k.z + 1);
    k.action = BPlayer::actionReprise;
    k.nsame = 0;
    k.naction = 100;
    k.kick = BPlayer::Kick::None;
    k.reprise();
    ASSERT_TRUE(k.striking()) << "he strikes it";
    EXPECT_EQ(k.kick, BPlayer::Kick::Pass);
}

// Where a computer shot is aimed across the goal: some within the keeper's reach, some
// into the corners, some just wide of the post, on both sides.
TEST_F(Play, AComputerShotIsAimedFromTheKeeperToJustWideOfThePost) {
    BPlayer& s = p2(9);
    freezeAllBut({&s});
    int reach = 0, corner = 0, wide = 0, left = 0;
    for (int i = 0; i < 200; ++i) {
        put(s, 0, 45, 0);
        giveBall(s, 0);
        s.control();
        ASSERT_EQ(s.action, BPlayer::actionShoot);
        ASSERT_FLOAT_EQ(s.aimz, 52.5f);
        float ax = std::abs(s.aimx);
        ASSERT_GE(ax, 1.f);
        ASSERT_LE(ax, 4.4f);
        reach += ax < 2.f;
        corner += ax > 2.4f && ax < 3.2f;
        wide += ax > Ball::limitgoalx + 0.27f;
        left += s.aimx < 0;
    }
    EXPECT_GT(reach, 20);
    EXPECT_GT(corner, 20);
    EXPECT_GT(wide, 20);
    EXPECT_GT(left, 60);
    EXPECT_LT(left, 140);
}
TEST_F(Play, TheReleaseStrikeFollowsTheBallsHeight) {
    struct Case {
        float h;
        int action;
        float horizontal;  // factor on the force along the ground
    } cases[] = {
        {0.1f, BPlayer::actionShoot, 1},     {0.45f, BPlayer::actionVole, 1.2f},
        {0.8f, BPlayer::actionBycicle, 0.8f}, {1.2f, BPlayer::actionHead, 0.45f},
    };
    BPlayer& s = p2(9);
    freezeAllBut({&s});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.h);
        put(s, 0, 46, 0);
        giveBall(s, 0);
        ballNode().setPosition({0, c.h, 47});
        s.control();
        EXPECT_EQ(s.action, c.action);
        float d = s.kforce * 500 + (52.5f - 46) * 8 * TeamSelection::t2force;
        EXPECT_NEAR(std::hypot(s.shootfx, s.shootfz), d * c.horizontal, 1e-2);
        EXPECT_EQ(s.nshoot, 20);
    }
}

TEST_F(Play, AFirstTimeStrikeIsChosenByHeightAndMeetsTheBallOnItsThirteenthStep) {
    struct Case {
        float h;
        int action;
        const char* anim;
    } cases[] = {
        {1.7f, BPlayer::actionHead, "heading"},
        {1.2f, BPlayer::actionBycicle, "bicycle"},
        {0.6f, BPlayer::actionVole, "repriseright"},  // team 1 attacks -z in the first half
    };
    auto& s = static_cast<FieldPlayer&>(p1(9));
    freezeAllBut({&s});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.anim);
        put(s, 0, -40, kPi);
        putBall(0.5f, c.h, -41);
        s.action = BPlayer::actionReprise;
        s.nshoot = 0;
        s.hcontrolled = false;
        s.turning = false;
        Ball::lastPlayerTouched = 99;
        s.fixedUpdate();
        ASSERT_EQ(s.action, c.action);
        EXPECT_TRUE(s.animator->isName(c.anim));
        int calls = 1;
        // The ball waits where it is (no world step): only the strike touches it.
        while (Ball::lastPlayerTouched != s.number && calls < 40) {
            ballNode().setPosition({0.5f, c.h, -41});
            s.fixedUpdate();
            ++calls;
        }
        EXPECT_EQ(calls - 1, 13);
        EXPECT_EQ(Ball::holded, 0);
        EXPECT_EQ(Ball::lastTouched, 0);
    }
}

TEST_F(Play, AFirstTimeStrikeIsNoLongerAwaitedOnceTheBallGoesElsewhere) {
    struct Case {
        const char* what;
        float start, step;  // the ball's z and its move each step (he stands at z = -40)
        bool opponentHasIt;
        bool waits;
    } cases[] = {
        {"rolling away", -30, 0.2f, false, false},
        {"at an opponent's feet", -25, -0.2f, true, false},
        {"coming to him", -20, -0.2f, false, true},
    };
    auto& s = static_cast<FieldPlayer&>(p1(9));
    BPlayer& passer = p1(6);
    BPlayer& opponent = p2(5);
    freezeAllBut({&s});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        put(s, 0, -40, kPi);
        putBall(0, c.start);
        passer.action = BPlayer::actionShoot;
        opponent.action = c.opponentHasIt ? BPlayer::actionControl : 0;
        Ball::holded = c.opponentHasIt ? opponent.key() : passer.key();
        s.hcontrolled = false;
        s.turning = false;
        s.waitForTheBallInTheAir(2000);
        // A second and a bit, the ball 8 m or more away all along.
        for (int i = 1; i <= 60 && s.action == BPlayer::actionReprise; ++i) {
            Ball::x1 = Ball::x;
            Ball::z1 = Ball::z;
            Ball::z = c.start + static_cast<float>(i) * c.step;
            ballNode().setPosition({0, Ball::restHeight, Ball::z});
            s.fixedUpdate();
        }
        EXPECT_EQ(s.action == BPlayer::actionReprise, c.waits);
        if (!c.waits) {
            EXPECT_EQ(s.nstill, 0) << "the stand after a strike goes with the strike";
        }
    }
}

TEST_F(Play, AVolleyWarnsTheOpposingKeeperOnlyFromNearerTheMiddle) {
    auto& s = static_cast<FieldPlayer&>(p1(9));
    freezeAllBut({&s});
    for (bool nearer : {true, false}) {
        BPlayer& k = p2(0);
        k.action = 0;
        k.z = nearer ? -51.7f : -30.f;
        put(s, 0, -40, kPi);
        putBall(0.5f, 0.6f, -41);
        s.action = BPlayer::actionReprise;
        s.nshoot = 0;
        s.fixedUpdate();
        ASSERT_EQ(s.action, BPlayer::actionVole);
        EXPECT_EQ(k.action == BPlayer::actionPrepareStop, nearer);
        if (nearer) {
            EXPECT_NEAR(std::atan2(k.bshootfx, k.bshootfz), s.roty, 1e-4);
        }
    }
}

TEST_F(Play, AManPressingAKickerDoesNotTakeHimOutOfHisKick) {
    BPlayer& kicker = p2(9);  // a shot from the finishing zone
    auto& presser = static_cast<FieldPlayer&>(p1(6));
    freezeAllBut({&kicker, &presser});
    put(kicker, 0, 45, 0);
    giveBall(kicker, 0);
    kicker.control();
    ASSERT_EQ(kicker.action, BPlayer::actionShoot);
    float wound = kicker.tshoot;
    put(presser, 0.6f, 45.2f, -kPi / 2);
    presser.action = BPlayer::actionRun;
    presser.nhit = 5;  // already pressed against him: no trip is drawn
    eng::MoverHit hit{kicker.node, {-1, 0, 0}, {}};
    for (int i = 0; i < 10; ++i) presser.onMoverHit(hit);
    EXPECT_EQ(kicker.action, BPlayer::actionShoot);
    EXPECT_FLOAT_EQ(kicker.tshoot, wound) << "his swing is not started again";
    ASSERT_TRUE(runUntil([&] { return kicker.action != BPlayer::actionShoot; }, 60)) << "the kick goes off";
    EXPECT_EQ(Ball::holded, 0);
}

// However he comes by the ball, its taker is the holder, with the protection and the
// action that way gives, and a man elsewhere with it at his feet lets it go.
TEST_F(Play, EveryWayOfTakingTheBallTakesItFromTheManOnIt) {
    struct Way {
        const char* name;
        int taker;  // team 1's number
        void (*take)(BPlayer& t);
        int action, protect;
    };
    const Way ways[] = {
        {"he runs into it", 6,
         [](BPlayer& t) { static_cast<FieldPlayer&>(t).onMoverHit({&ballNode(), {0, 0, 1}, {}}); },
         BPlayer::actionControl, 20},
        {"it runs into him", 7, [](BPlayer& t) { ball().onCollisionEnter({t.node, {}}); }, BPlayer::actionControl, 20},
        {"he meets a man beside it", 8,
         [](BPlayer& t) {
             put(p2(8), 0.5f, 0);
             p2(8).action = 0;
             static_cast<FieldPlayer&>(t).onMoverHit({p2(8).node, {1, 0, 0}, {}});
         },
         BPlayer::actionControl, 20},
        {"the person's run", 10,
         [](BPlayer& t) {
             GameManager::human1 = true;
             t.hcontrolled = true;
             t.hrun();
         },
         BPlayer::actionControl, 40},
        {"the keeper out of his area", 0,
         [](BPlayer& t) { static_cast<GoalPlayer&>(t).onMoverHit({&ballNode(), {0, 0, 1}, {}}); },
         BPlayer::actionControl, 40},
        {"he meets a pass", 4,
         [](BPlayer& t) {
             t.action = BPlayer::actionGetBall;
             t.naction = 250;
             putBall(0, 0.9f, {0, 0, -12});
             t.getball();
         },
         BPlayer::actionWaitControl, 20},
    };
    BPlayer& onIt = p2(7);
    BPlayer& holder = p2(9);
    for (const Way& w : ways) {
        SCOPED_TRACE(w.name);
        BPlayer& t = p1(w.taker);
        freezeAllBut({&t});
        put(t, 0, 0, 0);
        put(onIt, 15, 10);
        put(holder, -15, 10);
        t.action = BPlayer::actionRun;
        t.nstill = 0;
        onIt.action = BPlayer::actionControl;
        holder.action = 0;
        putBall(0, Ball::restHeight, 0.9f);
        Ball::holded = holder.key();
        Ball::nholded = 0;
        w.take(t);
        EXPECT_EQ(Ball::holded, t.key());
        EXPECT_EQ(Ball::nholded, w.protect);
        EXPECT_EQ(t.action, w.action);
        EXPECT_EQ(onIt.action, 0) << "he has let it go";
        GameManager::human1 = false;
    }
}

TEST_F(Play, ATackleEndsByItselfOnceItsClipIsOver) {
    BPlayer& t = p2(5);
    freezeAllBut({&t});
    put(t, 10, 0, 0);
    putBall(-20, Ball::restHeight, 20);
    t.naction = 0;  // a running countdown would end the slide early
    float t0 = static_cast<float>(eng::time::now());
    t.startTacle();
    EXPECT_TRUE(t.animator->isName("tacle"));
    ASSERT_TRUE(runUntil([&] { return t.action != BPlayer::actionTacle; }, 300));
    float lasted = static_cast<float>(eng::time::now()) - t0;
    EXPECT_GT(lasted, 1.2f);
    EXPECT_LT(lasted, 1.4f);
    EXPECT_TRUE(t.animator->isName("still"));
}

// A player at a standstill keeps the animation of his strike, his fall or his getting up:
// only a man with nothing to show settles to "still".
TEST_F(Play, AStandingPlayerKeepsTheAnimationOfHisStrikeOrFall) {
    struct Case {
        int action;
        const char* clip;
        const char* shown;  // after a step at a standstill
    } cases[] = {
        {BPlayer::actionShoot, "shoot", "shoot"},       {BPlayer::actionFall, "fall", "fall"},
        {BPlayer::actionStand, "stand", "stand"},       {BPlayer::actionHead, "heading", "heading"},
        {BPlayer::actionBycicle, "bicycle", "bicycle"}, {BPlayer::actionVole, "repriseleft", "repriseleft"},
        {BPlayer::actionWaitAnim, "pass", "pass"},      {0, "run", "still"},
    };
    BPlayer& q = p1(5);
    freezeAllBut({&q});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clip);
        put(q, 10, 0, 0);
        putBall(-20, Ball::restHeight, 20);
        q.turning = false;
        q.action = c.action;
        q.naction = 20;
        q.nshoot = 20;
        q.tshoot = static_cast<float>(eng::time::now()) + 1;
        q.ACrossFade(c.clip, q.tt);
        q.speed = 0;
        q.fixedUpdate();
        EXPECT_TRUE(q.animIs(c.shown));
    }
}

TEST_F(Play, ASlidingTackleOnTheBallKnocksItAwayAndFellsTheDribbler) {
    BPlayer& q = p1(6);
    BPlayer& t = p2(6);
    freezeAllBut({&q, &t});
    put(q, 0, 0, 0);
    giveBall(q, 0);
    q.paused = true;  // he stands with the ball at his feet
    put(t, -1.6f, 0.4f, kPi / 2);
    t.naction = 0;
    t.startTacle();
    ASSERT_TRUE(runUntil([&] { return q.action == BPlayer::actionFall; }, 60));
    app.frame();
    EXPECT_GT(body().velocity().length(), 0.5f) << "knocked away";
}

TEST_F(Play, ATackleOnAPlayerAwayFromTheBallIsAFoulAndTheCallIsCounted) {
    BPlayer& q = p1(6);
    BPlayer& t = p2(6);
    freezeAllBut({&q, &t});
    q.paused = true;
    put(q, 0, 0, 0);
    putBall(0, Ball::restHeight, 4.2f);
    Ball::holded = q.key();
    put(t, -1.5f, 0, kPi / 2);
    t.nballtouched = 0;
    t.naction = 0;
    q.naction = 0;
    t.startTacle();
    // He stands paused, so his own step may put his fall back to 0 before a frame ends: the
    // call, and the fall's count, tell that he went down.
    ASSERT_TRUE(runUntil([&] { return q.action == BPlayer::actionFall || Ball::nfault != 0; }, 60));
    EXPECT_GE(q.naction, 30) << "brought down for 30 to 49 steps";
    EXPECT_EQ(Ball::nfault, -1) << "the foul call was taken: the referee is on his way";
    EXPECT_EQ(Ball::action, 12);
    EXPECT_EQ(ballNode().get<Ball>()->exitnumber, t.number);
}

TEST(PlayRules, IsPassToGoalTellsKicksThatCrossTheGoalLineNearTheGoal) {
    struct Case {
        float bx, bz;
        float fx, fz;
        int direction;
        bool expected;
    } cases[] = {
        {0, 42.5f, 0, 500, 1, true},     // straight at the goal from 10 m
        {0, 42.5f, 0, 500, -1, false},   // the other side attacks -z
        {0, 42.5f, 0, -500, -1, false},  // too far from the line it attacks
        {25, 42.5f, 0, 500, 1, false},   // wide of the goal
        {0, -42.5f, 30, -400, -1, true},
        {0, 42.5f, 0, 0, 1, false},      // no force at all: false, and it returns
        {0, 42.5f, 0, 1e-30f, 1, false},
    };
    eng::Scene s("pass-to-goal");
    eng::Node* ballNode = s.createNode("ball");
    BPlayer p;
    p.ball = ballNode;
    for (const Case& c : cases) {
        ballNode->setPosition({c.bx, 0.27f, c.bz});
        p.shootfx = c.fx;
        p.shootfz = c.fz;
        p.direction = c.direction;
        EXPECT_EQ(p.isPassToGoal(), c.expected) << c.bx << "," << c.bz << " f " << c.fx << "," << c.fz;
    }
}

TEST(PlayRules, DribblingAimsFollowTheLaneAndTheForwardRules) {
    for (int i = 0; i < 50; ++i) {
        float a = laneAim(20);
        EXPECT_TRUE(a >= 20 && a <= 23) << a;
        a = laneAim(30);
        EXPECT_TRUE(a >= 27 && a <= 30) << a;
        a = laneAim(3);
        EXPECT_TRUE(a >= 0 && a <= 6) << a;
        a = laneAim(-3);
        EXPECT_TRUE(a >= -6 && a <= 0) << a;
    }
    EXPECT_NEAR(forwardAim(45, 45, 1), 46.05f, 0.01f);
    EXPECT_FLOAT_EQ(forwardAim(0, 0, 1), 10);
    EXPECT_NEAR(forwardAim(-45, -45, -1), -46.05f, 0.01f);
    EXPECT_FLOAT_EQ(forwardAim(0, 0, -1), -10);
    EXPECT_EQ(roundHalfEven(2.5f), 2);
    EXPECT_EQ(roundHalfEven(3.5f), 4);
}

TEST_F(Play, TheLastDefenderIsTheDeepestOutfieldPlayer) {
    for (int n = 1; n <= 10; ++n) p1(n).z = 10.f + static_cast<float>(n);
    EXPECT_TRUE(FieldPlayer::lastDef(0, 10));
    EXPECT_FALSE(FieldPlayer::lastDef(0, 9));
    EXPECT_FALSE(FieldPlayer::lastDef(0, 0));
}

TEST_F(Play, ThePersonsRunTakesTheBallAndPlaysItInTheSameStep) {
    GameManager::human1 = true;
    BPlayer& s = p1(8);
    freezeAllBut({&s});
    put(s, 0, -20, kPi);
    putBall(0, Ball::restHeight, -21);
    s.hcontrolled = true;
    s.action = 0;
    s.nstill = 0;
    GameManager::shoot = true;
    GameManager::pass = false;
    GameManager::jshootforce = 10;
    GameManager::jroty = kPi;
    GameManager::tacling = false;
    static_cast<FieldPlayer&>(s).move();
    EXPECT_EQ(Ball::holded, s.key());
    EXPECT_EQ(s.action, BPlayer::actionShoot);
    EXPECT_NEAR(std::hypot(s.shootfx, s.shootfz), 10 * 100 * s.kforce * TeamSelection::t1force, 1e-2);
    GameManager::human1 = false;
}

TEST_F(Play, ThePersonsTackleButtonStartsATackleAndDropsTheShot) {
    GameManager::human1 = true;
    BPlayer& s = p1(8);
    freezeAllBut({&s});
    put(s, 0, -20, kPi);
    putBall(10, Ball::restHeight, 0);
    s.hcontrolled = true;
    s.action = 0;
    GameManager::tacling = true;
    GameManager::shoot = true;
    GameManager::jspeed = 0;
    static_cast<FieldPlayer&>(s).move();
    EXPECT_EQ(s.action, BPlayer::actionTacle);
    EXPECT_FALSE(GameManager::shoot);
    EXPECT_TRUE(s.animator->isName("tacle"));
    GameManager::human1 = false;
    GameManager::tacling = false;
}

}  // namespace

namespace {

// The person's man far up the right of the picture, where the score stands: the view moves
// on until he is clear of it, and comes back once he is not there any more.
TEST_F(Play, TheViewMovesOnUntilTheSteeredManIsClearOfTheScoreAndBackOnceHeIs) {
    eng::unloadAll();
    load(difficultyEasy, 7, 1);
    ASSERT_TRUE(kickOff());
    CameraScript* view = nullptr;
    eng::activeScene().forEach<CameraScript>([&](CameraScript& c) { view = &c; });
    ASSERT_NE(view, nullptr);
    const eng::Camera& lens = *view->node->get<eng::Camera>();
    BPlayer& man = p1(9);
    freezeAllBut({});
    putBall(0, 0);
    everybody([&](BPlayer& q) {
        if (&q != &man && q.teamindex == 0) put(q, -44, q.number % 2 ? 60.f : -60.f);
    });
    frames(200);  // the view settles on the ball
    // Where a 1280 x 720 window draws the score (a headless run draws none).
    eng::screen() = {1280, 720};
    const eng::gui::Rect box = gm().scoreBox = {1090, 16, 186, 76};
    const float cx = box.x + box.w / 2, cy = static_cast<float>(eng::screen().height) - (box.y + box.h / 2);
    float best = 1e9f, bx = 0, bz = 0;
    for (float x = -40; x <= 40; x += 0.5f)
        for (float z = -60; z <= 60; z += 0.5f) {
            const eng::Vec3 s = lens.worldToScreenPoint({x, 0.9f, z});
            if (const float d = std::hypot(s.x - cx, s.y - cy); s.z > 0 && d < best) best = d, bx = x, bz = z;
        }
    ASSERT_LT(best, box.h / 2) << "a spot of the pitch lies under the score";
    put(man, bx, bz);
    everybody([](BPlayer& q) { seeBall(q); });
    ASSERT_TRUE(runUntil([&] { return gm().mark1a->target == man.node; }, 60)) << "the ring is on the man nearest the ball";

    EXPECT_TRUE(runUntil([&] { return view->clearance > 0 && !view->steeredUnderScore(); }, 240));
    put(man, 2, 0);
    everybody([](BPlayer& q) { seeBall(q); });
    EXPECT_TRUE(runUntil([&] { return view->clearance == 0; }, 600)) << "the view comes back";
    GameManager::human1 = false;
}

}  // namespace
