// The computer's team play above Easy: a runner closed down and robbed, a pressed carrier
// passing to the free man rather than through an opponent, and the ball that cannot go
// straight back to the man who lost it.
#include "live_match.h"

#include <cmath>
#include <numbers>

#include "engine/input/input.h"
#include "game/laws/ball.h"
#include "game/match/game_manager.h"

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

class TeamPlay : public LiveMatch {
protected:
    void play(int level, std::uint64_t seed, bool person) {
        eng::unloadAll();
        load(level, seed, person ? 1 : 0);
        ASSERT_TRUE(kickOff());
    }
    void TearDown() override {
        eng::input().keyEvent(eng::Key::Right, false);
        LiveMatch::TearDown();
    }
};

// A person taking the ball from the halfway line straight at goal, his team-mates standing:
// the computer's side robs him before he gets to within 20 m of goal nearly every time on
// Normal and Hard, and more often than on Easy.
TEST_F(TeamPlay, APersonRunningAtGoalIsClosedDownAndRobbedAboveEasy) {
    constexpr int kRuns = 6;
    int robbed[3] = {};
    for (int level : {difficultyEasy, difficultyNormal, difficultyHard}) {
        for (std::uint64_t seed = 1; seed <= kRuns; ++seed) {
            play(level, seed, true);
            BPlayer& runner = p1(7);
            for (int n = 0; n <= 10; ++n) p1(n).paused = n != 7;
            put(runner, 0, -2, kPi);
            giveBall(runner, kPi);
            runner.hcontrolled = true;
            // Right on the screen is towards the goal team 1 attacks in the first half.
            ASSERT_EQ(runner.direction, -1);
            eng::input().keyEvent(eng::Key::Right, true);
            bool over = runUntil(
                [&] { return Ball::holded / 11 == 1 || runner.position().z < -32.5f || Ball::action != 1; }, 600);
            eng::input().keyEvent(eng::Key::Right, false);
            ASSERT_TRUE(over) << "level " << level << " seed " << seed << ": nothing ended the run";
            if (Ball::holded / 11 == 1) ++robbed[level];
        }
    }
    EXPECT_GE(robbed[difficultyNormal], kRuns - 1);
    EXPECT_GE(robbed[difficultyHard], kRuns - 1);
    EXPECT_LT(robbed[difficultyEasy], robbed[difficultyNormal]);
}

// Pressed, the carrier plays the ball to the team-mate ahead who is free, not to the one an
// opponent stands between him and.
TEST_F(TeamPlay, APressedCarrierPassesToTheFreeManNotThroughAnOpponent) {
    for (int level : {difficultyNormal, difficultyHard}) {
        play(level, 3, false);
        BPlayer& carrier = p2(6);  // team 2 attacks +z in the first half
        ASSERT_EQ(carrier.direction, 1);
        BPlayer& free = p2(9);
        BPlayer& covered = p2(10);
        freezeAllBut({&carrier});
        // Everyone else far away, along the touchlines.
        int k = 0;
        everybody([&](BPlayer& q) {
            if (&q != &carrier && &q != &free && &q != &covered) put(q, k % 2 ? 33.f : -33.f, -48.f + 4.5f * (k / 2)), ++k;
        });
        put(carrier, 0, 0, 0);
        put(free, -9, 12);
        put(covered, 9, 12);
        put(p1(5), 2.5f, 2.5f, kPi);  // pressing him
        put(p1(6), 4.5f, 6);       // in the lane to the covered man
        giveBall(carrier, 0);
        ASSERT_TRUE(runUntil([&] { return carrier.action == BPlayer::actionShoot || Ball::holded != carrier.key(); }, 30));
        ASSERT_EQ(carrier.action, BPlayer::actionShoot) << "level " << level << ": he passes at once";
        float heading = std::atan2(carrier.shootfx, carrier.shootfz);
        EXPECT_NEAR(heading, std::atan2(free.x - carrier.x, free.z - carrier.z), 0.3f) << "level " << level;
    }
}

// The ball won from a player's feet is not his to win back at once: for a moment above Easy,
// for a few steps at Easy, where the scramble is the plain rules' game but the ball must not
// change feet every step. A ball passed among team-mates or kicked holds nobody back.
TEST_F(TeamPlay, TheManWhoLostTheBallCannotWinItStraightBack) {
    struct Case {
        int level;
        int from, to;
        bool atHisFeet;
        int fromBeaten;
    };
    for (Case c : {Case{difficultyNormal, 1 * 11 + 4, 0 * 11 + 7, true, 40},
                   Case{difficultyHard, 0 * 11 + 7, 1 * 11 + 4, true, 40},
                   Case{difficultyEasy, 1 * 11 + 4, 0 * 11 + 7, true, 3},
                   Case{difficultyNormal, 0 * 11 + 7, 0 * 11 + 3, true, 0},
                   Case{difficultyNormal, 1 * 11 + 4, 0 * 11 + 7, false, 0}}) {
        GameManager::difficulty = c.level;
        everybody([](BPlayer& q) {
            q.nbeaten = 0;
            q.paused = true;  // nobody's step changes what the case sets
        });
        p(c.from / 11, c.from % 11).action = c.atHisFeet ? BPlayer::actionControl : BPlayer::actionShoot;
        Ball::holded = c.from;
        Ball::changeHolder(c.to);
        EXPECT_EQ(Ball::holded, c.to);
        EXPECT_EQ(p(c.from / 11, c.from % 11).nbeaten, c.fromBeaten) << c.from << " to " << c.to;
        EXPECT_EQ(p(c.to / 11, c.to % 11).nbeaten, 0);
    }
}

}  // namespace
