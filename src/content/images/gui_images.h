#pragma once
// Images the front-end screens and the match overlay draw, generated at "gui/..." paths.
// Each is made at the aspect ratio of the box it is drawn in, so fitting keeps its shape.
#include <array>
#include <string_view>

#include "engine/render/image.h"
#include "engine/render/texture.h"

namespace content {

struct GuiImageInfo {
    std::string_view path;
    int width, height;
    std::string_view use;  // which screens' fields take it
};

inline constexpr int kLanguageCount = 6;

inline constexpr std::array<GuiImageInfo, 18> kGuiImages = {{
    {"gui/backdrop", 1600, 768, "screen of the menu and pre-match screens, screen0 of the formation and group screens"},
    {"gui/panel", 1380, 900, "screen (panel over the design frame) of the group screen"},
    {"gui/panel_formation", 1380, 900, "screen of the formation screen: the panel with the pitch the marks stand on"},
    {"gui/button", 630, 120, "buttonTexture of the formation screen and of the credits screen's exit button"},
    {"gui/button_blue", 630, 120, "blueButton of the formation screen (play)"},
    {"gui/button_tall", 630, 200, "the menu's and the formation screen's buttons on a portrait screen"},
    {"gui/button_blue_tall", 630, 200, "the play and match buttons on a portrait screen"},
    {"gui/button_next", 375, 150, "buttonTexture of the group and cup screens (NEXT)"},
    {"gui/menu_button", 120, 120, "buttonTexture of the match overlay"},
    {"gui/mark", 80, 80, "mark: one player on the formation diagram"},
    {"gui/logo", 720, 480, "logo of the credits screen"},
    {"gui/empty", 4, 4, "emptyTexture: the selection screens' invisible shirt buttons"},
    {"gui/title0", 675, 360, "titles2014[0], English"},
    {"gui/title1", 675, 360, "titles2014[1], French"},
    {"gui/title2", 675, 360, "titles2014[2], Spanish"},
    {"gui/title3", 675, 360, "titles2014[3], German"},
    {"gui/title4", 675, 360, "titles2014[4], Italian"},
    {"gui/title5", 675, 360, "titles2014[5], Portuguese"},
}};

// The recipe for a path of the table, or none.
eng::ImageRecipe guiImage(std::string_view path);
void registerGuiImages();

}  // namespace content
