/*
 * Turns two team arguments into the static choices a match starts from, and switches off what
 * would hold that match up. prepareFriendly resolves both teams before prepareMatch writes a
 * choice, so a bad name leaves the earlier choices untouched.
 */
#include "game/match/match_start.h"

#include <charconv>

#include "game/league/catalogue.h"
#include "game/league/choices.h"
#include "game/league/saved_progress.h"
#include "game/match/game_manager.h"
#include "game/match/replay.h"
#include "game/ui/ads.h"

bool teamFromArg(const std::string& arg, int& team) {
    int n = -1;
    auto [p, ec] = std::from_chars(arg.data(), arg.data() + arg.size(), n);
    // Only an argument that is a number to its last character is an index: "7" is team 7, "-1"
    // fails here without a name lookup, and "7up" goes on to teamByName.
    if (ec == std::errc() && p == arg.data() + arg.size()) {
        if (n < 0 || n >= kCatalogueSize) return false;
        team = n;
        return true;
    }
    int found = teamByName(arg);
    if (found < 0) return false;
    team = found;
    return true;
}

void prepareMatch(int home, int away, int humans) {
    // Both numbers index kCatalogue directly below, so they must already be in its range.
    TeamChoice::playerTeam = TeamChoice::t1 = home;
    TeamChoice::t2 = OpponentChoice::opponentTeam = away;
    TeamChoice::team1 = std::string(kCatalogue[home].name);
    TeamChoice::team2 = std::string(kCatalogue[away].name);
    TeamChoice::t1speed = TeamChoice::t1force = 1;
    TeamChoice::t2speed = TeamChoice::t2force = 1;
    MenuChoice::nplayer = humans;
    GameManager::soloOnTeam2 = false;
    MenuChoice::worldcup = false;
    GameManager::halftime = 0;
}

bool prepareFriendly(const std::string& home, const std::string& away, std::string& error) {
    int h = 0, a = 1;
    if (!teamFromArg(home, h) || !teamFromArg(away, a)) {
        // Home is resolved again to find which one to blame; when both are wrong, home is named.
        error = "no team called \"" + (teamFromArg(home, h) ? away : home) + "\" (a catalogue index 0..31 or a name)";
        return false;
    }
    prepareMatch(h, a, 1);
    // The team-selection screen builds the team lists and reads the device's language; this
    // stands in for it, also for a screen opened directly with --scene.
    if (TeamChoice::teams.empty()) TeamChoice::buildTeamLists();
    TeamChoice::chooseLanguage();
    return true;
}

void skipMatchInterruptions() {
    Ads::enabled = false;
    Replay::autoplay = false;
    write(kFirstStart, 1);
    write(kFirstCorner, 1);
    write(kFirstTwoPlayers, 1);
}
