#pragma once
// The team-selection screen (scene "SelectPlayerTeam"), the first screen of a first run, and
// its class-wide fields: the catalogue lists every screen reads, the player's team and
// opponent, the language and the side factors. They live for the whole run.
#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/scene/component.h"
#include "game/league/screen_text.h"
#include "game/screens/shirt_grid.h"

class TeamSelection : public eng::ComponentOf<TeamSelection> {
public:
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

    // The screen.
    ShirtGrid grid;
    TextTable textes;
    static constexpr int nsentences = 1;
    int size = 1;
    float scl = 1, fontsize = 0;
    eng::ClipRef buttonClip;
    int group = -1;

    void start() override;
    void update() override;
    void onGUI() override;
    // The shirt of team t was pressed.
    void pick(int t);
};
