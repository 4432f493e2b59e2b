#include "game/match/match_start.h"

#include <charconv>

#include "game/frontend/ads.h"
#include "game/frontend/catalogue.h"
#include "game/frontend/menu3d.h"
#include "game/frontend/opponent_selection.h"
#include "game/frontend/saved_progress.h"
#include "game/frontend/team_selection.h"
#include "game/match/game_manager.h"
#include "game/match/replay.h"

bool teamFromArg(const std::string& arg, int& team) {
    int n = -1;
    auto [p, ec] = std::from_chars(arg.data(), arg.data() + arg.size(), n);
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
    TeamSelection::playerTeam = TeamSelection::t1 = home;
    TeamSelection::t2 = OpponentSelection::opponentTeam = away;
    TeamSelection::team1 = std::string(kCatalogue[home].name);
    TeamSelection::team2 = std::string(kCatalogue[away].name);
    TeamSelection::t1speed = TeamSelection::t1force = 1;
    TeamSelection::t2speed = TeamSelection::t2force = 1;
    Menu3D::nplayer = humans;
    GameManager::soloOnTeam2 = false;
    Menu3D::worldcup = false;
    GameManager::halftime = 0;
}

bool prepareFriendly(const std::string& home, const std::string& away, std::string& error) {
    int h = 0, a = 1;
    if (!teamFromArg(home, h) || !teamFromArg(away, a)) {
        error = "no team called \"" + (teamFromArg(home, h) ? away : home) + "\" (a catalogue index 0..31 or a name)";
        return false;
    }
    prepareMatch(h, a, 1);
    // The team-selection screen builds the team lists and reads the device's language; this
    // stands in for it, also for a screen opened directly with --scene.
    if (TeamSelection::teams.empty()) TeamSelection::buildTeamLists();
    TeamSelection::chooseLanguage();
    return true;
}

void skipMatchInterruptions() {
    Ads::enabled = false;
    Replay::autoplay = false;
    write(kFirstStart, 1);
    write(kFirstCorner, 1);
}
