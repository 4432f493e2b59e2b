#pragma once
// Every key of the preferences store with its type and default, and the three batches
// that (re)write the competition: the fresh state, the team choice and the reset.
// Saved profiles depend on these spellings and defaults: never change them.
#include <string>
#include <string_view>

struct IntKey {
    std::string_view name;
    int def;
};

// Settings and hints.
inline constexpr IntKey kSound{"sound", 1};
inline constexpr IntKey kShadow{"shadow", 1};
inline constexpr IntKey kDifficulty{"difficulty", 1};  // 0 easy, 1 normal, 2 hard
// The language the menu's switch last chose, 0..5 in the order of the screens' tables; -1
// (or anything else) follows the device.
inline constexpr IntKey kLanguage{"language", -1};
inline constexpr IntKey kFirstStart{"firststart", 0};
inline constexpr IntKey kFirstCorner{"firstcorner", 0};
// The first match of two people has told both their controls.
inline constexpr IntKey kFirstTwoPlayers{"firsttwoplayers", 0};
// Credits and score total.
inline constexpr IntKey kCredits{"cred", 5};
inline constexpr IntKey kScoreTotal{"sc", 0};
// Competition.
inline constexpr IntKey kPoolDay{"poolday", 0};
inline constexpr IntKey kPoolResult{"poolresult", 0};  // written, never read back
inline constexpr std::string_view kCupStage = "cupstage";  // the one string key
inline constexpr IntKey kFriendlyResult1{"friendlyresult1", 0};
inline constexpr IntKey kFriendlyResult2{"friendlyresult2", 0};
// The team last picked on the team choice, -1 before the first pick: a run that finds one
// opens on the menu with that team and its competition.
inline constexpr IntKey kPlayerTeam{"playerteam", -1};
// The last group day whose opponents' slots have been turned (0 before the first).
inline constexpr IntKey kGroupRotation{"grouprotation", 0};

// Team attributes (i = 0, 1, 2); absence is tested by reading with kAbsent.
inline constexpr int kAttributeDefault = 50;
inline constexpr int kAbsent = -1;
std::string attributeKey(std::string_view team, int i);          // name + "f" + i
std::string ceilingKey(std::string_view team, int i);            // name + "s" + i
std::string opponentAttributeKey(std::string_view team, int i);  // name + "_f" + i
std::string opponentRatingKey(int i);                            // "of" + i

// Competition keys; every one defaults to 0.
std::string teamSlotKey(int slot);                // "team_" + slot: the team in group slot 0..31
std::string pointsKey(int team);                  // "class_team_" + team
std::string groupScoreKey(int day, int team);     // "score_" + day + "_team_" + team
std::string cupSlotKey(int day, int slot);        // "cup_day_" + day + "_team_" + slot
std::string cupScoreKey(int day, int team);       // "cup_day_" + day + "_team_sc_" + team

int read(const IntKey& k);
void write(const IntKey& k, int value);

// Every group slot holds its own team, no points, day 0, all scores and brackets cleared:
// 3,138 writes.
void writeFreshCompetition();
// The player's team t becomes the first of its group; fills Menu3D.groupe and
// Menu3D.adversaires. Clears the first knockout day's bracket.
void writeTeamChoice(int t);
// The fresh state, then the team choice again for TeamSelection.playerTeam: 3,156 writes.
void resetCompetition();
