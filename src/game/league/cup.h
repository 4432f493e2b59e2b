#pragma once
// The knockout cup: on day d (10..13) the bracket holds 16 >> (d - 10) teams in
// "cup_day_" + d + "_team_" + slot; slots 2k and 2k + 1 meet and the winner takes slot k
// of day d + 1. Day 14 holds the winner of the final in slot 0.
#include <string>

inline constexpr int kFirstCupDay = 10, kFinalDay = 13, kCupWonDay = 14;

// Occupied bracket slots on day d (16, 8, 4, 2, then 1 for the winner).
int cupSlots(int day);

// The team in bracket slot j of day `day`.
int getTeam2(int day, int j);

// The stage played on day d, as stored in "cupstage"; empty outside 10..13.
std::string stageName(int day);

// The player's opponent on day d: partner of the last occupied slot holding playerTeam
// (slot 0 when none does).
int cupOpponent(int day, int playerTeam);

// The result hand-over of one knockout day, run once per match scene at full time.
struct KnockoutCup {
    // team1/score1: the player's side; team2/score2: its opponent.
    void calculateCupScores(int team1, int score1, int team2, int score2);
};
