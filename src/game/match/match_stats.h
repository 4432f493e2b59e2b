#pragma once
// What each side has done in the match so far: the figures the sim command prints. Kept
// across the half-time reload; whoever starts a match clears them.
#include <array>

struct MatchStats {
    inline static std::array<int, 2> passes{}, shots{}, tackles{}, fouls{};
    // The side whose shot is still on its way, or -1: the sim decides whether it was on target.
    inline static int shotPending = -1;
    inline static int shooterKey = -1;

    static void clear() {
        passes = shots = tackles = fouls = {};
        shotPending = shooterKey = -1;
    }
    static void pass(int team) { ++passes[team & 1]; }
    static void shot(int team, int key) {
        ++shots[team & 1];
        shotPending = team & 1;
        shooterKey = key;
    }
    static void tackle(int team) { ++tackles[team & 1]; }
};
