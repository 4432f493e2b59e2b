#pragma once
// What each side has done in the match so far: the figures the sim command prints. Kept
// across the half-time reload; whoever starts a match clears them.
#include <array>

#include "engine/core/vec.h"

struct MatchStats {
    inline static std::array<int, 2> passes{}, passesCompleted{}, shots{}, onTarget{}, tackles{}, saves{}, distributions{};
    // The side whose shot is still on its way, or -1, and whether the keeper it was aimed
    // at has got to it.
    inline static int shotPending = -1;
    inline static int shooterKey = -1;
    inline static bool keeperGot = false;
    inline static int shotInGoal = -1;  // the side whose last shot ended over the goal line
    // The side whose pass is on its way, or -1; its passer's key; whether the ball has been
    // in open play since (a restart's pass is made before play resumes).
    inline static int passPending = -1, passerKey = -1;
    inline static bool passInPlay = false;

    static void clear() {
        passes = passesCompleted = shots = onTarget = tackles = saves = distributions = {};
        shotPending = shooterKey = passPending = passerKey = shotInGoal = -1;
        keeperGot = passInPlay = false;
    }
    static void pass(int team, int key) {
        ++passes[team & 1];
        passPending = team & 1;
        passerKey = key;
        passInPlay = false;
    }
    // A goal for `team`: one that came from no shot of that side's (a pass or a touch that
    // went in) is a shot on target too, so that no side has more goals than shots on target
    // but for own goals.
    static void goal(int team, bool ownGoal) {
        // The shot may have been seen over the line a step before the net was.
        bool counted = shotPending == (team & 1) || shotInGoal == (team & 1);
        shotInGoal = -1;
        if (ownGoal || counted) return;
        ++shots[team & 1];
        ++onTarget[team & 1];
    }
    // Each physics step: a pass is completed when the next player to touch the ball is a
    // team-mate of the passer's, and lost when an opponent touches it or play stops first.
    static void watchPass();
    static void shot(int team, int key) {
        ++shots[team & 1];
        shotPending = team & 1;
        shooterKey = key;
        keeperGot = false;
    }
    static void tackle(int team) { ++tackles[team & 1]; }
    static void distribution(int team) { ++distributions[team & 1]; }
    // The keeper of `team` got to the ball: a shot of the other side on its way is his.
    static void keeperTouch(int team) {
        if (shotPending == 1 - (team & 1)) keeperGot = true;
    }
    // The shot is over: in the goal, or stopped, out or played on elsewhere. One the keeper
    // got to and that did not go in is a save, on target either way.
    // Each physics step, with the ball where it is: decides when the shot on its way is over.
    static void watchShot(eng::Vec3 ball, float ballSpeed);
    static void shotOver(bool inGoal) {
        if (shotPending < 0) return;
        if (inGoal || keeperGot) ++onTarget[shotPending];
        shotInGoal = inGoal ? shotPending : -1;
        if (keeperGot && !inGoal) ++saves[1 - shotPending];
        shotPending = -1;
    }
};
