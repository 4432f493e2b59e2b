// Goals and the restarts after the ball leaves the pitch, on the headless match scene,
// seeded: who is credited and who celebrates, the countdown that brings the kick-off,
// throw-ins, corners and goal kicks from their set-up back to open play, and the debug keys
// that award them.
#include "live_match.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <initializer_list>
#include <numbers>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/anim/animator.h"
#include "engine/core/app.h"
#include "engine/core/clock.h"
#include "engine/core/prefs.h"
#include "engine/core/random.h"
#include "engine/gui/message_box.h"
#include "engine/input/input.h"
#include "engine/physics/ball_body.h"
#include "engine/platform/headless/headless_backend.h"
#include "engine/render/components.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "game/laws/ball.h"
#include "game/laws/cage_goal.h"
#include "game/league/saved_progress.h"
#include "game/match/game_manager.h"
#include "game/match/match_start.h"
#include "game/match/match_stats.h"
#include "game/players/bplayer.h"
#include "game/ui/ads.h"

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr int kFps = 60;

class Pitch : public LiveMatch {
protected:
    // Ends the first half at once and kicks off the second.
    void toSecondHalf() {
        GameManager::instance->zetimestart -= GameManager::halfLength + 1;
        ASSERT_TRUE(runUntil([] { return GameManager::halftime == 1 && GameManager::instance->unstarted; }, 900));
        ASSERT_TRUE(kickOff());
    }
    static double now() { return eng::time::now(); }
    static bool shown(eng::Node* n) { return n && n->get<eng::MeshRenderer>() && n->get<eng::MeshRenderer>()->visible; }
    // Open play with nobody on the ball, last touched as given; the ball lies or rolls.
    static void looseBall(float x, float z, eng::Vec3 v, int team, int number) {
        everybody([](BPlayer& q) {
            q.action = 0;
            q.bdist = 100;
        });
        Ball::action = 1;
        Ball::holded = 0;
        putBall(x, z, v);
        Ball::lastTouched = team;
        Ball::lastPlayerTouched = number;
    }
    // Everybody stands; the keeper steps off his line and the ball rolls into the goal at
    // z = 52.5 * end, last touched by the given player. True once a goal is being celebrated.
    bool rollIntoGoal(int end, int team, int number) {
        frames(10);  // the kick-off's waits of a few steps are over
        freezeAllBut({});
        BPlayer& keeper = p(1 - attacking(end), 0);
        put(keeper, 15, 45.f * static_cast<float>(end), 0);
        looseBall(1, 51.f * static_cast<float>(end), {0, 0, 8.f * static_cast<float>(end)}, team, number);
        return runUntil([] { return Ball::butcountdown > 0; }, 60);
    }
    // Everybody walks back for the kick-off, the conceding side's 9 and 10 to the centre.
    // Whoever already stands on his spot has arrived within the step.
    static void expectKickOffLineUp(int conceded) {
        everybody([&](BPlayer& q) {
            SCOPED_TRACE(q.node->name);
            bool taker = q.teamindex == conceded && q.number >= 9;
            EXPECT_EQ(q.phase, BPlayer::phaseIn);
            EXPECT_EQ(q.engage, taker);
            EXPECT_FLOAT_EQ(q.aimx, taker ? q.orix2 : q.orix);
            EXPECT_FLOAT_EQ(q.aimz, taker ? q.oriz2 : q.oriz);
            if (eng::distance(q.node->position(), {q.aimx, 0, q.aimz}) > 1.1f) {
                EXPECT_EQ(q.action, BPlayer::actionRun);
            }
        });
        for (BPlayer* r : GameManager::referees) {
            SCOPED_TRACE(r->node->name);
            EXPECT_EQ(r->phase, BPlayer::phaseIn);
            EXPECT_FLOAT_EQ(r->aimx, r->orix);
            EXPECT_FLOAT_EQ(r->aimz, r->oriz);
        }
        EXPECT_EQ(Ball::action, 1);
    }
};

// ---------------------------------------------------------------------------------------
// Goals

class GoalScoring : public Pitch {};

TEST_F(GoalScoring, AGoalCountsForTheSideAttackingThatEndAndItsPlayerCelebrates) {
    struct Case {
        int half, end;
        int touchTeam, touchNumber;
        int scoring;
    } cases[] = {
        {0, -1, 0, 9, 0},   // team 1 attacks -z in the first half
        {0, 1, 1, 7, 1},
        {0, -1, 1, 4, 0},   // own goal: team 1's number 4 is credited
        {0, -1, 1, 0, 0},   // the keeper's own goal: team 1's keeper is credited
        {1, 1, 0, 10, 0},
        {1, -1, 1, 8, 1},
        {1, 1, 1, 3, 0},    // own goal in the second half
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "half " << c.half << ", end " << c.end << ", touched by team "
                                        << c.touchTeam << " number " << c.touchNumber);
        restart();
        if (c.half == 1) {
            ASSERT_NO_FATAL_FAILURE(toSecondHalf());
        }
        int before[] = {GameManager::team1Score, GameManager::team2Score};
        ASSERT_TRUE(rollIntoGoal(c.end, c.touchTeam, c.touchNumber));
        EXPECT_EQ(GameManager::team1Score, before[0] + (c.scoring == 0));
        EXPECT_EQ(GameManager::team2Score, before[1] + (c.scoring == 1));
        EXPECT_EQ(Ball::lastscorer, c.scoring);
        EXPECT_EQ(Ball::butcountdown, 460);
        EXPECT_EQ(Ball::holded, (1 - c.scoring) * 11 + 1) << "the conceding side's number 1";

        BPlayer& s = p(c.scoring, c.touchNumber);
        ASSERT_EQ(ball().scorer, &s);
        EXPECT_TRUE(s.isScorer);
        EXPECT_EQ(s.action, BPlayer::actionGoalCelebrate);
        EXPECT_GE(s.naction, 450);
        EXPECT_LE(s.naction, 549);
        EXPECT_FLOAT_EQ(s.aimx, s.x > 0 ? -30.f : 30.f);
        EXPECT_NEAR(s.aimz, s.z - static_cast<float>(s.direction) * 25, 1e-3);
        EXPECT_NEAR(s.roty, std::atan2(s.aimx - s.x, s.aimz - s.z), 1e-4);
        EXPECT_GE(s.speed, 0.14f);
        EXPECT_LE(s.speed, 0.17f);
        for (int n = 0; n <= 10; ++n) {
            SCOPED_TRACE(n);
            // The first goal of the scene: nobody runs to join him, all celebrate where they are.
            if (n != 0 && n != c.touchNumber) {
                EXPECT_EQ(p(c.scoring, n).action, BPlayer::actionHandCelebrate);
                EXPECT_FALSE(p(c.scoring, n).isScorer);
            }
            BPlayer& q = p(1 - c.scoring, n);
            EXPECT_FALSE(q.isScorer);
            if (n != 0) {
                EXPECT_EQ(q.action, BPlayer::actionWaitStill);
            }
        }
    }
}

// No player of the scoring side on the pitch with that number: the goal counts, nobody
// celebrates it and everybody lines up for the kick-off at the next step.
TEST_F(GoalScoring, WithNoScorerOnThePitchTheKickOffLineUpComesAtOnce) {
    struct Case {
        const char* what;
        int touchTeam, touchNumber;
        bool sentOff;  // the scoring side's player with that number
    } cases[] = {
        {"nobody touched it", 0, -1, false},
        {"an official touched it", 1, 11, false},
        {"own goal credited to a player sent off", 1, 5, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        restart();
        if (c.sentOff) p(0, c.touchNumber).onStage = false;
        int scored = GameManager::team1Score;
        ASSERT_TRUE(rollIntoGoal(-1, c.touchTeam, c.touchNumber));
        EXPECT_EQ(GameManager::team1Score, scored + 1);
        EXPECT_EQ(ball().scorer, nullptr);
        EXPECT_EQ(Ball::butcountdown, 10);
        everybody([](BPlayer& q) {
            EXPECT_FALSE(q.isScorer);
            EXPECT_NE(q.action, BPlayer::actionGoalCelebrate);
        });
        everybody([](BPlayer& q) { q.paused = false; });
        ASSERT_TRUE(runUntil([] { return Ball::butcountdown == 0; }, 2));
        expectKickOffLineUp(1);
    }
}

// Only a loose ball in open play, with no goal being celebrated, counts.
TEST_F(GoalScoring, AHeldBallOrABallOutOfPlayInTheGoalMouthDoesNotCount) {
    eng::Node* mouth = eng::activeScene().find("goal0");
    ASSERT_NE(mouth, nullptr);
    CageGoalScipt* goal = mouth->get<CageGoalScipt>();
    ASSERT_NE(goal, nullptr);
    struct Case {
        const char* what;
        bool hidden;
        int action, countdown;
        bool counts;
    } cases[] = {
        {"held by a keeper", true, 1, 0, false},
        {"a restart is on", false, 10, 0, false},
        {"a goal is being celebrated", false, 1, 200, false},
        {"loose in open play", false, 1, 0, true},
    };
    freezeAllBut({});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        putBall(0.5f, -53.4f);
        Ball::hidden = c.hidden;
        Ball::action = c.action;
        Ball::butcountdown = c.countdown;
        int scored = GameManager::team1Score + GameManager::team2Score;
        goal->onTriggerEnter(ballNode());
        EXPECT_EQ(GameManager::team1Score + GameManager::team2Score, scored + (c.counts ? 1 : 0));
        EXPECT_EQ(Ball::butcountdown, c.counts ? 460 : c.countdown);
    }
    // Nothing but the ball counts.
    Ball::hidden = false;
    Ball::action = 1;
    Ball::butcountdown = 0;
    int scored = GameManager::team1Score + GameManager::team2Score;
    goal->onTriggerEnter(*p(0, 9).node);
    EXPECT_EQ(GameManager::team1Score + GameManager::team2Score, scored);

    // A keeper carries the held ball over his line and into the net.
    restart();
    freezeAllBut({});
    int before = GameManager::team1Score + GameManager::team2Score;
    Ball::hidden = true;
    for (int i = 0; i <= 40; ++i) {
        ballNode().setPosition({0.5f, Ball::restHeight, -51.5f - 0.07f * static_cast<float>(i)});
        app.frame();
    }
    EXPECT_EQ(GameManager::team1Score + GameManager::team2Score, before);
    EXPECT_EQ(Ball::butcountdown, 0);
    EXPECT_EQ(Ball::action, 1) << "nor a restart";
}

class GoalCelebration : public Pitch {};

// The ball lies in the net while the goal is celebrated: a man who runs into it there does
// not take it, and the celebration goes on to the kick-off.
TEST_F(GoalCelebration, NobodyTakesTheBallFromTheNetDuringTheCelebration) {
    ASSERT_TRUE(rollIntoGoal(1, 1, 9));  // team 2 attacks +z in the first half
    BPlayer& q = p(0, 4);
    everybody([](BPlayer& r) { r.paused = false; });
    eng::Vec3 b = ballNode().position();
    put(q, b.x, b.z - 1.2f, 0);
    q.action = BPlayer::actionRun;
    q.speed = 0.15f;
    int countdown = Ball::butcountdown;
    for (int i = 0; i < 20; ++i) {
        q.action = BPlayer::actionRun;  // he keeps running at it
        q.CMove({0, 0, 0.15f});
        frames(1);
    }
    EXPECT_NE(Ball::holded, q.key());
    EXPECT_NE(q.action, BPlayer::actionControl);
    EXPECT_LT(Ball::butcountdown, countdown) << "the countdown goes on";
    EXPECT_GT(Ball::butcountdown, 0);
}

TEST_F(GoalCelebration, TheScorersCountdownEndsInAKickOffByTheSideThatConceded) {
    ASSERT_TRUE(rollIntoGoal(1, 1, 9));  // team 2 attacks +z in the first half
    BPlayer& s = p(1, 9);
    ASSERT_EQ(ball().scorer, &s);
    // They stand away from their spots, so that all of them walk back.
    everybody([](BPlayer& q) {
        if (q.number != 0 && &q != ball().scorer) put(q, q.x > 0 ? q.x - 8 : q.x + 8, q.z * 0.7f, 0);
        q.paused = false;
    });

    // He counts down one per step while he runs: 360 steps to the hand celebration.
    double t0 = now();
    int last = Ball::butcountdown;
    bool byOne = true;
    ASSERT_TRUE(runUntil([&] {
        int d = last - Ball::butcountdown;
        byOne &= d == 0 || d == 1;
        last = Ball::butcountdown;
        return Ball::butcountdown <= 100;
    }, 460));
    EXPECT_TRUE(byOne);
    EXPECT_NEAR(now() - t0, 360 * 0.02, 0.05);
    EXPECT_EQ(s.action, BPlayer::actionHandCelebrate);
    EXPECT_EQ(s.speed, 0);

    // Three seconds of it from the step he stopped, then everybody walks back.
    double stopped = s.at - 0.17;
    ASSERT_TRUE(runUntil([] { return Ball::butcountdown == 0; }, 4 * kFps));
    EXPECT_NEAR(now() - stopped, 3.2, 0.05);
    expectKickOffLineUp(0);
    EXPECT_FLOAT_EQ(p(0, 9).orix2, -3);
    EXPECT_FLOAT_EQ(p(0, 9).oriz2, 1);
    EXPECT_FLOAT_EQ(p(0, 10).orix2, 3);
    EXPECT_FLOAT_EQ(p(0, 10).oriz2, 1);

    // The director kicks off 13 s later, with team 1's takers on their spots.
    double t2 = now();
    ASSERT_TRUE(runUntil([] { return p(0, 1).phase == BPlayer::phasePlay; }, 14 * kFps));
    EXPECT_NEAR(now() - t2, 13, 0.1);
    EXPECT_EQ(Ball::phase, GameManager::phasePlay);
    everybody([](BPlayer& q) { EXPECT_EQ(q.phase, BPlayer::phasePlay) << q.node->name; });
    for (int n : {9, 10}) {
        eng::Vec3 at = p(0, n).node->position();
        EXPECT_LT(std::hypot(at.x - p(0, n).orix2, at.z - p(0, n).oriz2), 1.5f) << n;
    }
    int passes = MatchStats::passes[0];
    ASSERT_TRUE(runUntil([&] { return MatchStats::passes[0] > passes; }, 10 * kFps));
    EXPECT_TRUE(Ball::lastPlayerTouched == 9 || Ball::lastPlayerTouched == 10) << Ball::lastPlayerTouched;
    EXPECT_EQ(Ball::lastTouched, 0);
}

// ---------------------------------------------------------------------------------------
// Throw-ins

class RestartThrowIn : public Pitch {};

TEST_F(RestartThrowIn, TheNearestOfTheSideThatTouchedItNamesTheThrowerOfTheOther) {
    struct Case {
        const char* what;
        int touched, closer;
        std::vector<int> sentOff;  // of the throwing side
        int thrower;               // -1: any other on the pitch from 1 to 9
    } cases[] = {
        {"his number 4 was nearest", 1, 4, {}, 4},
        {"their keeper was nearest", 0, 0, {}, 1},
        {"nobody numbered", 1, 11, {}, 1},
        {"that number is sent off", 0, 6, {6}, -1},
        {"all but number 10 are sent off", 1, 3, {1, 2, 3, 4, 5, 6, 7, 8, 9}, 10},
    };
    freezeAllBut({});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        int throwing = 1 - c.touched;
        everybody([](BPlayer& q) {
            q.onStage = true;
            q.action = 0;
        });
        for (int n : c.sentOff) p(throwing, n).onStage = false;
        looseBall(34.6f, 10, {}, c.touched, 5);
        GameManager::closer[static_cast<std::size_t>(c.touched)] = c.closer;
        ball().setSidekick();
        ASSERT_EQ(Ball::action, 10);
        int n = Ball::kicknumber;
        if (c.thrower >= 0) {
            EXPECT_EQ(n, c.thrower);
        } else {
            EXPECT_GE(n, 1);
            EXPECT_LE(n, 9);
            EXPECT_NE(n, c.closer);
        }
        BPlayer& t = p(throwing, n);
        EXPECT_TRUE(t.onStage);
        EXPECT_EQ(t.action, BPlayer::actionKickSidekick);
        EXPECT_EQ(t.kickphase, 1);
        EXPECT_FLOAT_EQ(t.aimx, 35.2f);
        EXPECT_FLOAT_EQ(t.aimz, 10);
        for (int k = 0; k <= 10; ++k) {
            if (k != n) {
                EXPECT_NE(p(throwing, k).action, BPlayer::actionKickSidekick) << k;
            }
            EXPECT_NE(p(c.touched, k).action, BPlayer::actionKickSidekick) << k;
        }
    }
}

TEST_F(RestartThrowIn, TheComputersThrowerHoldsTheBallThenThrowsItToATeamMate) {
    looseBall(33.6f, 10, {6, 0, 0}, 1, 5);  // team 2 put it out: team 1 throws
    ASSERT_TRUE(runUntil([] { return Ball::action == 10; }, 30));
    BPlayer& t = p(0, Ball::kicknumber);
    ASSERT_EQ(t.action, BPlayer::actionKickSidekick);

    ASSERT_TRUE(runUntil([&] { return t.kickphase == 2; }, 15 * kFps)) << "he reaches the line";
    EXPECT_LT(std::abs(t.x - 35.2f), 0.8f);
    EXPECT_TRUE(Ball::hidden);
    EXPECT_TRUE(shown(t.handBall));
    EXPECT_FALSE(shown(&ballNode()));
    ASSERT_TRUE(runUntil([&] { return !t.animator->isOn(); }, kFps)) << "his pose freezes";

    // Held until his count reaches -100, the ball parked under him.
    bool held = true;
    ASSERT_TRUE(runUntil([&] {
        held &= t.kickphase != 2 || (Ball::hidden && ballNode().position().y < 0 && shown(t.handBall) &&
                                     std::hypot(ballNode().position().x - t.x, ballNode().position().z - t.z) < 0.01f);
        return t.kickphase != 2;
    }, 6 * kFps));
    EXPECT_TRUE(held);
    EXPECT_EQ(t.naction, -100);
    EXPECT_EQ(Ball::action, 10);

    ASSERT_TRUE(runUntil([] { return Ball::action == 1; }, kFps)) << "the release";
    EXPECT_FALSE(Ball::hidden);
    EXPECT_TRUE(shown(&ballNode()));
    EXPECT_FALSE(shown(t.handBall));
    EXPECT_EQ(Ball::lastTouched, 0);
    EXPECT_EQ(Ball::lastPlayerTouched, t.number);
    BPlayer* receiver = nullptr;
    for (int n = 1; n <= 10; ++n)
        if (p(0, n).action == BPlayer::actionGetBall) receiver = &p(0, n);
    ASSERT_NE(receiver, nullptr);
    EXPECT_NE(receiver, &t);
    EXPECT_FLOAT_EQ(receiver->pfx, t.shootfx);
    EXPECT_FLOAT_EQ(receiver->pfz, t.shootfz);
    EXPECT_LT(body().velocity().x, -1) << "into the pitch";
    ASSERT_TRUE(runUntil([&] { return t.action == 0 && t.phase == BPlayer::phasePlay; }, kFps));
    EXPECT_TRUE(t.animator->isOn());
}

// The computer's thrower draws a team-mate on the pitch far enough from the ball; with
// nobody, the ball goes into the pitch to nobody. The draw runs in a child that a draw
// without end cannot stall.
TEST_F(RestartThrowIn, TheComputersThrowerDrawsAReceiverOnThePitchOrThrowsToNobody) {
    looseBall(33.6f, 10, {6, 0, 0}, 1, 5);
    ASSERT_TRUE(runUntil([] { return Ball::action == 10; }, 30));
    BPlayer& t = p(0, Ball::kicknumber);
    ASSERT_EQ(t.action, BPlayer::actionKickSidekick);
    freezeAllBut({});
    const int a = t.number == 2 ? 3 : 2, b = t.number == 8 ? 7 : 8;  // two besides the thrower
    struct Case {
        const char* what;
        std::vector<int> far, sentOff;
        int receiver;  // 0: nobody
    } cases[] = {
        {"one far enough", {a}, {}, a},
        {"everybody near", {}, {}, 0},
        {"only men sent off far enough", {a, b}, {a, b}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (int n = 1; n <= 10; ++n) {
            p(0, n).onStage = true;
            p(0, n).bdist = 16;
            p(0, n).action = n == t.number ? BPlayer::actionKickSidekick : 0;
        }
        for (int n : c.far) p(0, n).bdist = 400;
        for (int n : c.sentOff) p(0, n).onStage = false;
        EXPECT_EXIT(
            {
                ::alarm(5);
                t.sendkickball();
                int got = 0;
                for (int n = 1; n <= 10; ++n)
                    if (p(0, n).action == BPlayer::actionGetBall) got = n;
                std::_Exit(got);
            },
            testing::ExitedWithCode(c.receiver), "");
    }
}

// The thrower faces the stick while he holds the ball and the throw goes along it, to the
// team-mate nearest the line of the throw.
TEST_F(RestartThrowIn, APersonsThrowGoesAlongTheStick) {
    using eng::Key;
    struct Case {
        float side;  // the touchline, by the sign of x
        std::vector<Key> stick;
        float heading;
    } cases[] = {
        {-1, {Key::Up}, kPi / 2},
        {-1, {Key::Up, Key::Right}, 3 * kPi / 4},
        {1, {Key::Down, Key::Left}, -kPi / 4},
    };
    eng::Input& in = eng::input();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.heading);
        restart();
        GameManager::human1 = true;
        looseBall(33.6f * c.side, -10, {6 * c.side, 0, 0}, 1, 5);
        ASSERT_TRUE(runUntil([] { return Ball::action == 10; }, 30));
        BPlayer& t = p(0, Ball::kicknumber);
        freezeAllBut({&t});
        for (Key k : c.stick) in.keyEvent(k, true);
        ASSERT_TRUE(runUntil([&] { return t.kickphase == 2 && !t.animator->isOn(); }, 15 * kFps));
        for (Key k : c.stick) in.keyEvent(k, false);
        frames(3);
        EXPECT_NEAR(t.roty, c.heading, 1e-4) << "he faces the stick, which keeps its last direction";
        BPlayer& mate = p(0, t.number == 6 ? 7 : 6);
        put(mate, t.x + 9.7f * std::sin(c.heading), t.z + 9.7f * std::cos(c.heading), 0);
        frames(20);
        ASSERT_EQ(t.kickphase, 2) << "he waits for the button";

        in.keyEvent(Key::Space, true);
        app.frame();
        in.keyEvent(Key::Space, false);
        ASSERT_TRUE(runUntil([&] { return t.kickphase >= 3; }, 3));
        EXPECT_GT(t.naction, -100) << "thrown by the button, not by the time limit";
        ASSERT_TRUE(runUntil([] { return Ball::action == 1 && !Ball::hidden; }, kFps));
        EXPECT_GT(std::hypot(t.shootfx, t.shootfz), 0) << "a receiver along the line";
        EXPECT_NEAR(std::atan2(t.shootfx, t.shootfz), c.heading, 1e-3);
        eng::Vec3 b = ballNode().position();
        EXPECT_NEAR(std::atan2(b.x - t.x, b.z - t.z), c.heading, 0.05f);
        eng::Vec3 v = body().velocity();
        EXPECT_NEAR(std::atan2(v.x, v.z), c.heading, 0.02f);
    }
}

TEST_F(RestartThrowIn, AThrowerTakenOutOfHisHoldMovesAgainWithEmptyHands) {
    looseBall(-33.6f, 0, {-6, 0, 0}, 0, 5);
    ASSERT_TRUE(runUntil([] { return Ball::action == 10; }, 30));
    BPlayer& t = p(1, Ball::kicknumber);
    ASSERT_TRUE(runUntil([&] { return t.kickphase == 2 && !t.animator->isOn(); }, 15 * kFps));
    ASSERT_TRUE(shown(t.handBall));
    // The half ends while he holds the ball: the clock a second past the end, however long
    // the throw took to come.
    gm().zetimestart -= gm().zetime + 1;
    ASSERT_TRUE(runUntil([&] { return t.action != BPlayer::actionKickSidekick; }, 10));
    frames(2);
    EXPECT_TRUE(t.animator->isOn());
    EXPECT_FALSE(shown(t.handBall));
    eng::Vec3 from = t.node->position();
    frames(30);
    EXPECT_GT(eng::distance(t.node->position(), from), 1) << "he walks off";
}

// ---------------------------------------------------------------------------------------
// Corners

class RestartCorner : public Pitch {};

TEST_F(RestartCorner, TheTakerWalksToTheFlagWaitsThenCrosses) {
    looseBall(20, -51.8f, {0, 0, -6}, 1, 3);  // off team 2's defender: team 1 attacks -z
    ASSERT_TRUE(runUntil([] { return Ball::action == 9; }, 30));
    BPlayer& t = p(0, Ball::kicknumber);
    ASSERT_EQ(t.action, BPlayer::actionKickCorner);
    EXPECT_FLOAT_EQ(t.aimx, 36);
    EXPECT_FLOAT_EQ(t.aimz, -51.5f);

    ASSERT_TRUE(runUntil([&] { return t.kickphase == 2; }, 20 * kFps)) << "he reaches the flag";
    double t0 = now();
    EXPECT_LT(std::hypot(t.node->position().x - 36, t.node->position().z + 51.5f), 0.5f);
    frames(10);
    eng::Vec3 b = ballNode().position();
    EXPECT_NEAR(b.x, 33.4f, 1e-3);
    EXPECT_NEAR(b.y, Ball::restHeight, 1e-3);
    EXPECT_NEAR(b.z, -51.9f, 1e-3);
    EXPECT_EQ(Ball::action, 9);

    ASSERT_TRUE(runUntil([&] { return t.kickphase == 3; }, 4 * kFps));
    EXPECT_NEAR(now() - t0, 2.5, 0.1) << "250 counts, two a step";
    ASSERT_TRUE(runUntil([&] { return t.action == BPlayer::actionShoot; }, 2 * kFps)) << "the run-up ends in the kick";
    ASSERT_TRUE(runUntil([] { return Ball::action == 1; }, kFps));
    EXPECT_EQ(Ball::lastTouched, 0);
    EXPECT_EQ(Ball::lastPlayerTouched, t.number);
    eng::Vec3 v = body().velocity();
    EXPECT_GT(std::hypot(v.x, v.z), 10);
    EXPECT_GT(v.y, 0) << "crossed in the air";
    EXPECT_LT(v.x, 0) << "into the pitch";
}

TEST_F(RestartCorner, TheFirstCornerBoxShowsAtTheFirstCornerOfTheSideAPersonSteersOnly) {
    GameManager::human1 = true;
    struct Case {
        const char* what;
        float z;
        int touched;
        int attacking;
        bool box;
    } cases[] = {
        {"team 2's corner", 53.2f, 0, 1, false},
        {"team 1's first", -53.2f, 1, 0, true},
        {"team 1's second", -53.2f, 1, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        gm().popupBox->hide();
        looseBall(10, c.z, {}, c.touched, 4);
        frames(3);
        ASSERT_EQ(Ball::action, 9);
        EXPECT_EQ(p(c.attacking, Ball::kicknumber).action, BPlayer::actionKickCorner);
        EXPECT_EQ(gm().popupBox->isVisible(), c.box);
        EXPECT_EQ(read(kFirstCorner), c.attacking == 0 ? 1 : 0);
    }
}

// A corner with no end given is taken at the end the ball is at, by the side attacking it.
TEST_F(RestartCorner, ACornerWithNoEndGivenIsTakenAtTheEndTheBallIsAt) {
    freezeAllBut({});
    for (int end : {1, -1}) {
        SCOPED_TRACE(end);
        looseBall(20, 40.f * static_cast<float>(end), {}, 0, 5);
        ball().setCorner(0);
        ASSERT_EQ(Ball::action, 9);
        BPlayer& t = p(attacking(end), Ball::kicknumber);
        EXPECT_EQ(t.action, BPlayer::actionKickCorner);
        EXPECT_FLOAT_EQ(t.aimx, 36);
        EXPECT_FLOAT_EQ(t.aimz, 51.5f * static_cast<float>(end));
    }
}

// ---------------------------------------------------------------------------------------
// Goal kicks

class RestartGoalKick : public Pitch {};

TEST_F(RestartGoalKick, TheKeeperDefendingThatGoalTakesItInFrontOfHisGoal) {
    struct Case {
        int half, end;
        int touched;  // an attacker of that goal
        int kicking;
    } cases[] = {
        {0, -1, 0, 1},
        {0, 1, 1, 0},
        {1, 1, 0, 1},
        {1, -1, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "half " << c.half << ", end " << c.end);
        restart();
        if (c.half == 1) {
            ASSERT_NO_FATAL_FAILURE(toSecondHalf());
        }
        float E = static_cast<float>(c.end);
        looseBall(10, 53.2f * E, {}, c.touched, 9);
        frames(3);
        ASSERT_EQ(Ball::action, 23);
        EXPECT_EQ(Ball::kicknumber, 0);
        BPlayer& k = p(c.kicking, 0);
        ASSERT_EQ(k.direction, -c.end) << "he defends that goal";
        EXPECT_EQ(k.action, BPlayer::actionKick6metre);
        EXPECT_FLOAT_EQ(k.aimx, 6.5f);
        EXPECT_FLOAT_EQ(k.aimz, 51.5f * E);
        for (int n = 1; n <= 10; ++n) {
            SCOPED_TRACE(n);
            BPlayer& own = p(c.kicking, n);
            BPlayer& other = p(1 - c.kicking, n);
            // Halfway between resting and attacking depths; the others back to their spots,
            // where some stand already.
            EXPECT_EQ(own.action, BPlayer::action6metre);
            EXPECT_FLOAT_EQ(own.aimx, own.orix);
            EXPECT_FLOAT_EQ(own.aimz, (own.startz + own.oriz) / 2);
            EXPECT_TRUE(other.action == BPlayer::action6metre || other.action == BPlayer::actionWait) << other.action;
            EXPECT_FLOAT_EQ(other.aimx, other.orix);
            EXPECT_FLOAT_EQ(other.aimz, other.oriz);
        }

        ASSERT_TRUE(runUntil([&] { return k.kickphase == 2; }, 15 * kFps));
        frames(5);
        eng::Vec3 b = ballNode().position();
        EXPECT_NEAR(b.x, 8, 1e-3);
        EXPECT_NEAR(b.z, 47 * E, 1e-3) << "the ball in front of his goal";
        ASSERT_TRUE(runUntil([&] { return k.kickphase == 4; }, 5 * kFps));
        EXPECT_EQ(k.action, BPlayer::actionShoot);
        ASSERT_TRUE(runUntil([] { return Ball::action == 1; }, kFps));
        EXPECT_EQ(Ball::lastTouched, c.kicking);
        EXPECT_EQ(Ball::lastPlayerTouched, 0);
        EXPECT_LT(body().velocity().z * E, -3) << "away from his goal";
    }
}

// A goal kick and a corner are lofted: how high the ball goes and where it first comes down,
// with nobody but the taker moving.
TEST_F(Pitch, AGoalKickAndACornerRiseHighAndComeDownWhereTheyAreMeant) {
    struct Case {
        const char* what;
        float x, z;  // where the ball goes out, off team 2's number 9
        int state;
        float lowest, highest;  // the peak
        bool inTheBox;          // else near the halfway line
    } cases[] = {
        {"goal kick", 10, 53.2f, 23, 8, 15, false},
        {"corner", 20, -53.2f, 9, 4.5f, 10, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        restart();
        looseBall(c.x, c.z, {}, 1, 9);
        frames(3);
        ASSERT_EQ(Ball::action, c.state);
        BPlayer& taker = p(0, Ball::kicknumber);
        freezeAllBut({&taker});
        ASSERT_TRUE(runUntil([] { return Ball::action == 1; }, 20 * kFps));
        float peak = 0;
        ASSERT_TRUE(runUntil(
            [&] {
                float y = ballNode().position().y;
                peak = std::max(peak, y);
                return peak > 2 && y < 0.35f;
            },
            5 * kFps));
        eng::Vec3 b = ballNode().position();
        EXPECT_GT(peak, c.lowest);
        EXPECT_LT(peak, c.highest);
        if (c.inTheBox) {
            EXPECT_LT(std::abs(b.x), 20.16f);
            EXPECT_GT(std::abs(b.z), 36.f);
        } else {
            EXPECT_LT(std::abs(b.z), 10.f);
        }
    }
}

// ---------------------------------------------------------------------------------------
// Debug keys

// The keys that end the match in a win, call a foul, give a corner or a throw-in work in a
// debug build only.
TEST_F(Pitch, TheDebugKeysActOnlyInADebugBuild) {
#ifdef ELEVENS_DEBUG_BUILD
    constexpr bool debugBuild = true;
#else
    constexpr bool debugBuild = false;
#endif
    struct Case {
        eng::Key key;
        const char* name;
    } cases[] = {{eng::Key::E, "e"}, {eng::Key::F, "f"}, {eng::Key::C, "c"}, {eng::Key::S, "s"}};
    for (const auto& [k, name] : cases) {
        SCOPED_TRACE(name);
        freezeAllBut({});
        looseBall(10, 20, {}, 0, 5);
        const int score1 = GameManager::team1Score, score2 = GameManager::team2Score;
        eng::input().keyEvent(k, true);
        frames(3);
        eng::input().keyEvent(k, false);
        const bool acted = Ball::action != 1 || Ball::nfault != 0 || GameManager::halftime != 0 ||
                           GameManager::team1Score != score1 || GameManager::team2Score != score2;
        EXPECT_EQ(acted, debugBuild);
        if (acted) restart();
    }
}

// ---------------------------------------------------------------------------------------
// Every kind of restart, from the ball going out to the taker's kick.

class RestartTiming : public Pitch {};

TEST_F(RestartTiming, EveryRestartIsBackInOpenPlayWithinTwentySeconds) {
    struct Case {
        const char* what;
        float x, z;
        int touched;
        int state, taker;
    } cases[] = {
        {"throw-in, right", 34.6f, 10, 1, 10, 0},
        {"throw-in, left", -34.6f, -20, 0, 10, 1},
        {"corner at -z", 10, -53.2f, 1, 9, 0},
        {"corner at +z", -10, 53.2f, 0, 9, 1},
        {"goal kick at -z", 10, -53.2f, 0, 23, 1},
        {"goal kick at +z", -10, 53.2f, 1, 23, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        restart();
        looseBall(c.x, c.z, {}, c.touched, 5);
        frames(3);
        ASSERT_EQ(Ball::action, c.state);
        int taker = Ball::kicknumber;
        double t0 = now();
        ASSERT_TRUE(runUntil([] { return Ball::action == 1 && !Ball::hidden; }, 20 * kFps));
        EXPECT_LT(now() - t0, 20);
        EXPECT_EQ(Ball::lastTouched, c.taker);
        EXPECT_EQ(Ball::lastPlayerTouched, taker);
        EXPECT_GT(body().velocity().length(), 3) << "the ball is on its way";
    }
}

}  // namespace
