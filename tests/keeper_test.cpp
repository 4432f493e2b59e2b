// The goalkeeper on the headless match scene, seeded: shots at him and past him, the ball
// taken into his hands, held and given back, the smother, the breakaway, the wait for a
// warned shot, and a held ball on his line.
#include "live_match.h"

#include <algorithm>
#include <cfenv>
#include <cmath>
#include <functional>
#include <initializer_list>
#include <numbers>

#include "engine/anim/animator.h"
#include "engine/core/app.h"
#include "engine/core/prefs.h"
#include "engine/core/random.h"
#include "engine/physics/ball_body.h"
#include "engine/platform/headless/headless_backend.h"
#include "engine/scene/node.h"
#include "engine/scene/scene_manager.h"
#include "game/agents/goal_player.h"
#include "game/laws/ball.h"
#include "game/league/saved_progress.h"
#include "game/match/game_manager.h"
#include "game/match/match_start.h"
#include "game/match/match_stats.h"
#include "game/ui/ads.h"

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

class KeeperPlay : public LiveMatch {
protected:
    void TearDown() override {
        GameManager::difficulty = difficultyNormal;
        LiveMatch::TearDown();
    }
    void frame() { app.frame(); }
    // Team 2's keeper defends z = -52.5 in the first half.
    static GoalPlayer& keeper() { return static_cast<GoalPlayer&>(p2(0)); }

    // A keeper free to choose: no countdown, no return to the line pending.
    static void freshKeeper(float x, float z) {
        GoalPlayer& k = keeper();
        put(k, x, z, 0);
        k.action = 0;
        k.naction = k.nbackposition = k.njustsent = k.nstill = 0;
        k.afterjump = 0;
    }
    // Only the keeper and the striker move: the person's shot from 11 m at (tx, -52.5).
    void shootFromElevenMetres(float tx, int force) {
        freezeAllBut({&keeper(), &p1(9)});
        freshKeeper(0, -51);
        MatchStats::clear();
        personShoots(0, -41.5f, tx, force);
    }
    struct Shot {
        float tx;  // where on the goal line it is aimed
        int force;
    };
    // Each shot from 11 m in a match of its own; `follow` is given the score before it.
    void forEachShot(std::initializer_list<Shot> shots, const std::function<void(const Shot&, int)>& follow) {
        for (const Shot& c : shots) {
            SCOPED_TRACE(testing::Message() << "aimed at x " << c.tx << ", force " << c.force);
            int scored = GameManager::team1Score;
            shootFromElevenMetres(c.tx, c.force);
            follow(c, scored);
            restart();
        }
    }
    // The person's striker of team 1 shoots from (sx, sz) at the point (tx, -52.5).
    void personShoots(float sx, float sz, float tx, int force) {
        GameManager::human1 = true;
        BPlayer& s = p1(9);
        put(s, sx, sz, kPi);
        float a = std::atan2(tx - sx, -52.5f - sz);
        giveBall(s, a);
        s.hcontrolled = true;
        s.action = BPlayer::actionControl;
        s.nstill = 0;
        GameManager::shoot = true;
        GameManager::pass = false;
        GameManager::tacling = false;
        GameManager::jshootforce = force;
        GameManager::jroty = a;
        s.roty1 = a;
        s.hcontrol();
        GameManager::shoot = false;
    }
};

// A soft shot at the keeper, or one he has time to dive across to: he is warned, dives or
// meets it, and it stays out.
TEST_F(KeeperPlay, AShotHeCanGetToIsSavedAndCounted) {
    forEachShot({{0, 4}, {0, 6}, {1, 4}, {2, 6}, {-2.5f, 5}}, [&](const Shot&, int scored) {
        GoalPlayer& k = keeper();
        BPlayer& s = p1(9);
        ASSERT_EQ(s.action, BPlayer::actionShoot);
        ASSERT_EQ(k.action, BPlayer::actionPrepareStop);
        bool decided = false;
        for (int i = 0; i < 240; ++i) {
            frame();
            decided = decided || k.action != BPlayer::actionPrepareStop;
            eng::Vec3 b = ballNode().position();
            ASSERT_FALSE(!Ball::hidden && b.z < -Ball::limitz && std::abs(b.x) < Ball::limitgoalx)
                << "in at " << b.x << "," << b.y << " after " << i;
        }
        EXPECT_TRUE(decided);
        EXPECT_EQ(MatchStats::shots[0], 1);
        EXPECT_EQ(MatchStats::saves[1], 1);
        EXPECT_EQ(MatchStats::saves[0], 0);
        EXPECT_EQ(GameManager::team1Score, scored);
    });
}

// A hard shot he dives across to is pushed wide: no goal, a save, and the ball goes out for
// a corner or stays out on the wing, never back into his six-yard box.
TEST_F(KeeperPlay, AHardShotMetInADiveIsParriedWide) {
    forEachShot({{1.5f, 10}, {-1.5f, 10}, {2, 8}}, [&](const Shot&, int scored) {
        GoalPlayer& k = keeper();
        bool corner = false;
        float wide = 0;
        for (int i = 0; i < 300 && !corner; ++i) {
            frame();
            eng::Vec3 b = ballNode().position();
            if (k.action == BPlayer::actionGoalStop) wide = std::max(wide, std::abs(b.x));
            corner = Ball::action == 9;
        }
        EXPECT_EQ(GameManager::team1Score, scored);
        EXPECT_EQ(MatchStats::saves[1], 1);
        EXPECT_TRUE(corner || wide > 6) << "pushed only to x " << wide;
    });
}

// Struck hard inside a post from 11 m the shot beats his dive.
TEST_F(KeeperPlay, AHardShotInsideThePostBeatsHim) {
    forEachShot({{3, 10}, {-3, 6}, {3.3f, 8}}, [&](const Shot& c, int scored) {
        GoalPlayer& k = keeper();
        ASSERT_EQ(k.action, BPlayer::actionPrepareStop);
        eng::Vec3 at;
        ASSERT_TRUE(runUntil([&] {
            at = ballNode().position();
            return at.z < -Ball::limitz;
        }, 240));
        EXPECT_LT(std::abs(at.x), Ball::limitgoalx);
        EXPECT_LT(at.y, 2.44f);
        EXPECT_GT(at.x * c.tx, 0) << "on the side it was aimed";
        runUntil([] { return Ball::butcountdown > 0; }, 60);
        EXPECT_EQ(GameManager::team1Score, scored + 1);
        EXPECT_EQ(MatchStats::saves[1], 0);
    });
}

// A back pass reaching him inside his area: into the hands, held, then thrown to a team-mate
// or, with nobody in reach upfield, kicked towards the halfway line.
TEST_F(KeeperPlay, ABackPassIsPickedUpHeldAndDistributed) {
    for (bool mates : {true, false}) {
        SCOPED_TRACE(mates ? "team-mates in reach" : "nobody in reach");
        GoalPlayer& k = keeper();
        freezeAllBut({&k});
        if (!mates)
            for (int n = 1; n <= 10; ++n) {
                put(p2(n), static_cast<float>(n) - 5, 8, 0);
                p2(n).bdist = 3600;
            }
        freshKeeper(0, -48);
        MatchStats::clear();
        putBall(0.4f, Ball::restHeight, -46.4f);
        body().setVelocity({-0.3f, 0, -1.2f});
        seeBall(k);
        ASSERT_TRUE(runUntil([&] { return Ball::hidden; }, 10));
        EXPECT_EQ(k.action, GoalPlayer::actionPickBall);
        EXPECT_EQ(Ball::holded, k.key());
        EXPECT_TRUE(runUntil([&] { return ballNode().position().y < -5; }, 3)) << "parked under the pitch";
        // Free again, his team-mates go home and wait for his throw.
        if (mates)
            for (int n = 1; n <= 10; ++n) p2(n).paused = false;
        ASSERT_TRUE(runUntil([&] { return k.action == GoalPlayer::actionStillBall; }, 40));
        EXPECT_TRUE(Ball::hidden);
        ASSERT_TRUE(runUntil([] { return !Ball::hidden; }, 900));
        EXPECT_EQ(Ball::action, 1);
        EXPECT_EQ(k.action, 0);
        EXPECT_EQ(k.njustsent, 30);
        EXPECT_EQ(MatchStats::distributions[1], 1);
        BPlayer* receiver = nullptr;
        for (int n = 1; n <= 10; ++n)
            if (p2(n).action == BPlayer::actionGetBall) receiver = &p2(n);
        float force = std::hypot(k.shootfx, k.shootfz);
        if (mates) {
            ASSERT_NE(receiver, nullptr);
            EXPECT_LE(receiver->number, 8);
            EXPECT_GT(receiver->z, k.z) << "upfield of him";
            EXPECT_FLOAT_EQ(receiver->pfx, k.shootfx);
            EXPECT_FLOAT_EQ(receiver->pfz, k.shootfz);
            float D = eng::distance(k.position(), receiver->position());
            EXPECT_NEAR(force, 95 * k.kforce + 1.6f * D * k.kforce, 1);
        } else {
            EXPECT_EQ(receiver, nullptr);
            EXPECT_GE(force, 100 * k.kforce - 0.01f);
            EXPECT_LE(force, 112 * k.kforce + 0.01f);
            float crossing = k.x - k.z * k.shootfx / k.shootfz;  // where it heads on the halfway line
            EXPECT_GE(crossing, -12.5f);
            EXPECT_LE(crossing, 11.5f);
        }
        EXPECT_GT(k.shootfz, 0) << "upfield";
        // Released 2.4 in front of him, and already one step on its way.
        eng::Vec3 b = ballNode().position();
        EXPECT_NEAR(std::hypot(b.x - k.x, b.z - k.z), 2.4f, 0.6f);
        EXPECT_NEAR(std::atan2(b.x - k.x, b.z - k.z), k.broty, 0.05f);
        frame();
        EXPECT_GT(body().velocity().z, 1) << "the ball is on its way";
        if (!mates) {
            EXPECT_GT(body().velocity().y, 8) << "a clearance goes high";
        }
        restart();
    }
}

// A loose ball a few metres from him: he dives on it, holds it, then gives it back to play.
TEST_F(KeeperPlay, ALooseBallNearHimIsSmotheredAndHandedBack) {
    struct Case {
        float bx, bz, vz;
    } cases[] = {{2.5f, -45, 0}, {-1.5f, -44.5f, 0}, {1, -38, -6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "ball at " << c.bx << "," << c.bz << " rolling " << c.vz);
        GoalPlayer& k = keeper();
        freezeAllBut({&k});
        freshKeeper(0, -48);
        putBall(c.bx, Ball::restHeight, c.bz);
        body().setVelocity({0, 0, c.vz});
        seeBall(k);
        ASSERT_TRUE(runUntil([&] { return k.action == GoalPlayer::actionLayDownBall; }, 120));
        ASSERT_TRUE(runUntil([&] { return k.action != GoalPlayer::actionLayDownBall; }, 120));
        EXPECT_EQ(k.action, GoalPlayer::actionStillBall);
        EXPECT_TRUE(Ball::hidden);
        EXPECT_EQ(Ball::holded, k.key());
        EXPECT_GT(std::abs(k.z), 38);
        ASSERT_TRUE(runUntil([] { return !Ball::hidden; }, 900));
        EXPECT_EQ(Ball::action, 1);
        restart();
    }
}

// A dive that carries him out of his area ends, with the ball or without it.
TEST_F(KeeperPlay, ASmotherEndingOutsideHisAreaAlwaysEnds) {
    struct Case {
        float vz;  // the ball rolling away from him or lying still
    } cases[] = {{0}, {12}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "ball rolling " << c.vz);
        GoalPlayer& k = keeper();
        freezeAllBut({&k});
        freshKeeper(0, -38.5f);
        putBall(0, Ball::restHeight, -34);
        body().setVelocity({0, 0, c.vz});
        seeBall(k);
        ASSERT_TRUE(runUntil([&] { return k.action == GoalPlayer::actionLayDownBall; }, 10));
        bool caught = false;
        ASSERT_TRUE(runUntil([&] {
            caught = caught || Ball::hidden;
            return k.action != GoalPlayer::actionLayDownBall;
        }, 120)) << "still lying there, naction " << k.naction;
        EXPECT_EQ(caught, c.vz == 0);
        EXPECT_LT(std::abs(k.z), 36);
        EXPECT_EQ(k.action, 0);
        EXPECT_FALSE(Ball::hidden);
        for (int i = 0; i < 100; ++i) {
            frame();
            EXPECT_FALSE(k.action == GoalPlayer::actionLayDownBall && k.naction < 0) << "dive restarted, step " << i;
        }
        restart();
    }
}

// An opponent clear through on goal brings him off his line towards the ball.
TEST_F(KeeperPlay, ABreakawaySendsHimOut) {
    struct Case {
        bool coveredBehind;  // a team-mate of the attacker is deeper than him
        bool rushes;
    } cases[] = {{false, true}, {true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.coveredBehind ? "covered" : "clear through");
        GoalPlayer& k = keeper();
        BPlayer& o = p1(9);
        freezeAllBut({&k});
        for (int n = 1; n <= 10; ++n) {
            if (n != 9 && std::abs(p1(n).z) > 30) put(p1(n), p1(n).x, -20, kPi);
            p1(n).bdist = 500;
        }
        if (c.coveredBehind) put(p1(8), -3, -36, kPi);
        put(o, 5, -33, kPi);
        giveBall(o, kPi);
        o.bdist = 1;
        // Keeper not nearest on his side: a defender is.
        put(p2(4), 4, -31, 0);
        p2(4).bdist = 5;
        freshKeeper(0, -50);
        seeBall(k);
        ASSERT_GE(k.bdist, 40);
        GameManager::closer[0] = 9;
        GameManager::closer[1] = 4;
        runUntil([&] { return k.action == BPlayer::actionRun; }, 6);
        eng::Vec3 b = ballNode().position();
        if (c.rushes) {
            EXPECT_EQ(k.action, BPlayer::actionRun);
            EXPECT_NEAR(k.aimx, b.x, 0.5f);
            EXPECT_NEAR(k.aimz, b.z, 0.5f);
        } else {
            EXPECT_LT(k.aimz, -40) << "he keeps near his line";
        }
        restart();
    }
}

// The ball beside a keeper lying in his dive: his to catch in play, not once it has gone in.
TEST_F(KeeperPlay, ADivingKeeperDoesNotCatchABallAlreadyInTheNet) {
    struct Case {
        const char* what;
        int countdown;
        bool caught;
    } cases[] = {
        {"in play", 0, true},
        {"a goal given", 400, false},
    };
    GoalPlayer& k = keeper();
    freezeAllBut({&k});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        freshKeeper(0, -51.8f);
        putBall(0.6f, Ball::restHeight, -52.9f);
        Ball::hidden = false;
        Ball::butcountdown = c.countdown;
        k.action = GoalPlayer::actionLayDownBall;
        k.naction = 20;
        k.fixedUpdate();
        EXPECT_EQ(Ball::hidden, c.caught);
    }
    Ball::butcountdown = 0;
}

// A dive cut short while he holds the ball leaves it his: he stands with it and gives it back.
TEST_F(KeeperPlay, AnAbandonedDiveWithTheBallStillHandsItBack) {
    GoalPlayer& k = keeper();
    freezeAllBut({&k});
    freshKeeper(0, -48);
    putBall(1.6f, Ball::restHeight, -46.6f);
    seeBall(k);
    ASSERT_TRUE(runUntil([&] { return k.action == GoalPlayer::actionLayDownBall && Ball::hidden; }, 60));
    ASSERT_LT(k.animTime(), 1) << "the clip is still running";
    k.naction = -201;
    ASSERT_TRUE(runUntil([&] { return k.action != GoalPlayer::actionLayDownBall; }, 5));
    ASSERT_TRUE(runUntil([&] { return k.action == GoalPlayer::actionStillBall; }, 5)) << "action " << k.action;
    EXPECT_EQ(Ball::holded, k.key());
    ASSERT_TRUE(runUntil([] { return !Ball::hidden; }, 900)) << "the ball stays hidden, action " << k.action;
    EXPECT_EQ(Ball::action, 1);
    EXPECT_EQ(MatchStats::distributions[1], 1);
}

// Carrying the ball straight up the middle, even from his goal line: all finite, and he lets go.
TEST_F(KeeperPlay, CarryingTheBallAtTheCentreStaysFiniteAndEndsInARelease) {
    struct Case {
        int action;
        float z;
    } cases[] = {
        {GoalPlayer::actionWalkBall, -52.5f}, {GoalPlayer::actionRunBall, -52.5f},
        {GoalPlayer::actionWalkBall, -45}, {GoalPlayer::actionRunBall, -45},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "action " << c.action << " from z " << c.z);
        GoalPlayer& k = keeper();
        freezeAllBut({&k});
        freshKeeper(0, -50);
        MatchStats::clear();
        putBall(0, Ball::restHeight, -49.2f);
        seeBall(k);
        ASSERT_TRUE(runUntil([] { return Ball::hidden; }, 5));
        frame();
        put(k, 0, c.z, 0);
        k.action = c.action;
        k.speed = c.action == GoalPlayer::actionRunBall ? 0.12f : 0.044f;
        bool released = runUntil([&] {
            eng::Vec3 p = k.position(), b = ballNode().position();
            for (float v : {k.x, k.z, p.x, p.z, k.roty, k.speed, b.x, b.y, b.z})
                if (!std::isfinite(v)) {
                    ADD_FAILURE() << "not finite";
                    return true;
                }
            return !Ball::hidden;
        }, 900);
        ASSERT_TRUE(released) << "action " << k.action << " at " << k.x << "," << k.z;
        EXPECT_EQ(MatchStats::distributions[1], 1);
        frame();
        eng::Vec3 v = body().velocity();
        EXPECT_TRUE(std::isfinite(v.x) && std::isfinite(v.z));
        EXPECT_GT(v.z, 0);
        restart();
    }
}

// Carrying the ball on the middle of his goal line, the draw that lets it go never divides
// by zero: a distance of nothing gives the draw no bound at all.
TEST_F(KeeperPlay, TheCarrysReleaseDrawNeverDividesByZero) {
    struct Case {
        int action;
        float x, z;
    } cases[] = {
        {GoalPlayer::actionRunBall, 0, -45},    {GoalPlayer::actionRunBall, 5, -52.5f},
        {GoalPlayer::actionRunBall, 0, -52.5f}, {GoalPlayer::actionWalkBall, 0, -52.5f},
    };
    GoalPlayer& k = keeper();
    freezeAllBut({&k});
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "action " << c.action << " at " << c.x << "," << c.z);
        put(k, c.x, c.z, 0);
        k.action = c.action;
        k.speed = 0;  // he stays on the spot the case is about
        std::feclearexcept(FE_ALL_EXCEPT);
        if (c.action == GoalPlayer::actionRunBall)
            k.runballgoal();
        else
            k.walkballgoal();
        EXPECT_FALSE(std::fetestexcept(FE_DIVBYZERO));
    }
}

// The wait for a warned shot, by the keeper's own rules (Easy): a dive only for a ball he
// can reach; every other warning ends at once, a warning with no force along the ground
// included.
TEST_F(KeeperPlay, AWarningEndsInADiveOnlyForAShotHeCanReach) {
    GameManager::difficulty = difficultyEasy;
    struct Case {
        const char* what;
        float kx, kz;  // the keeper
        float bx, bz;  // the ball, coming at 20 m/s towards his goal
        float fx, fz;  // the warned force
        int action;
        // Of the dive: at 0.8 of it he is across to the ball's path when the ball gets there
        // (distance, the ball 0.5 m up, / 0.4 m a step at 20 m/s), 0.1 at most.
        float speed = 0;
    } cases[] = {
        {"within reach to his left", 0, -50, 1.5f, -41, 0, -500, BPlayer::actionGoalStop,
         1.5f / (0.8f * std::hypot(1.5f, 9.f, 0.5f) / 0.4f)},
        {"far to his left", 0, -50, 4.5f, -46, 0, -500, BPlayer::actionGoalStop, 0.1f},
        {"still far off", 0, -50, 1.5f, -30, 0, -500, BPlayer::actionPrepareStop},
        {"no force", 0, -50, 1.5f, -46, 0, 0, 0},
        {"a vanishing force", 0, -50, 1.5f, -46, 1e-30f, -1e-30f, 0},
        {"a vanishing force along z", 0, -50, 1.5f, -46, 0, -1e-20f, 0},
        {"he is out of his area", 0, -35, 1.5f, -31, 0, -500, 0},
        {"he is out wide", 20, -50, 21.5f, -46, 0, -500, 0},
        {"the shot goes away from his goal", 0, -50, 1.5f, -46, 0, 500, 0},
        {"wide and going wider", 0, -50, 6, -46, 100, -500, 0},
    };
    GoalPlayer& k = keeper();
    freezeAllBut({&k});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        freshKeeper(c.kx, c.kz);
        k.trackBody();
        k.speed = 0.07f;
        putBall(c.bx, 0.5f, c.bz);
        body().setVelocity({0, 0, -20});
        k.bshootfx = c.fx;
        k.bshootfz = c.fz;
        k.stopdone = false;
        k.naction = -1;
        k.action = BPlayer::actionPrepareStop;
        k.prepareStop();
        EXPECT_EQ(k.action, c.action);
        EXPECT_EQ(k.stopdone, c.action == BPlayer::actionGoalStop);
        if (c.action == BPlayer::actionGoalStop) {
            EXPECT_EQ(k.goaldir, 1);
            EXPECT_EQ(k.naction, 120);
            EXPECT_NEAR(k.speed, c.speed, 1e-4f);
        }
        if (std::abs(c.fx) + std::abs(c.fz) < 1) {
            EXPECT_EQ(k.speed, 0) << "no dive";
        }
    }
}

// While he holds the ball it lies parked under the pitch: never a goal, nor a restart.
TEST_F(KeeperPlay, AHeldBallOnHisLineIsNoGoal) {
    GoalPlayer& k = keeper();
    freezeAllBut({&k});
    freshKeeper(0.5f, -51.8f);
    int scored[] = {GameManager::team1Score, GameManager::team2Score};
    putBall(0.5f, Ball::restHeight, -52.3f);
    seeBall(k);
    ASSERT_TRUE(runUntil([] { return Ball::hidden; }, 5));
    // Parked under the goal mouth, beyond the line.
    ballNode().setPosition({0.5f, -10, -53.2f});
    int held = 0;
    for (int i = 0; i < 300 && Ball::hidden; ++i, ++held) {
        frame();
        EXPECT_EQ(Ball::butcountdown, 0);
        EXPECT_EQ(Ball::action, 1);
    }
    EXPECT_GT(held, 60);
    EXPECT_EQ(GameManager::team1Score, scored[0]);
    EXPECT_EQ(GameManager::team2Score, scored[1]);
}

}  // namespace
