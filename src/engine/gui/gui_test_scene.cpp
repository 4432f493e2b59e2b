/*
 * Fills one scene with labels, buttons, textures, touch controls, a banner and a message box. The
 * scene builder puts three components on one node and links the demo to the box. The demo's
 * start() then makes two textures in memory and opens the box, so its own buttons stay inert until
 * the box is answered. The GUI pass redraws the picture from constants, the screen size and the
 * press count.
 */
#include "engine/gui/gui_test_scene.h"

#include <memory>
#include <string>

#include "engine/core/screen.h"
#include "engine/gui/gui.h"
#include "engine/gui/message_box.h"
#include "engine/input/input.h"
#include "engine/input/touch_controls.h"
#include "engine/scene/scene_manager.h"
#include "engine/services/ads.h"

namespace eng::gui {
namespace {

// Four coloured quarters: red top left, green top right, blue bottom left, yellow bottom right.
TextureRef quarters() {
    // Colours are ordered by row, then column, so the index is 2 for the lower half plus 1 for the
    // right half: x = 40, y = 10 gives 0 + 1, the green.
    constexpr std::uint8_t kRgb[4][3] = {{230, 40, 30}, {40, 200, 60}, {40, 80, 230}, {240, 210, 40}};
    Image img{64, 64, std::vector<std::uint8_t>(64 * 64 * 4)};
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            const std::uint8_t* c = kRgb[(y >= 32 ? 2 : 0) + (x >= 32 ? 1 : 0)];
            std::uint8_t* p = &img.rgba[(y * 64 + x) * 4];
            p[0] = c[0], p[1] = c[1], p[2] = c[2], p[3] = 255;
        }
    return std::make_shared<Texture>("guitest/quarters", std::move(img));
}

// A wide button face: a light gradient with a darker rim.
TextureRef buttonFace() {
    int w = 256, h = 64;
    Image img{w, h, std::vector<std::uint8_t>(static_cast<std::size_t>(w) * h * 4)};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            std::uint8_t* p = &img.rgba[(y * w + x) * 4];
            bool rim = x < 3 || y < 3 || x >= w - 3 || y >= h - 3;
            // Falls from 247 at y = 3 to 185 at y = 60, the first and last rows inside the rim.
            // The multiplication comes first because y / h alone is 0 in integers.
            int v = rim ? 120 : 250 - y * 70 / h;
            p[0] = static_cast<std::uint8_t>(v);
            p[1] = static_cast<std::uint8_t>(v * 0.92);
            p[2] = static_cast<std::uint8_t>(v * 0.55);
            p[3] = 255;
        }
    return std::make_shared<Texture>("guitest/button", std::move(img));
}

struct GuiDemo : ComponentOf<GuiDemo> {
    // Another component of the same node, not owned; it must be set before start() dereferences
    // it.
    MessageBox* box = nullptr;
    std::shared_ptr<ads::Banner> banner;
    TextureRef face, sheet;
    int presses = 0;

    void start() override {
        face = buttonFace();
        sheet = quarters();
        // Show the touch controls as a mouse user sees them.
        input().lastDevice = Device::Mouse;
        banner = std::make_shared<ads::Banner>("house-banner");
        banner->load({});
        banner->show();
        box->show("INSTRUCTIONS\n", "control the player with paddle\n(press left thumb on screen or mouse)\n", "OK", "later");
    }

    void onGUI() override {
        float W = float(screen().width), H = float(screen().height);
        fillRectGradient({0, 0, W, H}, {0.1f, 0.16f, 0.22f, 1}, {0.04f, 0.07f, 0.1f, 1});
        label({20, 14, 400, fontPixels(kTitleFont)}, "GUI test", makeStyle(kTitleFont, Align::TopLeft, white));

        // Left column: the five fonts in the five label colours.
        const Color colors[kFonts] = {white, cyan, yellow, red, black};
        float y = 100;
        for (int f = 0; f < kFonts; ++f) {
            Style s = makeStyle(f, Align::TopLeft, colors[f]);
            std::string text = std::to_string(int(fontPixels(f))) + " px  Wähle";
            // Black text would vanish on the dark background, so the last row gets a light panel
            // reaching 8 pixels past the text at both sides and 4 above and below. It is filled
            // first so that the label lands on top.
            if (f == kFonts - 1) fillRect({12, y - 4, textWidth(text, s) + 16, fontPixels(f) + 8}, {0.9f, 0.92f, 0.85f, 1}, 6);
            label({20, y, 260, fontPixels(f)}, text, s);
            y += fontPixels(f) + 18;
        }

        // Top band: the three alignments.
        const Align aligns[3] = {Align::TopLeft, Align::MiddleLeft, Align::Center};
        const char* names[3] = {"top left\nsecond line", "middle left\nsecond line", "centre\nsecond, longer line"};
        for (int i = 0; i < 3; ++i) {
            // The boxes start at x = 315, 530 and 745, which leaves 15 pixels between them.
            Rect r{315 + i * 215.0f, 95, 200, 115};
            fillRect(r, {1, 1, 1, 0.06f});
            strokeRect(r, {1, 1, 1, 0.4f}, 1);
            label(r, names[i], makeStyle(2, aligns[i], white));
        }

        // Right column: buttons and textured rectangles.
        float x = W - 270;
        if (button({x, 95, 250, 56}, nullptr, "skin button")) ++presses;
        Style dark = makeStyle(3, Align::Center, black);
        if (button({x, 165, 250, 56}, face, "image button", &dark)) ++presses;
        // Follows both button calls, so a press counted in this pass already shows.
        label({x, 228, 250, 28}, "pressed " + std::to_string(presses) + " times", makeStyle(2, Align::MiddleLeft, cyan));
        // The square sheet fits this rect as 60 x 60, with 45 pixels left free on either side.
        drawTexture({x, 270, 150, 60}, sheet);
        // The source rectangle starts at the bottom left, so only the blue quarter appears.
        drawTextureWithTexCoords({x + 170, 270, 60, 60}, sheet, {0, 0, 0.5f, 0.5f});
        label({x, 336, 250, 16}, "fitted / bottom-left quarter", makeStyle(1, Align::TopLeft, white));
    }
};

}  // namespace

void registerTestScene() {
    registerScene("GuiTest", [](Scene& s) {
        // The demo paints the background, so it draws first.
        Node* n = s.createNode("gui");
        auto* demo = n->add<GuiDemo>();
        n->add<TouchControls>();
        // The box is created after the demo to draw over it, so the pointer can only be filled in
        // here.
        demo->box = n->add<MessageBox>();
    });
}

}  // namespace eng::gui
