/*
 * Spells the keys of the preferences store and writes the competition's state under them.
 * writeFreshCompetition lays down the blank state, writeTeamChoice moves the player's team to the
 * head of its group, and resetCompetition runs the two in that order. Both batches take their
 * numbered keys from the same small functions, which holds each spelling in one place.
 */
#include "game/league/saved_progress.h"

#include "engine/core/prefs.h"
#include "game/league/choices.h"

std::string attributeKey(std::string_view team, int i) { return std::string(team) + "f" + std::to_string(i); }
std::string ceilingKey(std::string_view team, int i) { return std::string(team) + "s" + std::to_string(i); }
std::string opponentAttributeKey(std::string_view team, int i) {
    return std::string(team) + "_f" + std::to_string(i);
}
std::string opponentRatingKey(int i) { return "of" + std::to_string(i); }

std::string teamSlotKey(int slot) { return "team_" + std::to_string(slot); }
std::string pointsKey(int team) { return "class_team_" + std::to_string(team); }
std::string groupScoreKey(int day, int team) {
    return "score_" + std::to_string(day) + "_team_" + std::to_string(team);
}
std::string cupSlotKey(int day, int slot) {
    return "cup_day_" + std::to_string(day) + "_team_" + std::to_string(slot);
}
std::string cupScoreKey(int day, int team) {
    return "cup_day_" + std::to_string(day) + "_team_sc_" + std::to_string(team);
}

int read(const IntKey& k) { return eng::prefs().getInt(k.name, k.def); }
void write(const IntKey& k, int value) { eng::prefs().setInt(k.name, value); }

void writeFreshCompetition() {
    auto& p = eng::prefs();
    for (int s = 0; s < 32; ++s) {
        p.setInt(teamSlotKey(s), s);
        p.setInt(pointsKey(s), 0);
    }
    write(kPoolDay, 0);
    write(kGroupRotation, 0);
    for (int d = 0; d < 32; ++d)
        for (int t = 0; t < 32; ++t) {
            p.setInt(groupScoreKey(d, t), 0);
            p.setInt(cupSlotKey(d, t), 0);
            p.setInt(cupScoreKey(d - 1, t), 0);
        }
}

void writeTeamChoice(int t) {
    auto& p = eng::prefs();
    for (int j = 0; j < 16; ++j) p.setInt(cupSlotKey(10, j), 0);
    const int g = t / 4;
    const int h = p.getInt(teamSlotKey(t), 0);
    // A swap that counts on slot 4g still holding team 4g: for t = 6, slot 4 gets 6 and slot 6
    // gets 4. The opponents, read afterwards from slots 5 to 7, are then 5, 4 and 7.
    p.setInt(teamSlotKey(4 * g), h);
    p.setInt(teamSlotKey(h), 4 * g);
    MenuChoice::groupe = g;
    for (int k = 0; k < 3; ++k) MenuChoice::adversaires[static_cast<std::size_t>(k)] = p.getInt(teamSlotKey(4 * g + 1 + k), 0);
}

// The fresh state has to come first, since it would undo the swap.
void resetCompetition() {
    writeFreshCompetition();
    writeTeamChoice(TeamChoice::playerTeam);
}
