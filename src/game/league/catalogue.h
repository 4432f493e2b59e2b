#pragma once
// The 32 club teams: name (also the stem of its kit textures and attribute keys), shirt
// colour code, attribute base and the strength that drives every simulated result.
// The catalogue order also makes the eight groups of the competition.
#include <array>
#include <string>
#include <string_view>

struct CatalogueTeam {
    std::string_view name;
    std::string_view colour;
    int base;      // seeds the attribute bars
    int strength;  // drives simulated results
};

inline constexpr int kCatalogueSize = 32;

inline constexpr std::array<CatalogueTeam, kCatalogueSize> kCatalogue{{
    {"paris", "b", 108, 120},      {"real", "w", 124, 110},       {"bruges", "b", 88, 112},
    {"galatasaray", "o", 96, 102}, {"bayern", "r", 120, 104},     {"totenham", "b", 110, 106},
    {"olympiakos", "rs", 92, 97},  {"belgrade", "rs", 86, 98},    {"city", "c", 108, 92},
    {"doneskt", "w", 84, 99},      {"zagreb", "b", 84, 98},       {"atalanta", "b", 86, 104},
    {"juventus", "bs", 118, 97},   {"atletico", "rs", 116, 89},   {"leverkusen", "r", 94, 88},
    {"lokomotiv", "w", 94, 86},    {"liverpool", "r", 114, 92},   {"napoli", "c", 102, 89},
    {"salsburg", "w", 90, 117},    {"genk", "b", 88, 95},         {"barcelona", "b", 130, 109},
    {"dortmund", "y", 102, 86},    {"milano", "b", 106, 82},      {"pragua", "w", 82, 86},
    {"zenit", "c", 96, 79},        {"benfica", "r", 96, 80},      {"lyon", "w", 98, 82},
    {"leipzig", "w", 90, 99},      {"chelsea", "b", 112, 91},     {"ajax", "w", 96, 101},
    {"valencia", "r", 104, 77},    {"lille", "r", 92, 97},
}};

// Shown only by the second team list.
inline constexpr std::array<std::string_view, 20> kSecondListNames{
    "paris",    "monaco", "lille",  "saint etienne", "lyon",   "marseille",   "bordeaux",
    "lorient",  "toulouse", "bastia", "reims",       "rennes", "nantes",      "evian",
    "montpellier", "guinguamp", "nice", "metz",      "lens",   "caen"};

// Index of the last catalogue team called name; `current` when there is none.
int teamIndex(std::string_view name, int current);

// Catalogue index of the team called name, any case ("PARIS" is "paris"); -1 when none.
int teamByName(std::string_view name);

// Name of a team from TeamChoice::teams; empty for an index outside it.
std::string teamName(int team);

// Catalogue strength of a team (TeamChoice::strength2014); 0 for an index outside it.
int catalogueStrength(int team);

// A first value of a team attribute: 50 + (base - 100) / 2 (truncated) + a draw of -2..2.
int initialAttribute(int base);

// Team speed and force factor from attribute 0: 50 gives 1, 100 gives 1.5.
float teamFactor(int attribute0);

// Two teams whose shirt colour codes are equal wear the same colours.
bool kitsClash(int teamA, int teamB);
