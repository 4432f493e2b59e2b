/*
 * Small helpers that screens share: a click gated by the sound setting, portrait geometry taken
 * from the current screen size, and a camera drawn over the interface.
 */
#include "game/frontend/screen_kit.h"

#include "engine/core/screen.h"
#include "engine/gui/layout.h"
#include "engine/input/touch_controls.h"
#include "game/frontend/saved_progress.h"

void click(const eng::ClipRef& clip) {
    if (read(kSound) == 1) eng::playClick(clip);
}

bool portraitScreen() { return eng::gui::isPortrait(eng::screen().width, eng::screen().height); }

float touchMinimum() {
    // Phones and tablets report about 160 dots per inch per layout pixel when the screen says nothing.
    const float dpi = eng::TouchControls::screenDpi > 0 ? eng::TouchControls::screenDpi : 160;
    // Nine millimetres in pixels: at 160 dots per inch this is about 57.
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
    // Flushing first puts the interface drawn so far beneath the camera's picture.
    eng::gui::flushNow();
    camera->render();
}
