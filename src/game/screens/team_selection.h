#pragma once
// The team-selection screen (scene "SelectPlayerTeam"), the first screen of a first run. Its
// class-wide fields (TeamChoice) are the catalogue lists every screen reads, the player's
// team and opponent, the language and the side factors.
#include "engine/audio/audio.h"
#include "engine/scene/component.h"
#include "game/league/choices.h"
#include "game/league/screen_text.h"
#include "game/screens/shirt_grid.h"

class TeamSelection : public eng::ComponentOf<TeamSelection>, public TeamChoice {
public:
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
