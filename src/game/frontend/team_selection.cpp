/*
 * Flattens the catalogue into bteams, three strings per team, then splits that list into parallel
 * lists of names, colours and bases that share one index. A choice is such an index, so
 * buildTeamLists() has to run before choose(), whose at() throws on an index outside teams. The
 * chosen index also becomes the menu rank and goes to writeTeamChoice().
 */
#include "game/frontend/team_selection.h"

#include <charconv>

#include "engine/input/input.h"
#include "game/frontend/catalogue.h"
#include "game/frontend/menu3d.h"
#include "game/frontend/saved_progress.h"

namespace {

std::vector<std::string> catalogueTriples() {
    std::vector<std::string> out;
    for (const auto& t : kCatalogue) {
        out.emplace_back(t.name);
        out.emplace_back(t.colour);
        out.push_back(std::to_string(t.base));
    }
    return out;
}

std::vector<int> catalogueStrengths() {
    std::vector<int> out;
    for (const auto& t : kCatalogue) out.push_back(t.strength);
    return out;
}

// A base that does not read as a whole decimal number counts as 100.
int parseBase(const std::string& s) {
    int v = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    return ec == std::errc() && p == s.data() + s.size() ? v : 100;
}

}  // namespace

std::vector<std::string> TeamSelection::bteams = catalogueTriples();
const std::vector<int> TeamSelection::strength2014 = catalogueStrengths();

void TeamSelection::buildTeamLists() {
    teams.clear();
    cteams.clear();
    fteams.clear();
    // An incomplete last triple is left out: with 7 strings, only i = 0 and i = 3 are read.
    for (std::size_t i = 0; i + 2 < bteams.size(); i += 3) {
        teams.push_back(bteams[i]);
        cteams.push_back(bteams[i + 1]);
        fteams.push_back(parseBase(bteams[i + 2]));
    }
}

void TeamSelection::chooseLanguage() { ilang = eng::languageIndex(eng::input().language); }

void TeamSelection::choose(int t) {
    playerTeam = t;
    team1 = teams.at(static_cast<std::size_t>(t));
    t1 = t;
    Menu3D::rank = t;
    writeTeamChoice(t);
}
