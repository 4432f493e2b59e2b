#pragma once
// What each side has done in the match so far: the figures the sim command prints and the
// full-time report shows. Kept across the half-time reload; the match's first half clears
// them.
#include <array>
#include <vector>

#include "engine/core/vec.h"

// A goal as the match saw it: the side it counts for (1 or 2), the number of the last man
// to touch the ball (his side's for an own goal), the half and the seconds played in it.
struct MatchGoal {
    int team = 0;
    int number = 0;
    int half = 1;
    float clock = 0;
    bool ownGoal = false;
};

struct MatchSendingOff {
    int team = 0;  // 1 or 2
    int number = 0;
    int half = 1;
    float clock = 0;
};

struct MatchStats {
    inline static std::array<int, 2> passes{}, passesCompleted{}, shots{}, onTarget{}, tackles{}, saves{}, distributions{};
    // Fouls and cards by the side that fouled; the restarts of both sides.
    inline static std::array<int, 2> fouls{}, yellow{}, red{};
    inline static int throwins = 0, corners = 0, goalkicks = 0, freekicks = 0, penalties = 0;
    inline static std::vector<MatchGoal> goals;
    inline static std::vector<MatchSendingOff> sendingsOff;
    // Steps with the match under way, of those the steps of open play, and of those the
    // ones each side was the last to touch the ball.
    inline static long long playSteps = 0, openSteps = 0;
    inline static std::array<long long, 2> touchSteps{};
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
        fouls = yellow = red = {};
        throwins = corners = goalkicks = freekicks = penalties = 0;
        goals.clear();
        sendingsOff.clear();
        playSteps = openSteps = 0;
        touchSteps = {};
        shotPending = shooterKey = passPending = passerKey = shotInGoal = -1;
        keeperGot = passInPlay = false;
    }
    // The share of open play, in per cent, in which `side` was the last to touch the ball.
    static double possession(int side) {
        return openSteps > 0 ? 100.0 * static_cast<double>(touchSteps[side & 1]) / static_cast<double>(openSteps) : 0.0;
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
