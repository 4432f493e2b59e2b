#pragma once
// The formation screen (scene "Strategy"): five formation buttons, the chosen formation
// drawn as marks on a pitch, and the play button that leads to the pre-match screen.
#include <array>
#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/render/texture.h"
#include "engine/scene/component.h"
#include "game/league/screen_text.h"
#include "game/match/game_manager.h"

class Strategy3D : public eng::ComponentOf<Strategy3D> {
public:
    inline static const std::array<std::string, 5> strats{"4 4 2", "4 3 3", "4 2 3 1", "2 4 4", "4 2 4"};
    // The formation choice 0..4, kept for the whole run.
    inline static int strategy = 1;
    inline static std::vector<Formation> start_positions;
    inline static int nlang = 6;
    inline static float fontsize = 51.2f;

    static constexpr int nsentences = 20;
    TextTable textes;
    int size = 1;
    float w = 1, f = 1, scl = 1;
    eng::TextureRef screen0, screen, mark, buttonTexture, blueButton, font1;
    std::array<eng::TextureRef, 6> titles2014;
    eng::TextureRef tallButton, tallBlueButton;  // the buttons of a portrait screen
    eng::ClipRef buttonClip;

    void awake() override;
    void start() override;
    void update() override;
    void onGUI() override;

    void choose(int k);
    void play();

private:
    void drawDiagram(eng::gui::Rect panel, float unit);
};
