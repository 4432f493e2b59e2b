#include "game/league/resume.h"

#include <algorithm>

#include "engine/core/log.h"
#include "game/league/choices.h"
#include "game/league/cup.h"
#include "game/league/group_stage.h"
#include "game/league/saved_progress.h"

namespace {

bool inBracket(int day, int team) {
    for (int j = 0; j < cupSlots(day); ++j)
        if (getTeam2(day, j) == team) return true;
    return false;
}

}  // namespace

bool competitionInProgress() {
    const int d = read(kPoolDay);
    return d >= 1 && d < kCupWonDay;
}

bool resumeSavedTeam() {
    if (TeamChoice::teams.empty()) TeamChoice::buildTeamLists();
    const int t = read(kPlayerTeam);
    if (t < 0 || t >= static_cast<int>(TeamChoice::teams.size())) return false;
    TeamChoice::playerTeam = TeamChoice::t1 = MenuChoice::rank = t;
    TeamChoice::team1 = TeamChoice::teams[static_cast<std::size_t>(t)];
    const int g = t / 4;
    MenuChoice::groupe = g;
    MenuChoice::lost = MenuChoice::win = false;

    const int d = read(kPoolDay);
    // The group screen turns the slots when it is left: a run that ended on it had not yet.
    if ((d == 1 || d == 2) && read(kGroupRotation) < d) rotateGroupSlots(d);
    // Out of the cup, or its winner: the screen that said so would have started afresh.
    if (d >= kFirstCupDay && (d >= kCupWonDay || !inBracket(d, t))) {
        ELOG_INFO("the kept competition is over: a fresh one for {}", TeamChoice::team1);
        resetCompetition();
        return true;
    }
    // The day's opponent stands in the group's second slot; the turns put the team
    // choice's order of opponents there day by day.
    const int s1 = getTeam(4 * g + 1), s2 = getTeam(4 * g + 2), s3 = getTeam(4 * g + 3);
    switch (std::min(read(kGroupRotation), 2)) {
        case 0: MenuChoice::adversaires = {s1, s2, s3}; break;
        case 1: MenuChoice::adversaires = {s2, s1, s3}; break;
        default: MenuChoice::adversaires = {s2, s3, s1}; break;
    }
    return true;
}
