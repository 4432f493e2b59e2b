/*
 * Turns levels into names and back through one table whose index is the level, so its order must
 * follow the constants.
 */
#include "game/match/difficulty.h"

#include <array>
#include <cctype>

namespace {
constexpr std::array<std::string_view, 3> kNames{"easy", "normal", "hard"};
}

int validDifficulty(int level) { return level >= difficultyEasy && level <= difficultyHard ? level : difficultyNormal; }

std::string_view difficultyName(int level) { return kNames[static_cast<std::size_t>(validDifficulty(level))]; }

bool difficultyFromArg(const std::string& arg, int& level) {
    std::string lower;
    for (char c : arg) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // "HARD" and "2" both give 2; with no match, as for "02", level keeps the caller's value.
    for (std::size_t i = 0; i < kNames.size(); ++i)
        if (lower == kNames[i] || lower == std::to_string(i)) {
            level = static_cast<int>(i);
            return true;
        }
    return false;
}
