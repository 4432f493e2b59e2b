/*
 * Looks teams up by name or index and derives match figures from them. teamIndex and teamName read
 * the name list in TeamChoice, which is empty at program start and filled by buildTeamLists;
 * teamByName and kitsClash read the constant kCatalogue and work without it.
 */
#include "game/league/catalogue.h"

#include "engine/core/random.h"
#include "game/league/choices.h"

int teamIndex(std::string_view name, int current) {
    const auto& names = TeamChoice::teams;
    for (int i = 0; i < static_cast<int>(names.size()); ++i)
        if (names[i] == name) current = i;
    return current;
}

int teamByName(std::string_view name) {
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    auto same = [&](std::string_view a, std::string_view b) {
        if (a.size() != b.size()) return false;
        for (std::size_t i = 0; i < a.size(); ++i)
            if (lower(a[i]) != lower(b[i])) return false;
        return true;
    };
    for (int i = 0; i < kCatalogueSize; ++i)
        if (same(kCatalogue[static_cast<std::size_t>(i)].name, name)) return i;
    return -1;
}

std::string teamName(int team) {
    const auto& n = TeamChoice::teams;
    return team >= 0 && team < static_cast<int>(n.size()) ? n[static_cast<std::size_t>(team)] : std::string();
}

int catalogueStrength(int team) {
    const auto& s = TeamChoice::strength2014;
    return team >= 0 && team < static_cast<int>(s.size()) ? s[static_cast<std::size_t>(team)] : 0;
}

// Base 86 gives 50 - 7 = 43 before the draw, and so does base 85, because -15 / 2 truncates toward
// zero to -7.
int initialAttribute(int base) { return 50 + (base - 100) / 2 + eng::rng().randInt(-2, 2); }

float teamFactor(int attribute0) { return (attribute0 + 50) / 100.0f; }

bool kitsClash(int teamA, int teamB) {
    auto inRange = [](int t) { return t >= 0 && t < kCatalogueSize; };
    return inRange(teamA) && inRange(teamB) && kCatalogue[teamA].colour == kCatalogue[teamB].colour;
}
