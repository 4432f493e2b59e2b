#pragma once
// What each side has done in the match so far: the figures the sim command prints. Kept
// across the half-time reload; whoever starts a match clears them.
#include <array>

struct MatchStats {
    inline static std::array<int, 2> passes{}, shots{}, onTarget{}, tackles{}, saves{}, distributions{};
    // The side whose shot is still on its way, or -1: the sim decides whether it was on target.
    inline static int shotPending = -1;
    inline static int shooterKey = -1;

    static void clear() {
        passes = shots = onTarget = tackles = saves = distributions = {};
        shotPending = shooterKey = -1;
    }
    static void pass(int team) { ++passes[team & 1]; }
    static void shot(int team, int key) {
        ++shots[team & 1];
        shotPending = team & 1;
        shooterKey = key;
    }
    static void tackle(int team) { ++tackles[team & 1]; }
    static void distribution(int team) { ++distributions[team & 1]; }
    // The keeper of `team` got to the ball: a shot of the other side on its way is saved.
    static void keeperTouch(int team) {
        if (shotPending != 1 - (team & 1)) return;
        ++saves[team & 1];
        ++onTarget[shotPending];
        shotPending = -1;
    }
    // The shot crossed the goal line: inside the frame it was on target.
    static void shotReachedLine(bool inFrame) {
        if (shotPending < 0) return;
        if (inFrame) ++onTarget[shotPending];
        shotPending = -1;
    }
};
