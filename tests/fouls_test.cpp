// Fouls and the officials on the headless match scene, seeded: the call and the card, the
// referee's run and countdown, the penalty and the free kick with its wall, the taker's kick
// back to open play, the sending-off; where the referee stands and the assistants' flags.
#include "live_match.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <initializer_list>
#include <numbers>

#include <unistd.h>

#include "engine/core/app.h"
#include "engine/core/clock.h"
#include "engine/core/prefs.h"
#include "engine/core/random.h"
#include "engine/physics/ball_body.h"
#include "engine/platform/headless/headless_backend.h"
#include "engine/render/components.h"
#include "engine/scene/node.h"
#include "engine/scene/scene_manager.h"
#include "game/agents/field_player.h"
#include "game/agents/fouls.h"
#include "game/agents/main_referee_player.h"
#include "game/laws/ball.h"
#include "game/league/saved_progress.h"
#include "game/match/game_manager.h"
#include "game/match/match_start.h"
#include "game/match/match_stats.h"
#include "game/players/bplayer.h"
#include "game/ui/ads.h"

namespace {

// Plays seeded matches frame by frame and checks a foul from the call to the restart through the
// static state of Ball and GameManager. Ball::nfault carries the sequence: 0 with no foul pending,
// -1 while the referee runs or shows a card, above 0 during the countdown, and 0 again once the
// kick is set up with Ball::action at 12 or 212. Ball::action returns to 1 when the ball is
// kicked. Tests either run frames through these stages or call setFault, doFault, move or
// fixedUpdate directly to look at one step. Because the state is static, a test that makes several
// calls must reset it with openPlay or restart between them.
constexpr int kFps = 60;
constexpr float kPi = std::numbers::pi_v<float>;

// Most helpers are static because they work on the static match state; framesUntil is not, since
// it needs the fixture's app to run frames. Tests usually go from call to a wait on Ball::nfault,
// and use openPlay when the next case can keep the same scene.
class Foul : public LiveMatch {
protected:
    // Frames until done, or -1.
    int framesUntil(const std::function<bool()>& done, int maxFrames) {
        // The condition is tested before each frame, so a state that already holds gives 0 without
        // running a frame, and one that first holds after the third frame gives 3.
        for (int i = 0; i <= maxFrames; ++i) {
            if (done()) return i;
            app.frame();
        }
        return -1;
    }
    // The cast is unchecked: slot 0 must hold the main referee. Slots 1 and 2 are the assistants
    // and are reached as plain BPlayer.
    static MainRefereePlayer& referee() { return *static_cast<MainRefereePlayer*>(GameManager::referees[0]); }
    static BPlayer& assistant(int i) { return *GameManager::referees[static_cast<std::size_t>(i)]; }
    // What a contact rule does: the offender's number on the ball, then the call with the
    // fouled player's position, here the ball's. True when the ball took it.
    static bool call(int fouling, float x, float z, int offender, float card) {
        // The ball has to be placed first, because setFault refuses a spot 5 or more away from it.
        putBall(x, z);
        ball().exitnumber = offender;
        // Read before the call, since setFault itself moves nfault to -1. Without this, a call
        // refused because an earlier one is still pending at -1 would look as if it had been
        // taken.
        const bool free = Ball::nfault == 0;
        ball().setFault(fouling, x, z, x, z, card);
        return free && Ball::nfault == -1;
    }
    // Open play again between calls on the same scene.
    static void openPlay() {
        // A call needs both action 1 and nfault 0, so both are put back. Positions are left alone,
        // and a test that needs a player in a particular action must set it after this, because
        // each player's action is cleared here.
        Ball::action = 1;
        Ball::nfault = 0;
        Ball::movewy = false;
        everybody([](BPlayer& q) { q.action = 0; });
    }
    // The actions in which a player is held for a set piece. After the kick nobody but the keepers
    // and the taker is checked against them, and none of the rest may still be in one.
    static bool isSetPieceAction(int a) {
        return a == BPlayer::actionWaitStill || a == BPlayer::actionWait || a == BPlayer::actionWallFreethrow ||
               a == BPlayer::actionFreethrow;
    }
    // Measured on the ground plane only; height is left out.
    static float distanceToAim(const BPlayer& q) {
        eng::Vec3 at = q.node->position();
        return std::hypot(at.x - q.aimx, at.z - q.aimz);
    }
};

// Adds nothing to Foul; it gives the tests about the officials a suite name of their own.
class Referee : public Foul {};

// ---------------------------------------------------------------------------------------
// The call

TEST_F(Foul, TheBallTakesACallOnlyInOpenPlayNearTheFouledPlayer) {
    struct Case {
        const char* what;
        float offset;  // from the ball to the spot, along x
        // state goes into Ball::action, where 1 is open play and 10 a throw-in, and pending into
        // Ball::nfault. The distance limit is exclusive: 4.9 is taken, 5 is refused.
        int state, pending;
        bool taken;
    } cases[] = {
        {"at the ball", 0, 1, 0, true},
        {"4.9 away", 4.9f, 1, 0, true},
        {"5 away", 5, 1, 0, false},
        {"throw-in pending", 0, 10, 0, false},
        {"referee on his way", 0, 1, -1, false},
        {"countdown running", 0, 1, 30, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        openPlay();
        Ball::action = c.state;
        Ball::nfault = c.pending;
        // A value off the pitch, so that a refused call which still wrote its spot would show.
        Ball::bfx = Ball::bfz = 99;
        // These three are set after openPlay, which would clear them. They stand for the actions a
        // call must not interrupt, while the other players are expected to stop and wait.
        p(0, 3).action = BPlayer::actionTacle;
        p(1, 4).action = BPlayer::actionFall;
        p(1, 5).action = BPlayer::actionStand;
        putBall(0, 20);
        ball().exitnumber = 6;
        ball().setFault(0, c.offset, 20, 0, 20, 0);
        EXPECT_EQ(Ball::nfault, c.taken ? -1 : c.pending);
        if (!c.taken) {
            EXPECT_EQ(Ball::action, c.state);
            EXPECT_EQ(Ball::bfx, 99) << "nothing of the call is recorded";
            continue;
        }
        EXPECT_EQ(Ball::action, 12);
        EXPECT_FLOAT_EQ(Ball::bfx, c.offset);
        EXPECT_FLOAT_EQ(Ball::bpx, c.offset);
        EXPECT_FLOAT_EQ(Ball::bfz, 20);
        EXPECT_EQ(Ball::bfindex, 0);
        // The direction kept with the foul is that of the side that was fouled, here index 1,
        // because it takes the kick.
        EXPECT_EQ(Ball::bfdirection, p(1, 1).direction);
        EXPECT_EQ(ball().exiter, &p(0, 6));
        EXPECT_EQ(referee().action, BPlayer::actionRefFault);
        everybody([](BPlayer& q) {
            SCOPED_TRACE(q.node->name);
            // Players are told apart by address, so the check does not depend on names or numbers,
            // which both sides share.
            bool down = &q == &p(0, 3) || &q == &p(1, 4) || &q == &p(1, 5);
            if (!down) {
                EXPECT_EQ(q.action, BPlayer::actionWaitStill);
            }
        });
        EXPECT_EQ(p(0, 3).action, BPlayer::actionTacle) << "a tackle, a fall or getting up goes on";
        EXPECT_EQ(p(1, 4).action, BPlayer::actionFall);
        EXPECT_EQ(p(1, 5).action, BPlayer::actionStand);
    }
}

// Two free players of either side meet head on; how often the one run into goes down.
TEST_F(Foul, PlayersWhoMeetTripOnlyInAChallengeForTheBall) {
    struct Case {
        const char* what;
        float ballX, ballZ;  // he stands at (0.5, 0), the one running into him at the origin
        bool hasIt;
        bool trips;
    } cases[] = {
        {"the ball at his feet", 2.1f, 0, true, true},
        {"the ball loose beside him", 2.1f, 0, false, true},
        {"the ball 3.5 m away", 0.5f, 3.5f, false, false},
    };
    auto& runner = static_cast<FieldPlayer&>(p(0, 6));
    BPlayer& q = p(1, 7);
    // The contact is built by hand and passed straight to onMoverHit, so no frame runs and the 200
    // tries of a case start from the same positions and differ only by chance.
    eng::MoverHit hit{q.node, {1, 0, 0}, {}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        int falls = 0;
        for (int i = 0; i < 200; ++i) {
            // Comes first in each try because it clears the actions the lines below set, and
            // because a call left pending by one try would otherwise carry over into the next.
            openPlay();
            put(runner, 0, 0, kPi / 2);
            put(q, 0.5f, 0, -kPi / 2);
            putBall(c.ballX, c.ballZ);
            runner.action = BPlayer::actionRun;
            runner.nhit = 0;
            q.action = c.hasIt ? BPlayer::actionControl : BPlayer::actionRun;
            runner.onMoverHit(hit);
            falls += q.action == BPlayer::actionFall;
        }
        // One meeting in five trips.
        if (c.trips) {
            // One in five of 200 tries is 40 falls on average, with a standard deviation of about
            // 5.7 (the root of 200 x 0.2 x 0.8). The limits of 20 and 70 lie more than three
            // deviations away on either side, so they catch a wrong rate and not an unlucky seed.
            EXPECT_GT(falls, 20);
            EXPECT_LT(falls, 70);
        } else {
            EXPECT_EQ(falls, 0);
        }
    }
}

TEST_F(Foul, ASecondCallWhileTheFirstIsPendingChangesNothing) {
    BPlayer& F = p(1, 7);
    BPlayer& V = p(0, 8);
    put(F, -10, -20);
    put(V, -10.5f, -20);
    F.action = V.action = 0;
    ASSERT_TRUE(call(0, 0, 20, 6, 1));
    // The referee's aim and run time are saved because an accepted second call would send him to
    // the new spot.
    const float aimx = referee().aimx, aimz = referee().aimz;
    const int naction = referee().naction;
    for (int pending : {-1, 45}) {
        SCOPED_TRACE(pending);
        Ball::nfault = pending;
        Ball::action = 1;  // even were play on again: the pending foul alone refuses it
        // The ball is then put on the fouled player, so that distance cannot be the reason for the
        // refusal either. What is left to refuse the call is nfault, tried both at -1 and in the
        // countdown.
        putBall(-10.5f, -20);
        EXPECT_FALSE(callFoul(F, V, &ball()));
        EXPECT_EQ(Ball::nfault, pending);
        EXPECT_FLOAT_EQ(Ball::bfx, 0);
        EXPECT_FLOAT_EQ(Ball::bfz, 20);
        EXPECT_EQ(Ball::bfindex, 0);
        EXPECT_EQ(Ball::bfcard, 1);
        EXPECT_EQ(ball().exiter, &p(0, 6));
        EXPECT_FLOAT_EQ(referee().aimx, aimx);
        EXPECT_FLOAT_EQ(referee().aimz, aimz);
        EXPECT_EQ(referee().naction, naction);
    }
}

TEST_F(Foul, ACardIsShownUnlessTheOffenderStoodStillAndAKeeperIsNeverSentOff) {
    struct Case {
        const char* what;
        int offender, offenderAction;
        // card is what the contact asks for, shown what is kept in Ball::bfcard: 2 red, 1 yellow,
        // 0 none. A red for the keeper comes out as 1, and a red for an offender in
        // actionWaitStill as 0.
        float card, shown;
    } cases[] = {
        {"red", 5, 0, 2, 2},
        {"yellow", 5, 0, 1, 1},
        {"none", 5, 0, 0, 0},
        {"red to the keeper", 0, 0, 2, 1},
        {"yellow to the keeper", 0, 0, 1, 1},
        {"red to one standing still", 5, BPlayer::actionWaitStill, 2, 0},
    };
    MainRefereePlayer& r = referee();
    ASSERT_NE(r.card, nullptr);
    ASSERT_NE(r.cardmat, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        openPlay();
        // Must follow openPlay, which sets the action to 0, and come before the call, which reads
        // it to decide on the card and then makes the players wait.
        p(0, c.offender).action = c.offenderAction;
        ASSERT_TRUE(call(0, -5, 30, c.offender, c.card));
        EXPECT_EQ(Ball::bfcard, c.shown);
        EXPECT_EQ(ball().exiter, &p(0, c.offender));
        // Phase 2 is the run with a card to show, phase 1 the run without one.
        EXPECT_EQ(r.kickphase, c.shown > 0 ? 2 : 1);
        EXPECT_EQ(r.card->active(), c.shown > 0);
        auto* drawn = r.card->get<eng::MeshRenderer>();
        ASSERT_NE(drawn, nullptr);
        EXPECT_TRUE(drawn->visible) << "the object alone shows or hides the card";
        if (c.shown > 0) {
            // Yellow is red and green light together, so the green channel alone tells the cards
            // apart: high for yellow, low for red.
            bool red = r.cardmat->color[1] < 0.5f;
            EXPECT_EQ(red, c.shown == 2) << "green " << r.cardmat->color[1];
        }
    }
}

// ---------------------------------------------------------------------------------------
// The referee's run and countdown, the penalty

TEST_F(Referee, SignalsTheKickOnArrivalOrAfterShowingTheCardAndTheBallCountsItDownEachStep) {
    struct Case {
        // The countdown is in fixed steps: 60 when he signals on arrival, 45 when a card was shown
        // first.
        float card;
        int countdown;
    } cases[] = {{0, 60}, {1, 45}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.card);
        restart();
        MainRefereePlayer& r = referee();
        // An offender left in actionWaitStill would get no card, so he is given another action
        // before the call.
        p(0, 4).action = 0;
        ASSERT_TRUE(call(0, -12, 25, 4, c.card));
        const float aimx = r.aimx, aimz = r.aimz;
        if (c.card > 0) {
            // Phase 3 is the showing of the card. It begins on arrival, and nfault stays at -1
            // until it is over, which takes about 120 frames or two seconds.
            ASSERT_TRUE(runUntil([&] { return r.kickphase == 3; }, 20 * kFps));
            EXPECT_LT(std::hypot(r.node->position().x - aimx, r.node->position().z - aimz), 1.2f) << "he has arrived";
            EXPECT_EQ(Ball::nfault, -1);
            EXPECT_TRUE(r.card->active()) << "shown";
            int showing = framesUntil([] { return Ball::nfault != -1; }, 4 * kFps);
            EXPECT_NEAR(showing, 120, 1);
            EXPECT_FALSE(r.card->active()) << "put away once shown";
        } else {
            ASSERT_TRUE(runUntil([] { return Ball::nfault != -1; }, 20 * kFps));
            EXPECT_LT(std::hypot(r.node->position().x - aimx, r.node->position().z - aimz), 1.2f) << "on arrival";
        }
        EXPECT_EQ(r.kickphase, 5);
        EXPECT_LE(Ball::nfault, c.countdown);
        // The ball may already have counted one step in the frame in which the signal is first
        // seen, so one less than the full count is accepted.
        EXPECT_GE(Ball::nfault, c.countdown - 1);
        // 50 steps a second against 60 frames.
        int counted = framesUntil([] { return Ball::nfault == 0; }, 3 * kFps);
        // Steps are turned into frames by 60/50: a count of 60 lasts 72 frames and a count of 45
        // lasts 54.
        EXPECT_NEAR(counted, c.countdown * 6 / 5, 2);
        EXPECT_EQ(Ball::action, 12) << "set up, not yet kicked";
    }
}

TEST_F(Foul, AFoulInThePenaltyAreaIsAPenaltyFromTheSpot) {
    struct Case {
        const char* what;
        int fouling;
        float x, z;
        bool human1, human2;
        int kickAction, keeperAction;
    } cases[] = {
        // Team 1 defends z = +52.5 in the first half.
        {"computer against computer", 0, 10, 40, false, false, BPlayer::actionKickPenalty, BPlayer::actionFreethrow},
        {"taken by the second person", 0, 10, 40, false, true, BPlayer::actionHKickPenalty, BPlayer::actionFreethrow},
        {"saved by the person", 0, 10, 40, true, false, BPlayer::actionKickPenalty, BPlayer::actionHGoalStop},
        {"taken by the person", 1, -10, -40, true, false, BPlayer::actionHKickPenalty, BPlayer::actionFreethrow},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        restart();
        // Set after restart, for the new scene. human1 plays for index 0 and human2 for index 1,
        // so the same foul by index 0 puts the first person in goal or the second on the ball.
        GameManager::human1 = c.human1;
        GameManager::human2 = c.human2;
        int kicking = 1 - c.fouling;
        // The kicking side's direction gives the sign of the goal it attacks. With +1 the ball
        // goes to z 41.8, the taker to 38.8 and the keeper to 52.1; with -1 the three are
        // mirrored.
        float ad = static_cast<float>(p(kicking, 1).direction);
        ASSERT_TRUE(call(c.fouling, c.x, c.z, 3, 0));
        // The first wait covers the referee's run, the second the countdown. The ball and the
        // players are given their places when the count reaches 0, so nothing below may be read
        // earlier.
        ASSERT_TRUE(runUntil([] { return Ball::nfault > 0; }, 20 * kFps));
        ASSERT_TRUE(runUntil([] { return Ball::nfault == 0; }, 3 * kFps));
        EXPECT_TRUE(Ball::isPenalty);
        EXPECT_EQ(Ball::nwall, 0);
        EXPECT_FLOAT_EQ(Ball::bfx, 0);
        EXPECT_FLOAT_EQ(Ball::bfz, 41.8f * ad);
        eng::Vec3 b = ballNode().position();
        EXPECT_NEAR(b.x, 0, 1e-3);
        EXPECT_NEAR(b.z, 41.8f * ad, 1e-3);
        EXPECT_NEAR(b.y, Ball::restHeight, 0.05f);
        BPlayer& kicker = p(kicking, Ball::kicknumber);
        EXPECT_EQ(kicker.action, c.kickAction);
        EXPECT_EQ(kicker.kickphase, 1);
        EXPECT_NEAR(kicker.aimx, 0, 1e-3);
        EXPECT_NEAR(kicker.aimz, (41.8f - 3) * ad, 1e-3) << "three behind the ball";
        BPlayer& keeper = p(c.fouling, 0);
        EXPECT_EQ(keeper.action, c.keeperAction);
        EXPECT_FLOAT_EQ(keeper.aimz, 52.1f * ad) << "on his line";
        EXPECT_EQ(Ball::action, 12) << "a penalty waits for the kick, whoever takes it";
        for (int team : {0, 1})
            for (int n = 1; n <= 10; ++n) {
                BPlayer& q = p(team, n);
                if (&q == &kicker) continue;
                // The area reaches 16.5 m out from the goal line at 52.5, which leaves 36 as the
                // nearest permitted place; the extra thousandth is for rounding. The absolute
                // value covers both ends.
                EXPECT_LE(std::abs(q.aimz), 36.001f) << q.node->name << " waits outside the area";
            }
        EXPECT_FLOAT_EQ(referee().aimx, 9);
        EXPECT_FLOAT_EQ(referee().aimz, 42 * ad);
        EXPECT_EQ(referee().action, BPlayer::actionFreethrow);
    }
}

// A penalty warns the keeper it is aimed at, though nobody of the taker's side has had the
// ball yet. The kick is taken in a child, so that a keeper not found fails the test instead
// of crashing the run.
TEST_F(Foul, APenaltyTakenBeforeHisSideHasHadTheBallWarnsTheKeeper) {
    for (int kicking : {0, 1}) {
        SCOPED_TRACE(kicking);
        restart();
        const float ad = static_cast<float>(p(kicking, 1).direction);
        // Multiplying both coordinates by the direction puts the foul in the area the kicking side
        // attacks, whichever side that is.
        ASSERT_TRUE(call(1 - kicking, 10 * ad, 40 * ad, 3, 0));
        // The child reports by exit code: 0 when the keeper was given the taker's target, 1 when
        // he was not, 2 when no kick came in time. The alarm ends a child that hangs. The keeper's
        // copy of the target is zeroed first and the taker's must not be zero, so two untouched
        // values cannot pass as a match. What the child does to the match does not reach the
        // parent, which restarts for the next side.
        EXPECT_EXIT(
            {
                ::alarm(60);
                BPlayer& keeper = p(1 - kicking, 0);
                keeper.bshootfx = keeper.bshootfz = 0;
                const bool kicked = runUntil([&] {
                    return Ball::nfault == 0 && p(kicking, Ball::kicknumber).action == BPlayer::actionShoot;
                }, 40 * kFps);
                const BPlayer& kicker = p(kicking, Ball::kicknumber);
                const bool warned = kicker.shootfz != 0 && std::abs(keeper.bshootfx - kicker.shootfx) < 0.01f &&
                                    std::abs(keeper.bshootfz - kicker.shootfz) < 0.01f;
                std::_Exit(!kicked ? 2 : warned ? 0 : 1);
            },
            testing::ExitedWithCode(0), "");
    }
}

// ---------------------------------------------------------------------------------------
// The free kick and its wall

TEST_F(Foul, AFreeKickInTheDefendersOwnHalfGetsAWallTenMetresFromTheBall) {
    struct Case {
        int fouling;
        float x, z;
        int wall;
        bool human1 = false;
    } cases[] = {
        // Team 1 defends z = +52.5, team 2 z = -52.5.
        {0, 25, 40, 3},   {0, 0.5f, 30, 5},   {0, -30, 18, 2},  {1, -10, -30, 4},
        {0, 25, 17.5f, 0},  // not more than 17.5 from the halfway line
        {0, 25, -30, 0},    // in the fouling side's attacking half
        {1, 5, 30, 0},
        {1, -25, -40, 3, true},  // the person takes it
        {0, 25, 40, 3, true},    // the person's keeper faces it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "team " << c.fouling << " at " << c.x << "," << c.z
                                        << (c.human1 ? ", person" : ""));
        openPlay();
        GameManager::human1 = c.human1;
        ASSERT_TRUE(call(c.fouling, c.x, c.z, 6, 0));
        // Called directly to place the set piece at once, without the referee's run and countdown.
        // The actions and aims checked below are therefore the ones just handed out, before
        // anybody has moved.
        ball().doFault();
        GameManager::human1 = false;
        int kicking = 1 - c.fouling;
        bool personKicks = c.human1 && kicking == 0;
        // The fouling side's own goal is at z = -52.5 * dd. Index 0 defends +52.5, so its dd is
        // -1.
        float dd = static_cast<float>(p(c.fouling, 0).direction);
        // 212 marks a free kick the person takes himself; with a computer taker the state stays at
        // 12. Only human1 is tried here, so that needs the kick to belong to index 0.
        EXPECT_EQ(Ball::action, personKicks ? 212 : 12);
        EXPECT_EQ(p(c.fouling, 0).action,
                  c.human1 && c.fouling == 0 ? BPlayer::actionHGoalStop : BPlayer::actionFreethrow);
        EXPECT_FALSE(Ball::isPenalty);
        EXPECT_EQ(Ball::nwall, c.wall);
        EXPECT_EQ(Ball::movewy, c.wall > 0);
        for (int n = 1; n <= 10; ++n) {
            BPlayer& q = p(c.fouling, n);
            SCOPED_TRACE(q.node->name);
            // Number 10 is first in the wall, so a wall of three is made of 10, 9 and 8. Their
            // naction values are 460, 660 and 860.
            int k = 11 - n;  // the wall is made from number 10 down
            float fromSpot = std::hypot(q.aimx - c.x, q.aimz - c.z);
            if (k <= c.wall) {
                EXPECT_EQ(q.action, BPlayer::actionWallFreethrow);
                EXPECT_EQ(q.naction, 200 * k + 260);
                EXPECT_EQ(q.nwblocked, 4);
                EXPECT_GE(fromSpot, 10 - 1e-3f);
                // The wall is 10 m from the ball, and a man may stand up to 2.4 m to the side of
                // the line, which makes his own distance at most about 10.28.
                EXPECT_LE(fromSpot, std::hypot(10.f, 2.4f) + 1e-3f);
                // For the foul at 25,40 the ball is about 27.95 m from the goal at 0,52.5, and
                // each man of the wall must be nearer than that.
                float toGoal = std::hypot(q.aimx, q.aimz + 52.5f * dd);
                EXPECT_LT(toGoal, std::hypot(c.x, c.z + 52.5f * dd)) << "between the ball and his goal";
                if (k == c.wall) {
                    // The place of the last man is kept as the wall's z, which the ball later uses
                    // to decide where a lofted kick dips.
                    EXPECT_FLOAT_EQ(Ball::bfwz, q.aimz);
                }
            } else {
                EXPECT_EQ(q.action, BPlayer::actionFreethrow);
                // Pushed back from the ball, unless the goal line stops him.
                if (std::abs(q.aimz) < 52.09f) {
                    EXPECT_GE(fromSpot, 14.5f);
                }
            }
        }
        BPlayer& kicker = p(kicking, Ball::kicknumber);
        EXPECT_EQ(kicker.action, personKicks ? BPlayer::actionHKickFreethrow : BPlayer::actionKickFreethrow);
        EXPECT_NEAR(std::hypot(kicker.aimx - c.x, kicker.aimz - c.z), 3, 1e-3);
        float ad = static_cast<float>(kicker.direction);
        // Headings are atan2 of x over z. From 25,40 to the goal at 0,52.5 that is atan2(-25,
        // 12.5), about -63 degrees, so the taker's place three metres back is near 27.7,38.7.
        float towardsGoal = std::atan2(-c.x, 52.5f * ad - c.z);
        EXPECT_NEAR(std::atan2(c.x - kicker.aimx, c.z - kicker.aimz), towardsGoal, 1e-3) << "behind the ball";
        eng::Vec3 b = ballNode().position();
        EXPECT_NEAR(b.x, c.x, 1e-3);
        EXPECT_NEAR(b.z, c.z, 1e-3);
        // The referee's place is 8 m away on each axis, about 11.3 m in all, and is kept within 32
        // across the pitch.
        EXPECT_NEAR(std::hypot(referee().aimx - c.x, referee().aimz - c.z), std::hypot(8.f, 8.f), 1e-3);
        EXPECT_LE(std::abs(referee().aimx), 32);
    }
}

TEST_F(Foul, OnlyOneOutfieldPlayerLeftOnThePitchTakesTheKick) {
    // Leaves number 10 and the keeper on the side that is fouled. The kick must go to number 10
    // and not to the keeper.
    for (int n = 1; n <= 9; ++n) p(1, n).onStage = false;
    ASSERT_TRUE(call(0, 0, 30, 6, 0));
    ball().doFault();
    EXPECT_EQ(Ball::kicknumber, 10);
    EXPECT_EQ(p(1, 10).action, BPlayer::actionKickFreethrow);
}

TEST_F(Foul, TheKickReleasesEverybodyAndPlayGoesOn) {
    struct Case {
        const char* what;
        float x, z;
        bool penalty;
    } cases[] = {
        {"free kick with a wall of three", 25, 40, false},
        {"free kick 22 m from the halfway line, a wall of five", 0, 22, false},
        {"free kick in midfield", -10, 5, false},
        {"penalty", 10, 40, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        restart();
        ASSERT_TRUE(call(0, c.x, c.z, 2, 0));  // team 1 fouls, team 2 takes it
        ASSERT_TRUE(runUntil([] { return Ball::nfault > 0; }, 20 * kFps));
        ASSERT_TRUE(runUntil([] { return Ball::nfault == 0; }, 3 * kFps));
        ASSERT_EQ(Ball::isPenalty, c.penalty);
        BPlayer& kicker = p(1, Ball::kicknumber);
        const int wall = Ball::nwall;
        // The wall's places are copied before the kick, because players released into open play
        // get new aims.
        float placex[11] = {}, placez[11] = {};
        for (int n = 10; n > 10 - wall; --n) {
            placex[n] = p(0, n).aimx;
            placez[n] = p(0, n).aimz;
        }
        // The wait allows 60 s but the kick must come within 40 s of match time. A late taker thus
        // fails the time check and the rest of the case still runs.
        const double t0 = eng::time::now();
        ASSERT_TRUE(runUntil([&] { return kicker.action == BPlayer::actionShoot; }, 60 * kFps))
            << "the taker's action " << kicker.action << " phase " << kicker.kickphase;
        EXPECT_LT(eng::time::now() - t0, 40);
        everybody([&](BPlayer& q) {
            SCOPED_TRACE(q.node->name);
            // The taker is left out because he is in his shot, and the keepers because they are
            // checked by afterjump instead.
            if (q.number != 0 && &q != &kicker) {
                EXPECT_FALSE(isSetPieceAction(q.action)) << q.action;
            }
            if (q.number == 0) {
                EXPECT_GT(q.afterjump, 150);
            }
        });
        EXPECT_TRUE(referee().action == 0 || referee().action == BPlayer::actionRun);
        EXPECT_GT(referee().naction, 60);
        // The wall is in place when the kick comes: each at his place or, blocked at walking
        // pace, given up within 3 m of it.
        for (int n = 10; n > 10 - wall; --n) {
            eng::Vec3 q = p(0, n).node->position();
            EXPECT_LT(std::hypot(q.x - placex[n], q.z - placez[n]), 3.05f) << p(0, n).node->name;
        }
        // The shot action starts before the ball is struck. Open play, and the record of who
        // touched the ball last, come only with the strike, so they are waited for separately.
        ASSERT_TRUE(runUntil([] { return Ball::action == 1; }, kFps));
        EXPECT_EQ(Ball::lastTouched, 1);
        EXPECT_EQ(Ball::lastPlayerTouched, kicker.number);
        frames(2);
        EXPECT_GT(body().velocity().length(), 3) << "the ball is on its way";
    }
}

TEST_F(Foul, TheFreeKickDipBringsALoftedBallDownOverTheWall) {
    struct Case {
        float wz, y, z;
        bool dipped, armed;  // the dip still armed afterwards
    } cases[] = {
        {30, 2.5f, 31, true, true},   {30, 2.5f, 29.5f, true, true}, {30, 2.1f, 31, true, false},
        {30, 2.5f, 20, false, true},  {30, 1.4f, 31, false, true},   {-30, 2.5f, -31, true, true},
        {-30, 2.5f, 31, true, true},  // the size of z is what counts
    };
    freezeAllBut({});
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.wz << ": " << c.y << " at " << c.z);
        Ball::movewy = true;
        Ball::bfwz = c.wz;
        Ball::nfault = 0;
        ballNode().setPosition({0, c.y, c.z});
        body().setVelocity({0, 0, 10});
        // A single step is run by hand and the ball has no vertical speed, so a change in height
        // comes from the dip alone. At 2.5 it falls to 2.35 and the dip stays armed for the next
        // step; at 2.1 it falls to 1.95 and the dip is over. A ball too low or too far from the
        // wall is left alone and keeps it armed.
        ball().fixedUpdate();
        EXPECT_NEAR(ballNode().position().y, c.dipped ? c.y - 0.15f : c.y, 1e-4);
        EXPECT_EQ(Ball::movewy, c.armed);
    }
    // The flag is static and would outlive this test's scene.
    Ball::movewy = false;
}

// ---------------------------------------------------------------------------------------
// Sending off

// The half ends while the referee is on his way to show a red card: the man is off all the
// same, and the second half is built without him.
TEST_F(Foul, ARedCardStillToBeShownAtTheEndOfTheHalfSendsItsManOff) {
    BPlayer& off = p(0, 5);
    put(off, -20, 10, 0);
    // He must not be standing still at the call, or the red card would be dropped.
    off.action = 0;
    ASSERT_TRUE(call(0, -20, 10, 5, 2));
    // zetime is the time left in the half, so moving the start back by that much and one second
    // more ends the half at once, with the referee still running.
    gm().zetimestart -= gm().zetime + 1;
    ASSERT_TRUE(runUntil([] { return GameManager::halftime == 1 && GameManager::instance->unstarted; }, 20 * kFps));
    // The record is kept by side and number, apart from the player object, since the second half
    // builds new ones.
    EXPECT_TRUE(GameManager::sentOff[0][5]);
    EXPECT_FALSE(p(0, 5).onStage);
    EXPECT_TRUE(p(0, 6).onStage);
}

TEST_F(Foul, ARedCardSendsThePlayerOffForTheRestOfTheMatch) {
    BPlayer& off = p(0, 5);
    // He starts 4 m from the touchline he will leave by, which keeps the walk short, while the
    // foul itself is given at -20,10.
    put(off, -32, 8, 0);
    off.action = 0;
    ASSERT_TRUE(call(0, -20, 10, 5, 2));
    MainRefereePlayer& r = referee();
    ASSERT_TRUE(runUntil([&] { return off.action == BPlayer::actionExit; }, 20 * kFps));
    // Phase 6 is the wait for the man to leave. When he is off, the referee goes back to phase 3,
    // and the countdown of 45 starts from there.
    EXPECT_EQ(r.kickphase, 6);
    EXPECT_FLOAT_EQ(off.aimx, -36) << "to the left touchline";
    EXPECT_LE(std::abs(off.aimz), 6);
    EXPECT_EQ(Ball::nfault, -1) << "no countdown while he walks";
    ASSERT_TRUE(runUntil([&] { return !off.onStage; }, 30 * kFps));
    EXPECT_EQ(r.kickphase, 3);
    EXPECT_LT(off.x, -35);
    ASSERT_TRUE(runUntil([] { return Ball::nfault > 0; }, 3 * kFps));
    EXPECT_GE(Ball::nfault, 44);
    ASSERT_TRUE(runUntil([] { return Ball::nfault == 0; }, 2 * kFps));
    EXPECT_NE(Ball::kicknumber, 0);
    ASSERT_TRUE(runUntil([] { return Ball::action == 1; }, 60 * kFps));

    // A goal and the kick-off after it: he does not come back.
    frames(10);
    freezeAllBut({});
    // The keeper of the goal at positive z is moved well to the side, so that he cannot stop the
    // shot below.
    BPlayer& keeper = p(1 - attacking(1), 0);
    put(keeper, 15, 45);
    everybody([](BPlayer& q) { q.bdist = 100; });
    Ball::holded = 0;
    // From z 51 at 8 m/s the line at 52.5 is crossed after about a fifth of a second, well within
    // the one second allowed below.
    putBall(1, 51, {0, 0, 8});
    Ball::lastTouched = attacking(1);
    Ball::lastPlayerTouched = 9;
    int goals = GameManager::team1Score + GameManager::team2Score;
    ASSERT_TRUE(runUntil([] { return Ball::butcountdown > 0; }, kFps));
    EXPECT_EQ(GameManager::team1Score + GameManager::team2Score, goals + 1);
    // Ends the freeze made for the goal; the players have to walk back for the kick-off.
    everybody([](BPlayer& q) { q.paused = false; });
    ASSERT_TRUE(runUntil([] { return p(0, 1).phase == BPlayer::phaseIn; }, 30 * kFps));
    ASSERT_TRUE(kickOff());
    frames(30);
    EXPECT_FALSE(off.onStage);
    // A man who is off is kept far below the pitch, so his height shows that the walk back did not
    // bring him on again.
    EXPECT_LT(off.node->position().y, -50) << "not on the pitch";

    // The second half builds both sides afresh: he stays off, the others come back.
    gm().zetimestart -= GameManager::halfLength + 1;
    ASSERT_TRUE(runUntil([] { return GameManager::halftime == 1 && GameManager::instance->unstarted; }, 900));
    ASSERT_TRUE(kickOff());
    frames(30);
    EXPECT_FALSE(p(0, 5).onStage);
    EXPECT_LT(p(0, 5).node->position().y, -50);
    EXPECT_TRUE(p(0, 4).onStage);
    EXPECT_TRUE(p(1, 5).onStage);

    // A new match has everybody again.
    restart();
    EXPECT_TRUE(p(0, 5).onStage);
}

// ---------------------------------------------------------------------------------------
// A foul pending when the scene goes

TEST_F(Foul, AFoulPendingWhenTheSceneEndsIsGoneInTheNextOne) {
    struct Case {
        const char* what;
        // The two ways out differ: at half-time the match goes on in a scene built again, while
        // leaving goes to the menu and the stadium is loaded anew. The pending foul has to be gone
        // in both.
        bool leaveMatch;  // through the menu, else the half ends
        float card;
        bool countingDown;
    } cases[] = {
        {"half ends while he runs", false, 0, false},
        {"half ends while he shows the card", false, 1, false},
        {"half ends in the countdown", false, 0, true},
        {"match left while he runs", true, 0, false},
        {"match left in the countdown", true, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        restart();
        p(0, 4).action = 0;
        ASSERT_TRUE(call(0, 5, 20, 4, c.card));
        if (c.card > 0) {
            ASSERT_TRUE(runUntil([] { return referee().kickphase == 3; }, 20 * kFps));
        }
        if (c.countingDown) {
            ASSERT_TRUE(runUntil([] { return Ball::nfault > 0; }, 20 * kFps));
        }
        if (c.leaveMatch) {
            gm().leaveToMenu();
            // The change of scene takes effect only as frames run, so it is checked after two of
            // them.
            frames(2);
            ASSERT_NE(eng::activeScene().name(), "stadium1");
            load();
        } else {
            gm().zetimestart -= GameManager::halfLength + 1;
            ASSERT_TRUE(runUntil([] { return GameManager::halftime == 1 && GameManager::instance->unstarted; }, 900));
        }
        // nfault is static and does not go away with the scene's objects. Left at -1 or in the
        // countdown, it would refuse the next call or set up a kick during the walk-on.
        EXPECT_EQ(Ball::nfault, 0);
        // Nothing of the old foul fires during the walk-on.
        ASSERT_TRUE(runUntil(
            [] {
                bool kickedOff = Ball::phase == GameManager::phasePlay && p(0, 1).phase == BPlayer::phasePlay;
                // The wait ends at the kick-off or at the first sign of the old foul; the two
                // checks after it tell which of them it was.
                return Ball::action != 1 || Ball::nfault != 0 || kickedOff;
            },
            900));
        EXPECT_EQ(Ball::action, 1);
        EXPECT_EQ(Ball::nfault, 0);
        ASSERT_TRUE(kickOff());
        // The other side commits this one at the mirrored spot, so -5,-20 at the end can only come
        // from the new call and not from the old one at 5,20.
        ASSERT_TRUE(call(1, -5, -20, 4, 0)) << "a new foul is taken";
        ASSERT_TRUE(runUntil([] { return Ball::nfault > 0; }, 20 * kFps));
        ASSERT_TRUE(runUntil([] { return Ball::nfault == 0; }, 3 * kFps));
        EXPECT_FLOAT_EQ(Ball::bfx, -5);
        EXPECT_FLOAT_EQ(Ball::bfz, -20);
    }
}

// ---------------------------------------------------------------------------------------
// The referee's place

TEST_F(Referee, RunsToAPointBesideTheSpotOnTheSideHeComesFrom) {
    // He stops 3 m short of the spot on each axis, on his own side of it: from 0,0 to 10,40 the
    // aim is 7,37. From 33,50 to 30,46 that would be 33,49, which is out of bounds, so the offset
    // turns round and gives 27,43.
    struct Case {
        float rx, rz, sx, sz;
        float ax, az;
    } cases[] = {
        {0, 0, 10, 40, 7, 37},
        {20, 45, 10, 40, 13, 43},
        {-20, -10, 0, 0, -3, -3},
        {33, 50, 30, 46, 27, 43},     // beyond x 32 and z 47.5: the other side of the spot
        {-33, -50, -30, -46, -27, -43},
    };
    MainRefereePlayer& r = referee();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "from " << c.rx << "," << c.rz << " to " << c.sx << "," << c.sz);
        openPlay();
        r.action = 0;
        put(r, c.rx, c.rz);
        ASSERT_TRUE(call(0, c.sx, c.sz, 6, 0));
        EXPECT_FLOAT_EQ(r.aimx, c.ax);
        EXPECT_FLOAT_EQ(r.aimz, c.az);
        // The run is given 20 units of time per metre, cut to a whole number. From 0,0 to 7,37 is
        // about 37.66 m, which gives 753.
        EXPECT_EQ(r.naction, static_cast<int>(20 * std::hypot(c.ax - c.rx, c.az - c.rz)));
        EXPECT_NEAR(r.roty, std::atan2(c.ax - c.rx, c.az - c.rz), 1e-4);
        // The pace is drawn afresh for each run, so only its range can be checked.
        EXPECT_GE(r.speed, 0.13f * r.kspeed);
        EXPECT_LE(r.speed, 0.18f * r.kspeed);
        EXPECT_EQ(r.kickphase, 1);
    }
}

TEST_F(Referee, KeepsFourteenMetresInsideTheBall) {
    struct Case {
        float bx, bz;
        // The aim lies 14 m from the ball on each axis, towards the middle: 20,30 gives 6,16. A
        // ball at 0,0 gives 14,14. For -40,60 the ball is first brought in to -34,52.5, which
        // gives -20,38.5.
        float rx, rz;
        float ax, az;
    } cases[] = {
        {20, 30, -20, -20, 6, 16},  {33, -50, -20, 20, 19, -36}, {0, 0, -20, -20, 14, 14},
        {-40, 60, 20, 0, -20, 38.5f},  // the ball's place is taken inside the pitch
    };
    MainRefereePlayer& r = referee();
    freezeAllBut({});
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.bx << "," << c.bz);
        putBall(c.bx, c.bz);
        put(r, c.rx, c.rz);
        r.action = 0;
        // With naction at 0 a new decision is due, so one direct call to move is enough to choose
        // the aim.
        r.naction = 0;
        r.move();
        EXPECT_FLOAT_EQ(r.aimx, c.ax);
        EXPECT_FLOAT_EQ(r.aimz, c.az);
        EXPECT_EQ(r.action, BPlayer::actionRun);
        EXPECT_EQ(r.naction, 80);
        EXPECT_EQ(r.nsame, 25);
        EXPECT_NEAR(r.roty, std::atan2(c.ax - c.rx, c.az - c.rz), 1e-4);
        EXPECT_GE(r.speed, 0.11f);
        EXPECT_LE(r.speed, 0.13f);
    }
    // Within 15 of the ball he keeps his aim.
    putBall(5, 5);
    put(r, 0, 0);
    r.action = 0;
    r.naction = 0;
    // The ball is about 7 m from him here. The aim is set to a value the rule could not produce,
    // to show that it is left untouched, while naction simply counts on to -1.
    r.aimx = r.aimz = 99;
    r.move();
    EXPECT_EQ(r.aimx, 99);
    EXPECT_EQ(r.naction, -1);
}

TEST_F(Referee, StopsAbout13MetresShortOfHisAim) {
    MainRefereePlayer& r = referee();
    freezeAllBut({});
    putBall(20, 30);
    put(r, -20, -20);
    r.action = 0;
    r.naction = 0;
    ASSERT_TRUE(runUntil([&] { return r.action == BPlayer::actionRun; }, 5));
    // Confirms the aim of 6,16 before the wait. He starts about 44 m from it, so the stop measured
    // below comes after a real run.
    ASSERT_FLOAT_EQ(r.aimx, 6);
    ASSERT_TRUE(runUntil([&] { return r.action == 0 && r.speed == 0; }, 30 * kFps));
    float d = distanceToAim(r);
    // The root of 180 is about 13.4 m. Inside that distance he slows to a halt, and the lower
    // limit below allows for the ground covered while doing so.
    EXPECT_LT(d, std::sqrt(180.f));
    // Fifteen frames inside it, running at most (a new aim every 80 frames sets him running).
    EXPECT_GT(d, std::sqrt(180.f) - 15 * 0.13f * r.teamSpeed() - 0.05f);
    eng::Vec3 at = r.node->position();
    frames(60);
    EXPECT_LT(eng::distance(r.node->position(), at), 0.5f) << "he stays";
}

TEST_F(Referee, AnAssistantRaisesHisFlagAtAThrowInAndLowersItWhenPlayRestarts) {
    everybody([](BPlayer& q) {
        q.action = 0;
        q.bdist = 100;
    });
    Ball::action = 1;
    Ball::holded = 0;
    // Just over the touchline at 34, so the throw-in is given within a few frames.
    putBall(34.6f, 10);
    // The side recorded here is the one that touched the ball last; the throw goes to the other
    // one.
    Ball::lastTouched = 1;  // team 1 throws
    ASSERT_TRUE(runUntil([] { return Ball::action == 10; }, 3));
    for (int i : {1, 2}) {
        SCOPED_TRACE(i);
        BPlayer& a = assistant(i);
        EXPECT_EQ(a.action, BPlayer::actionLiftFlag);
        EXPECT_EQ(a.kickphase, 1);
        EXPECT_EQ(a.liftdirection, p(0, 1).direction);
        // Each assistant makes for a place 3 m along the line from the throw, on one side of it or
        // the other.
        EXPECT_NEAR(std::abs(a.aimz - 10), 3, 1e-3);
    }
    // Indexed by the assistant's number, so slot 0 stays unused. -1 means it has not happened yet.
    int up[3] = {-1, -1, -1}, lowered[3] = {-1, -1, -1};
    float upAt[3] = {};
    int frame = 0;
    // The condition also takes the notes: the flag goes up, and may come down, while the test is
    // still waiting for the restart. The checks for -1 keep the first frame of each event only.
    bool restarted = runUntil([&] {
        for (int i : {1, 2}) {
            BPlayer& a = assistant(i);
            if (up[i] < 0 && a.kickphase == 2 && a.action == BPlayer::actionLiftFlag) {
                up[i] = frame;
                // How far he still was from his aim when the flag went up, kept because he may
                // move on before the checks below.
                upAt[i] = a.node->position().z - a.aimz;
            }
            if (lowered[i] < 0 && a.action != BPlayer::actionLiftFlag) lowered[i] = frame;
        }
        ++frame;
        return Ball::action == 1;
    }, 20 * kFps);
    ASSERT_TRUE(restarted);
    frames(2);
    for (int i : {1, 2}) {
        SCOPED_TRACE(i);
        BPlayer& a = assistant(i);
        ASSERT_GE(up[i], 0) << "the flag went up";
        EXPECT_LT(std::abs(upAt[i]), 1.2f) << "level with the throw";
        EXPECT_NE(a.action, BPlayer::actionLiftFlag) << "down once play restarts";
        // If play restarts before the flag's time is up, no lowering was noted, and the check
        // above that it is down is the only one that applies.
        if (lowered[i] >= 0) {
            EXPECT_NEAR(lowered[i] - up[i], 350, 2) << "or after its time";
        }
        // Compares his x with the one he started from: he runs along the touchline and must not
        // drift off it.
        EXPECT_NEAR(std::abs(a.orix - a.node->position().x), 0, 0.5f) << "on his line";
    }
}

}  // namespace
