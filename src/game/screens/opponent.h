#pragma once
// The pre-match screen (scene "Opponent"): who the opponent is (in a competition it
// follows from the day), the kind of match, the opponent's formation drawn at random, its
// attribute bars and its figure; play starts the match.
#include <array>

#include "engine/audio/audio.h"
#include "engine/gui/overlay.h"
#include "engine/render/components.h"
#include "engine/render/texture.h"
#include "engine/scene/component.h"
#include "game/league/screen_text.h"

class MenuPlayer;

class Opponent : public eng::ComponentOf<Opponent> {
public:
    inline static int day = 17;
    inline static int force = 100;
    inline static int strategy = 1;
    inline static int nlang = 6;
    inline static float fontsize = 51.2f;

    static constexpr int nsentences = 20;
    // 0..10 the opponent's words; 11 the player's team's name, 12..14 its attributes.
    std::array<eng::gui::Overlay::Id, 15> texts{};
    // 0..2 the opponent's bars, 3..5 the player's team's beside them.
    std::array<eng::gui::Overlay::Id, 6> sliders{};
    eng::gui::Overlay* canvas = nullptr;
    TextTable textes;
    int size = 1;
    float w = 1, f = 1, scl = 1;
    float yrot = 120;
    MenuPlayer* player = nullptr;
    eng::Camera* objCamera = nullptr;
    eng::TextureRef screen;
    eng::ClipRef buttonClip;

    void awake() override;
    void start() override;
    void fixedUpdate() override;
    void update() override;
    void onGUI() override;

    void Play();
};
