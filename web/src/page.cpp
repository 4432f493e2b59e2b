// What the page and the game tell each other: the page's visibility pauses and resumes the
// game, its back gesture is the back key, each commit of the preferences is written through
// to IndexedDB, the page's safe area becomes the screen's insets, the scene's resolution
// follows the frame time, and a few values show on the page for its browser test.
#include <SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/app.h"
#include "engine/core/clock.h"
#include "engine/core/prefs.h"
#include "engine/core/screen.h"
#include "engine/gui/gui.h"
#include "engine/input/input.h"
#include "engine/input/touch_controls.h"
#include "engine/render/render_scale.h"
#include "engine/scene/scene_manager.h"
#include "engine/services/house_ads.h"
#include "game/match/game_manager.h"
#include "game/match/overlay.h"

namespace {

void writeBack() { EM_ASM(Module.elevensSync && Module.elevensSync()); }

int gCommits = 0;
long long gFrames = 0;
// Frames on which each touch button was seen, so that a tap between two frames counts.
int gFire1 = 0, gFire2 = 0, gJump = 0;

// The match's resolution follows its frame time (render_scale.h).
std::vector<eng::Resolution> gLadder;
std::optional<eng::RenderScale> gScale;
double gRatio = 0, gLastReal = -1;
float gCanvasRatio = 1;

void followPage() {
    double cssW = 0, cssH = 0;
    emscripten_get_element_css_size("#canvas", &cssW, &cssH);
    const float k = cssW > 0 ? static_cast<float>(eng::screen().width / cssW) : 1;
    // Module.safeInsets: left, top, right, bottom in CSS pixels (phone.js).
    float css[4] = {};
    EM_ASM({
        var i = Module.safeInsets;
        if (i) for (var n = 0; n < 4; n++) HEAPF32[($0 >> 2) + n] = i[n];
    }, css);
    eng::screen().insets = {css[0] * k, css[1] * k, css[2] * k, css[3] * k};

    const double ratio = emscripten_get_device_pixel_ratio();
    if (ratio != gRatio) {
        gRatio = ratio;
        gLadder = eng::resolutionLadder(static_cast<float>(ratio));
        gScale.emplace(static_cast<int>(gLadder.size()));
    }
    // Paused frames, and the one that ends a pause, tell nothing of the drawing's cost.
    const double real = eng::clock().realtime();
    if (gLastReal >= 0 && eng::clock().deltaTime() > 0) gScale->frame(real - gLastReal);
    gLastReal = real;
    const eng::Resolution r = gLadder[static_cast<std::size_t>(gScale->step())];
    eng::screen().sceneScale = r.scene / r.canvas;
    // SDL sizes the canvas at the screen's ratio at every resize; a lower step sizes it here,
    // and the GUI's sizes follow the canvas's pixels.
    const int w = std::max(1, static_cast<int>(std::lround(cssW * r.canvas)));
    const int h = std::max(1, static_cast<int>(std::lround(cssH * r.canvas)));
    int cw = 0, ch = 0;
    emscripten_get_canvas_element_size("#canvas", &cw, &ch);
    if (cssW > 0 && (cw != w || ch != h)) emscripten_set_canvas_element_size("#canvas", w, h);
    eng::TouchControls::screenDpi = 160 * r.canvas;
    eng::screen().guiScale = r.canvas;
    gCanvasRatio = r.canvas;
}

void endOfFrame() {
    followPage();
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
    const GameManager* gm = GameManager::instance;
    const std::string clock = gm ? clockText(gm->zetime, gm->unstarted) : std::string();
    // Where the touch controls and the advertisement's close button sit, in drawing-buffer pixels.
    using TC = eng::TouchControls;
    const TC::Layout l = TC::layout(eng::screen().width, eng::screen().height, eng::screen().insets);
    const eng::gui::Rect ad = eng::ads::houseInterstitialCloseRect();
    const eng::Insets& ins = eng::screen().insets;
    const float at[] = {l.stickRest.x, l.stickRest.y, l.buttons[TC::Pass].x, l.buttons[TC::Pass].y,
                        l.buttons[TC::Shot].x, l.buttons[TC::Shot].y, ad.x + ad.w / 2, ad.y + ad.h / 2,
                        eng::screen().sceneScale, ins.left, ins.top, ins.right, ins.bottom, gm ? gm->zetime : 0, gCanvasRatio};
    EM_ASM(Module.elevensState && Module.elevensState(({frames: $0, scene: UTF8ToString($1), stickX: $2,
               stickY: $3, pass: $4, shot: $5, tackle: $6, commits: $7, width: $8, height: $9, modal: !!$10,
               stickAt: [HEAPF32[$11 >> 2], HEAPF32[($11 >> 2) + 1]],
               passAt: [HEAPF32[($11 >> 2) + 2], HEAPF32[($11 >> 2) + 3]],
               shotAt: [HEAPF32[($11 >> 2) + 4], HEAPF32[($11 >> 2) + 5]],
               adCloseAt: [HEAPF32[($11 >> 2) + 6], HEAPF32[($11 >> 2) + 7]], paused: !!$12,
               sceneScale: HEAPF32[($11 >> 2) + 8],
               insets: [HEAPF32[($11 >> 2) + 9], HEAPF32[($11 >> 2) + 10], HEAPF32[($11 >> 2) + 11],
                        HEAPF32[($11 >> 2) + 12]],
               matchClock: $13 ? UTF8ToString($13) : null, matchTime: HEAPF32[($11 >> 2) + 13],
               canvasRatio: HEAPF32[($11 >> 2) + 14]})),
           static_cast<double>(gFrames), scene, in.touchHorizontal, in.touchVertical, gFire1, gFire2, gJump,
           gCommits, eng::screen().width, eng::screen().height, eng::gui::modalOpen(), at, eng::clock().paused(),
           clock.empty() ? nullptr : clock.c_str());
}

const bool kHooked = (eng::frameHooks().endOfFrame.push_back(endOfFrame), true);

}  // namespace

// The page went to the background or came back.
extern "C" EMSCRIPTEN_KEEPALIVE void elevens_set_paused(int paused) {
    eng::App::setPaused(paused != 0);
    if (paused) writeBack();
}

// The browser's back gesture: the back key a phone's app gets, pressed and let go.
extern "C" EMSCRIPTEN_KEEPALIVE void elevens_back() {
    SDL_Event e{};
    e.key.keysym.sym = SDLK_AC_BACK;
    for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
        e.type = type;
        e.key.type = type;
        e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        SDL_PushEvent(&e);
    }
}

// For the browser test: a preference to write before a reload and read after it.
extern "C" EMSCRIPTEN_KEEPALIVE int elevens_pref_int(const char* key, int def) { return eng::prefs().getInt(key, def); }
extern "C" EMSCRIPTEN_KEEPALIVE void elevens_set_pref_int(const char* key, int value) { eng::prefs().setInt(key, value); }

// For the browser test: the buttons on the screen, as JSON [[x, y, w, h, live, caption], ...]
// in drawing-buffer pixels.
extern "C" EMSCRIPTEN_KEEPALIVE const char* elevens_shown_buttons() {
    static std::string json;
    json = "[";
    for (const eng::gui::ShownButton& b : eng::gui::shownButtons()) {
        if (json.size() > 1) json += ',';
        json += '[' + std::to_string(b.rect.x) + ',' + std::to_string(b.rect.y) + ',' + std::to_string(b.rect.w) +
                ',' + std::to_string(b.rect.h) + ',' + (b.live ? "true" : "false") + ",\"";
        for (char c : b.caption) {
            if (c == '"' || c == '\\') json += '\\';
            json += c == '\n' ? ' ' : c;
        }
        json += "\"]";
    }
    json += ']';
    return json.c_str();
}
