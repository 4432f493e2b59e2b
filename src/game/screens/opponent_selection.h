#pragma once
// The opponent-selection screen (scene "SelectOppoTeam"): the friendly's opponent, picked
// by its shirt. Its class-wide fields (OpponentChoice) name the opponent the next match is
// played against.
#include "engine/audio/audio.h"
#include "engine/scene/component.h"
#include "game/league/choices.h"
#include "game/league/screen_text.h"
#include "game/screens/shirt_grid.h"

class OpponentSelection : public eng::ComponentOf<OpponentSelection>, public OpponentChoice {
public:
    ShirtGrid grid;
    TextTable textes;
    static constexpr int nsentences = 5;
    int size = 1;
    float scl = 1, fontsize = 0;
    eng::ClipRef buttonClip;

    void start() override;
    void update() override;
    void onGUI() override;
    void pick(int t);
};
