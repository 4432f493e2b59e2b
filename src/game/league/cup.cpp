/*
 * Plays the knockout bracket one day at a time, with the preference store as its only record of
 * the pairs. A hand-over reads the day's slots, takes the given score for the player's match and
 * simulated goals for the others, and writes the winners into the next day's slots. It then
 * advances the stored day, so a second call would work on the following day.
 */
#include "game/league/cup.h"

#include "engine/core/log.h"
#include "engine/core/prefs.h"
#include "game/league/catalogue.h"
#include "game/league/choices.h"
#include "game/league/group_stage.h"
#include "game/league/saved_progress.h"

// Day 12 gives 16 >> 2 = 4 slots; the range test also keeps the shift count within 0..4.
int cupSlots(int day) { return day >= kFirstCupDay && day <= kCupWonDay ? 16 >> (day - kFirstCupDay) : 0; }

int getTeam2(int day, int j) { return eng::prefs().getInt(cupSlotKey(day, j), 0); }

std::string stageName(int day) {
    switch (day) {
        case 10: return "1/8th of final";
        case 11: return "1/4th of final";
        case 12: return "half-final";
        case 13: return "final";
        default: return {};
    }
}

int cupOpponent(int day, int playerTeam) {
    int b = 0;
    for (int j = 0; j < cupSlots(day); ++j)
        if (getTeam2(day, j) == playerTeam) b = j;
    // Flipping the lowest bit gives the other slot of the pair: 6 becomes 7 and 7 becomes 6.
    return getTeam2(day, b ^ 1);
}

void KnockoutCup::calculateCupScores(int team1, int score1, int team2, int score2) {
    auto& p = eng::prefs();
    const int d = read(kPoolDay);
    // After the final there is no pair left to play and no stage to name.
    if (d < kFirstCupDay || d > kFinalDay) {
        ELOG_WARN("cup result handed over on competition day {}: ignored", d);
        return;
    }
    const int n = d + 1;
    bool playerWon = false;
    for (int k = 0; k < cupSlots(d) / 2; ++k) {
        const int ta = getTeam2(d, 2 * k), tc = getTeam2(d, 2 * k + 1);
        const int ra = simulatedGoals(catalogueStrength(ta));
        const int rc = simulatedGoals(catalogueStrength(tc));
        const int ga = ta == team2 ? score2 : ta == team1 ? score1 : ra;
        const int gc = tc == team2 ? score2 : tc == team1 ? score1 : rc;
        p.setInt(cupScoreKey(d, ta), ga);
        p.setInt(cupScoreKey(d, tc), gc);
        const bool playersPair = ta == team1 || tc == team1;
        const int winner = ga > gc ? ta : gc > ga ? tc : playersPair ? ta : tc;
        p.setInt(cupSlotKey(n, k), winner);
        if (winner == team1) playerWon = true;
    }
    write(kPoolDay, n);
    // Names the day just played, d, although the stored day is already n.
    p.setString(kCupStage, stageName(d));
    if (playerWon) {
        if (n == kCupWonDay) MenuChoice::win = true;
    } else {
        MenuChoice::lost = true;
    }
}
