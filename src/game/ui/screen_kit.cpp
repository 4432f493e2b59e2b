/*
 * Small helpers the screens share: click sound, capitals, portrait coordinates, and the drawing of
 * backdrops and shades. Sizes are read from the screen at each call, so results follow a turned or
 * resized screen.
 */
#include "game/ui/screen_kit.h"

#include <cctype>

#include "engine/core/screen.h"
#include "engine/gui/layout.h"
#include "engine/input/touch_controls.h"
#include "game/league/saved_progress.h"
#include "game/league/screen_text.h"

void click(const eng::ClipRef& clip) {
    if (read(kSound) == 1) eng::playClick(clip);
}

std::string upperCase(std::string s) {
    // toupper takes an unsigned char value, so the cast is needed for bytes above 127. It works
    // byte by byte and does not capitalise multi-byte letters.
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

bool portraitScreen() { return eng::gui::isPortrait(eng::screen().width, eng::screen().height); }

float touchMinimum() {
    // Phones and tablets report about 160 dots per inch per layout pixel when the screen says nothing.
    const float dpi = eng::TouchControls::screenDpi > 0 ? eng::TouchControls::screenDpi : 160;
    // Nine millimetres in pixels: at 160 dots per inch, 9 / 25.4 * 160 is about 57.
    return 9 / 25.4f * dpi;
}

float portraitScl() { return eng::gui::portraitScale(eng::screen().width, eng::screen().height); }

eng::gui::Rect portraitBox(float x, float y, float w, float h) {
    const eng::gui::Rect f = eng::gui::portraitFrame(eng::screen().width, eng::screen().height);
    const float s = portraitScl();
    return {f.x + x * s, f.y + y * s, w * s, h * s};
}

void renderOver(eng::Camera* camera) {
    if (!camera) return;
    // Sends out the GUI drawn so far, so that the camera's picture lands on top of it.
    eng::gui::flushNow();
    camera->render();
}

void drawScreenBackdrop(const eng::TextureRef& background, const eng::TextureRef& panel, float scl) {
    if (!portraitScreen() || !background) {
        drawBackdrop(background, panel, scl);
        return;
    }
    const float W = static_cast<float>(eng::screen().width), H = static_cast<float>(eng::screen().height);
    const float tw = static_cast<float>(background->width()), th = static_cast<float>(background->height());
    // The middle strip of the image, as wide as the screen's shape allows at full height.
    const float u = th * W / H / tw;
    // Centres the strip: a 1600 x 1000 image on a 500 x 1000 screen gives u = 0.3125, leaving
    // about 0.34 on either side.
    eng::gui::drawTextureWithTexCoords({0, 0, W, H}, background, {(1 - u) / 2, 0, u, 1});
}

void shadeUnderWords(eng::gui::Rect b) {
    const int W = eng::screen().width, H = eng::screen().height;
    constexpr eng::gui::Color kShade{0.02f, 0.04f, 0.08f, 0.5f};
    // These layouts ignore b and shade the whole screen, more lightly.
    if (portraitScreen() || eng::gui::isShortLandscape(W, H)) {
        eng::gui::fillRect({0, 0, static_cast<float>(W), static_cast<float>(H)}, {0.02f, 0.04f, 0.08f, 0.35f});
        return;
    }
    const eng::gui::Rect f = eng::gui::designFrame(W, H);
    const float s = eng::gui::layoutScale(W, H);
    eng::gui::fillRect({f.x + b.x * s, f.y + b.y * s, b.w * s, b.h * s}, kShade, 18 * s);
}
