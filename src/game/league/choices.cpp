/*
 * Fills the class-wide choices that the screens and the match share. The catalogue is flattened at
 * start-up into text triples, and buildTeamLists splits these into parallel lists. choose looks
 * the team up in the built names with a checked access that throws outside them, so the lists must
 * come first.
 */
#include "game/league/choices.h"

#include <charconv>

#include "engine/input/input.h"
#include "engine/services/game_services.h"
#include "game/league/catalogue.h"
#include "game/league/saved_progress.h"
#include "game/league/screen_text.h"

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
    // Both tests are needed: from_chars reads "12x" as 12 without an error, and only the end
    // pointer shows the text left over.
    return ec == std::errc() && p == s.data() + s.size() ? v : 100;
}

}  // namespace

std::vector<std::string> TeamChoice::bteams = catalogueTriples();
const std::vector<int> TeamChoice::strength2014 = catalogueStrengths();

void TeamChoice::buildTeamLists() {
    teams.clear();
    cteams.clear();
    fteams.clear();
    // The bound i + 2 leaves out an incomplete last triple, so the three lists keep equal lengths
    // and one index serves them all.
    for (std::size_t i = 0; i + 2 < bteams.size(); i += 3) {
        teams.push_back(bteams[i]);
        cteams.push_back(bteams[i + 1]);
        fteams.push_back(parseBase(bteams[i + 2]));
    }
}

void TeamChoice::chooseLanguage() {
    const int kept = read(kLanguage);
    if (runLanguage >= 0)
        ilang = runLanguage;
    else if (kept >= English && kept <= Portuguese)
        ilang = kept;
    else
        ilang = eng::languageIndex(eng::input().language);
}

void TeamChoice::choose(int t) {
    playerTeam = t;
    team1 = teams.at(static_cast<std::size_t>(t));
    t1 = t;
    MenuChoice::rank = t;
    writeTeamChoice(t);
    write(kPlayerTeam, t);
}

void MenuChoice::SetScore(int sc) {
    if (playgame) eng::services::gameServices().submitScore(sc);
}
