#pragma once
// How hard the computer's sides play. Easy keeps the players' own rules; Normal and Hard
// add the team play that closes a runner down, covers the goal and keeps the ball.
// Chosen on the menu and kept in the preferences; the match reads GameManager::difficulty.
#include <string>
#include <string_view>

inline constexpr int difficultyEasy = 0, difficultyNormal = 1, difficultyHard = 2;

// "easy", "normal" or "hard"; a level out of range reads as Normal.
std::string_view difficultyName(int level);
// A name in any case or a number 0..2; false when it names no level.
bool difficultyFromArg(const std::string& arg, int& level);
// A stored level, pulled back to Normal when out of range.
int validDifficulty(int level);
