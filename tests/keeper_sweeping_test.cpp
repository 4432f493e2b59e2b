// The computer's keeper above Easy: his spot narrowing the angle, and on the headless match
// scene, seeded, a person's runner clear through on goal who dribbles at him or shoots for
// the far post, level by level.
#include "live_match.h"

#include <cmath>
#include <map>
#include <utility>
#include <numbers>

#include "game/agents/goal_player.h"
#include "game/agents/goal_sweeping.h"
#include "game/laws/ball.h"
#include "game/match/difficulty.h"
#include "game/match/game_manager.h"

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// Off his line on the way from the centre of his goal (z = -52.5) to the ball; farther for
// a nearer or more central ball and on Hard; nothing for a ball too far to matter.
TEST(KeeperSpot, NarrowsTheAngleMoreTheNearerAndMoreCentralTheBall) {
    ASSERT_EQ(sweepingFor(difficultyEasy, false), nullptr);
    ASSERT_EQ(sweepingFor(difficultyHard, true), nullptr) << "a person's side keeps its keeper's rules";
    const Sweeping& normal = *sweepingFor(difficultyNormal, false);
    const Sweeping& hard = *sweepingFor(difficultyHard, false);
    auto out = [](const Sweeping& s, float bx, float bz) {
        float x = 0, z = 0;
        EXPECT_TRUE(angleSpot(s, {bx, 0, bz}, -52.5f, x, z));
        // On the line from the goal's centre to the ball, between the two.
        EXPECT_NEAR(x * (bz + 52.5f), bx * (z + 52.5f), 1e-3f);
        EXPECT_GT(z, -52.5f);
        EXPECT_LT(std::hypot(x, z + 52.5f), std::hypot(bx, bz + 52.5f));
        return std::hypot(x, z + 52.5f);
    };
    struct Case {
        float nearX, nearZ, farX, farZ;  // the first ball is nearer or more central
    } cases[] = {{0, -34.5f, 0, -26.5f}, {0, -30, 12, -30}, {4, -36, 4, -24}, {0, -40.5f, 9, -41}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "ball at " << c.nearX << "," << c.nearZ << " against " << c.farX << ","
                                        << c.farZ);
        EXPECT_GT(out(normal, c.nearX, c.nearZ), out(normal, c.farX, c.farZ));
        EXPECT_GT(out(hard, c.nearX, c.nearZ), out(normal, c.nearX, c.nearZ));
    }
    float x = 0, z = 0;
    EXPECT_FALSE(angleSpot(normal, {0, 0, -15}, -52.5f, x, z)) << "37.5 m out";
    EXPECT_FALSE(angleSpot(normal, {30, 0, -40}, -52.5f, x, z)) << "32 m off to the side";
}

class KeeperSweeping : public LiveMatch {
protected:
    void TearDown() override {
        GameManager::difficulty = difficultyNormal;
        gm().inPlay = true;
        LiveMatch::TearDown();
    }
    // Team 2's keeper defends z = -52.5 in the first half.
    static GoalPlayer& keeper() { return static_cast<GoalPlayer&>(p2(0)); }
    static BPlayer& runner() { return p1(9); }
    static float offHisLine() { return keeper().z + 52.5f; }
    static float runnerOut() {
        eng::Vec3 b = ballNode().position();
        return std::hypot(b.x, b.z + 52.5f);
    }

    // The person's striker with the ball at (x, -27.5), everybody else 20 m behind him and
    // standing still, the keeper on his line; the director's reading of the stick is off so
    // that the test steers.
    void clearThrough(int level, float x) {
        GameManager::difficulty = level;
        GameManager::human1 = true;
        gm().inPlay = false;
        GameManager::shoot = GameManager::pass = GameManager::tacling = false;
        GoalPlayer& k = keeper();
        BPlayer& s = runner();
        freezeAllBut({&k, &s});
        for (int n = 1; n <= 10; ++n) {
            put(p1(n), 3.f * static_cast<float>(n) - 16, -5, kPi);
            put(p2(n), 3.f * static_cast<float>(n) - 16, -8, 0);
        }
        put(s, x, -27.5f, kPi);
        giveBall(s, kPi);
        s.hcontrolled = true;
        s.action = BPlayer::actionControl;
        s.nstill = 0;
        put(k, 0, -51.7f, 0);
        k.action = 0;
        k.naction = k.nbackposition = k.njustsent = k.nstill = 0;
        seeBall(k);
    }
    // One step of the person's stick: at a run, towards the point (tx, tz).
    static void steerTo(float tx, float tz) {
        eng::Vec3 b = ballNode().position();
        GameManager::jroty = std::atan2(tx - b.x, tz - b.z);
        GameManager::jspeed = 0.15f;
    }
    static bool keeperHasIt() { return Ball::holded == keeper().key(); }
};

// Dribbling straight at goal, the runner loses the ball into the keeper's hands. Above Easy
// the keeper comes off his line at once and takes it 12.5 m or more out, 10 m off his
// line; on Easy he keeps a sixth of the way out until the runner is in his area, and the
// runner gets nearer.
TEST_F(KeeperSweeping, ARunnerThroughOnGoalLosesTheBallToTheKeeperComingOut) {
    struct Case {
        int level;
        float x;  // where the runner starts, 25 m out
    } cases[] = {{difficultyEasy, 0},   {difficultyEasy, 5},   {difficultyNormal, -6}, {difficultyNormal, 0},
                 {difficultyNormal, 5}, {difficultyHard, -6}, {difficultyHard, 0},    {difficultyHard, 5}};
    // Where the runner was when he lost the ball: Hard comes sooner than Normal.
    std::map<std::pair<int, float>, float> wonAt;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << difficultyName(c.level) << ", runner from x " << c.x);
        clearThrough(c.level, c.x);
        float outAt20 = -1;
        ASSERT_TRUE(runUntil([&] {
            if (outAt20 < 0 && runnerOut() < 20) outAt20 = offHisLine();
            steerTo(0, -52.5f);
            return keeperHasIt() || Ball::action != 1;
        }, 400));
        ASSERT_TRUE(keeperHasIt()) << "ball action " << Ball::action;
        EXPECT_TRUE(Ball::hidden) << "in his hands";
        if (c.level == difficultyEasy) {
            EXPECT_LT(outAt20, 4.5f);
            EXPECT_LT(runnerOut(), 11.5f);
        } else {
            EXPECT_GT(outAt20, 4.5f);
            EXPECT_GT(runnerOut(), 12.5f);
            EXPECT_GT(offHisLine(), 10);
        }
        wonAt[{c.level, c.x}] = runnerOut();
        restart();
    }
    for (float x : {-6.f, 0.f, 5.f}) {
        std::pair<int, float> hard{difficultyHard, x}, normal{difficultyNormal, x};
        EXPECT_GT(wonAt[hard], wonAt[normal]) << "from x " << x;
    }
}

// A runner shooting for the far post from 16 or 20 m, from 9 places across the pitch at two
// spots inside the post. On Easy the keeper keeps a sixth of the way out and most of them
// beat him; above Easy he has narrowed the angle and fewer than half go in, no more on
// Hard, yet from 16 m some still do: he is no wall.
TEST_F(KeeperSweeping, ARunnerShootingForTheFarPostScoresLessOftenAboveEasy) {
    constexpr int kShots = 18;
    int goals[3][2] = {};
    const float distances[] = {16, 20};
    for (int level : {difficultyEasy, difficultyNormal, difficultyHard})
        for (int d = 0; d < 2; ++d)
            for (float x : {-8.f, -6.f, -4.f, -2.f, 0.f, 1.f, 3.f, 5.f, 7.f})
                for (float post : {2.7f, 3.1f}) {
                    SCOPED_TRACE(testing::Message() << difficultyName(level) << ", from x " << x << " at "
                                                    << distances[d] << " m for " << post);
                    clearThrough(level, x);
                    int scored = GameManager::team1Score;
                    bool shot = false;
                    runUntil([&] {
                        eng::Vec3 b = ballNode().position();
                        bool atFeet = Ball::holded == runner().key() && runner().action == BPlayer::actionControl;
                        if (!shot && atFeet && runnerOut() < distances[d]) {
                            steerTo(b.x > 0 ? -post : post, -52.5f);
                            GameManager::shoot = true;
                            GameManager::jshootforce = 10;
                            shot = true;
                        } else if (!shot) {
                            steerTo(0, -52.5f);
                        } else if (runner().action != BPlayer::actionControl) {
                            GameManager::shoot = false;
                            GameManager::jspeed = 0;
                        }
                        return GameManager::team1Score > scored || keeperHasIt() || Ball::action != 1;
                    }, 400);
                    EXPECT_TRUE(shot) << "the keeper took the ball first";
                    goals[level][d] += GameManager::team1Score > scored;
                    restart();
                }
    for (int d = 0; d < 2; ++d) {
        SCOPED_TRACE(testing::Message() << "from " << distances[d] << " m");
        EXPECT_GT(2 * goals[difficultyEasy][d], kShots);
        EXPECT_LT(2 * goals[difficultyNormal][d], kShots);
        EXPECT_LE(goals[difficultyHard][d], goals[difficultyNormal][d]);
    }
    EXPECT_GE(goals[difficultyHard][0], 1);
}

}  // namespace
