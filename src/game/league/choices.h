#pragma once
// What the screens choose for the whole run, class-wide so that every screen and the match
// read the same: the catalogue lists, the teams, the language and the side factors; the kind
// of match and the competition's standing; the friendly's opponent. Each screen derives from
// its own part, so TeamSelection::t1force and TeamChoice::t1force are one variable.
#include <array>
#include <string>
#include <vector>

struct TeamChoice {
    inline static int nteams = 32;
    // The catalogue as (name, shirt colour code, attribute base) triples.
    static std::vector<std::string> bteams;
    // Built from bteams when the team-selection screen starts (buildTeamLists).
    inline static std::vector<std::string> teams, cteams;
    inline static std::vector<int> fteams;
    static const std::vector<int> strength2014;

    inline static int playerTeam = 0;
    inline static std::string team1, team2;
    inline static int t1 = 0, t2 = 0;
    inline static int ilang = 1;
    // The language --lang set for this run, -1 without one: it speaks instead of the kept one
    // until the menu's switch is pressed.
    inline static int runLanguage = -1;
    inline static float t1speed = 1, t1force = 1, t2speed = 1, t2force = 1;

    static void buildTeamLists();
    // Sets ilang: the run's language, else the one kept from the menu's switch, else the device's.
    static void chooseLanguage();
    // The player picked team t: it becomes the player's side and the first of its group,
    // and the team later runs open with.
    static void choose(int t);
};

struct MenuChoice {
    inline static int nplayer = 1;
    inline static int npoint = 3;
    inline static int gameType = 0;
    inline static bool worldcup = false;
    inline static bool lost = false, win = false;
    inline static bool playgame = false;
    inline static int groupe = -1;
    inline static std::array<int, 3> adversaires{};
    inline static int rank = 0;
    // The level --difficulty set for this run, -1 without one: the menu shows it instead of
    // the kept level until the switch is pressed.
    inline static int runDifficulty = -1;
#ifdef ELEVENS_DEBUG_BUILD
    inline static bool debug = true;
#else
    // The debug keys award goals and corners: release builds never offer them.
    inline static bool debug = false;
#endif

    // The score total goes to the leaderboard only once the sign-in has succeeded.
    static void SetScore(int sc);
};

// The opponent the next match is played against (the pre-match screen overwrites it in a
// competition).
struct OpponentChoice {
    inline static int opponentTeam = 1;
    inline static int friendlyTeam = 0;
};
