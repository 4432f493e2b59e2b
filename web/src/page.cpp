// What the page and the game tell each other: the page's visibility pauses and resumes the
// game, each commit of the preferences is written through to IndexedDB, and a few values
// show on the page for its browser test.
#include <emscripten.h>

#include "engine/core/app.h"
#include "engine/core/prefs.h"
#include "engine/input/input.h"
#include "engine/scene/scene_manager.h"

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
    EM_ASM(Module.elevensState && Module.elevensState(({frames: $0, scene: UTF8ToString($1), stickX: $2,
               stickY: $3, pass: $4, shot: $5, tackle: $6, commits: $7})),
           static_cast<double>(gFrames), scene, in.touchHorizontal, in.touchVertical, gFire1, gFire2, gJump,
           gCommits);
}

const bool kHooked = (eng::frameHooks().endOfFrame.push_back(endOfFrame), true);

}  // namespace

// The page went to the background or came back.
extern "C" EMSCRIPTEN_KEEPALIVE void elevens_set_paused(int paused) {
    eng::App::setPaused(paused != 0);
    if (paused) writeBack();
}
