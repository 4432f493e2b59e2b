#pragma once
// The turning figure of the menu and the pre-match screen, in the player's or the
// opponent's kit: it rests, plays one of eight actions at random, rests again.
#include <array>
#include <string>

#include "engine/core/vec.h"
#include "engine/gui/gui.h"
#include "engine/render/components.h"
#include "engine/scene/component.h"
#include "engine/scene/scene.h"

class MenuPlayer : public eng::ComponentOf<MenuPlayer> {
public:
    bool oppo = false;  // dressed in the opponent's kit
    eng::MeshRenderer* skin = nullptr;
    inline static const std::array<std::string, 8> anims{"shoot", "passe",        "repriseleft", "tacle",
                                                          "bycicle", "repriseright", "fall",        "heading"};
    std::string oa;
    int nanim = 0;
    float at = 0;
    eng::Vec3 pos;

    void start() override;
    void update() override;
};

// x of the figure: (screen width div screen height) x 4.45; 0 for a window of no height.
float figureX(int width, int height);

// The figure and the camera that draws it over the backdrop in the screen's GUI pass.
struct FigureStage {
    MenuPlayer* player = nullptr;
    eng::Camera* camera = nullptr;
};
FigureStage buildFigureStage(eng::Scene& s, bool oppo);

// Turns the camera so that the figure stands in `box` (screen pixels, feet at the bottom).
void frameFigure(eng::Camera& camera, eng::Vec3 figure, eng::gui::Rect box);
// Where the menu and the pre-match screen show the figure: right of their words on a
// landscape screen, above them on a portrait one, in the box the screen's words leave it
// (portrait design units).
eng::gui::Rect figureBox(eng::gui::Rect portrait);
