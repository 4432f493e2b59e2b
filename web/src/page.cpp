// What the page and the game tell each other: the page's visibility pauses and resumes the
// game, each commit of the preferences is written through to IndexedDB, and a few values
// show on the page for its browser test.
#include <emscripten.h>

#include "engine/core/app.h"
#include "engine/core/clock.h"
#include "engine/core/prefs.h"
#include "engine/core/screen.h"
#include "engine/gui/gui.h"
#include "engine/input/input.h"
#include "engine/input/touch_controls.h"
#include "engine/scene/scene_manager.h"
#include "engine/services/house_ads.h"

namespace {

void writeBack() { EM_ASM(Module.elevensSync && Module.elevensSync()); }

int gCommits = 0;
long long gFrames = 0;
// Frames on which each touch button was seen, so that a tap between two frames counts.
int gFire1 = 0, gFire2 = 0, gJump = 0;

void endOfFrame() {
    ++gFrames;
    if (eng::prefs().commits() != gCommits) {
        gCommits = eng::prefs().commits();
        writeBack();
    }
    const eng::Input& in = eng::input();
    gFire1 += in.touchFire1;
    gFire2 += in.touchFire2;
    gJump += in.touchJump;
    const char* scene = eng::hasActiveScene() ? eng::activeScene().name().c_str() : "";
    // Where the touch controls and the advertisement's close button sit, in drawing-buffer pixels.
    using TC = eng::TouchControls;
    const TC::Layout l = TC::layout(eng::screen().width, eng::screen().height, eng::screen().insets);
    const eng::gui::Rect ad = eng::ads::houseInterstitialCloseRect();
    const float at[] = {l.stickRest.x, l.stickRest.y, l.buttons[TC::Pass].x, l.buttons[TC::Pass].y,
                        l.buttons[TC::Shot].x, l.buttons[TC::Shot].y, ad.x + ad.w / 2, ad.y + ad.h / 2};
    EM_ASM(Module.elevensState && Module.elevensState(({frames: $0, scene: UTF8ToString($1), stickX: $2,
               stickY: $3, pass: $4, shot: $5, tackle: $6, commits: $7, width: $8, height: $9, modal: !!$10,
               stickAt: [HEAPF32[$11 >> 2], HEAPF32[($11 >> 2) + 1]],
               passAt: [HEAPF32[($11 >> 2) + 2], HEAPF32[($11 >> 2) + 3]],
               shotAt: [HEAPF32[($11 >> 2) + 4], HEAPF32[($11 >> 2) + 5]],
               adCloseAt: [HEAPF32[($11 >> 2) + 6], HEAPF32[($11 >> 2) + 7]], paused: !!$12})),
           static_cast<double>(gFrames), scene, in.touchHorizontal, in.touchVertical, gFire1, gFire2, gJump,
           gCommits, eng::screen().width, eng::screen().height, eng::gui::modalOpen(), at, eng::clock().paused());
}

const bool kHooked = (eng::frameHooks().endOfFrame.push_back(endOfFrame), true);

}  // namespace

// The page went to the background or came back.
extern "C" EMSCRIPTEN_KEEPALIVE void elevens_set_paused(int paused) {
    eng::App::setPaused(paused != 0);
    if (paused) writeBack();
}

// For the browser test: a preference to write before a reload and read after it.
extern "C" EMSCRIPTEN_KEEPALIVE int elevens_pref_int(const char* key, int def) { return eng::prefs().getInt(key, def); }
extern "C" EMSCRIPTEN_KEEPALIVE void elevens_set_pref_int(const char* key, int value) { eng::prefs().setInt(key, value); }
