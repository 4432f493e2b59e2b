#pragma once
// The selection screens' grid of 32 spinning shirts, each with its team's name and a
// transparent touch button. Landscape screens show 8 columns by 4 rows at (4.5c, 12 - 4r);
// portrait screens 4 columns by 8 rows, so that names and buttons stay readable and big.
#include <array>
#include <string_view>

#include "engine/gui/gui.h"
#include "engine/render/components.h"
#include "engine/render/texture.h"
#include "engine/scene/scene.h"

struct ShirtGrid {
    eng::Node* shirt = nullptr;  // the template
    std::array<eng::Node*, 32> shirts{};
    eng::Camera* camera = nullptr;  // the scene's first camera
    eng::TextureRef emptyTexture, font1;
    int laidOut = -1;  // 0 landscape, 1 portrait, -1 not yet
    float laidOutTop = -1;  // the top inset it was laid out under: a page learns it late

    // Clones the template for every team and dresses it in the team's shirt.
    void build(eng::Scene& s);
    // Places the shirts and the camera for the screen's orientation (again when it turns).
    void layOut(float scl, float fontsize);
    // One GUI pass: spins the shirts, draws names, buttons and the title; returns the team
    // whose button was pressed, or -1.
    int draw(int size, float scl, float fontsize, int labelFont, std::string_view title);
    // Where team t's name and touch button are on the screen.
    eng::gui::Rect labelBox(int t, int size, float scl, int labelFont) const;
    eng::gui::Rect buttonBox(int t, int size, float scl) const;
};

// The screen's scale, or a smaller one where a landscape screen is too narrow for the eight
// columns' buttons at it (800 x 480 and the like), so the outer shirts stay on screen.
float gridScale(float scl, int size, int width, int height);

// The shirt template and the camera of a selection scene; the grid takes both.
void buildSelectionScene(eng::Scene& s, ShirtGrid& grid);

// Screen position (pixels, origin bottom left) of a shirt's foot through the camera.
eng::Vec3 shirtOnScreen(const ShirtGrid& g, int team);
