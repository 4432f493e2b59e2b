#pragma once
// The opponent-selection screen (scene "SelectOppoTeam"): the friendly's opponent, picked
// by its shirt, and the switch that gives that side to a second person. Its class-wide
// fields (OpponentChoice) name the opponent the next match is played against (the
// pre-match screen overwrites them in a competition).
#include "engine/audio/audio.h"
#include "engine/gui/gui.h"
#include "engine/render/texture.h"
#include "engine/scene/component.h"
#include "game/league/choices.h"
#include "game/league/screen_text.h"
#include "game/screens/shirt_grid.h"

class OpponentSelection : public eng::ComponentOf<OpponentSelection>, public OpponentChoice {
public:
    // The "2 players" switch, kept for the run.
    inline static bool twoPlayers = false;

    ShirtGrid grid;
    TextTable textes;
    static constexpr int nsentences = 5;
    int size = 1;
    float scl = 1, fontsize = 0;
    eng::ClipRef buttonClip;
    eng::TextureRef buttonTexture, blueButton;  // the switch off and on

    void start() override;
    void update() override;
    void onGUI() override;
    void pick(int t);
    // Where the "2 players" switch stands: right of the title, or under the grid on a
    // portrait screen, whose names are in this font.
    eng::gui::Rect twoPlayersBox(int font) const;
};
