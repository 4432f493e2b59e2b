#include "engine/core/app.h"

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/core/prefs.h"
#include "engine/input/input.h"
#include "engine/physics/world.h"
#include "engine/scene/scene_manager.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace eng {

FrameHooks& frameHooks() {
    static FrameHooks h;
    return h;
}

namespace {

struct Pauses {
    bool background = false;
    std::vector<const void*> holds;
};

Pauses& pauses() {
    static Pauses p;
    return p;
}

void applyPauses() {
    const bool paused = pauses().background || !pauses().holds.empty();
    if (pauses().background) clock().markAway();
    if (clock().paused() == paused) return;
    clock().setPaused(paused);
    if (hasActiveScene()) activeScene().applicationPause(paused);
    if (paused) {
        // A phone may kill a paused app: nothing written so far may be lost.
        prefs().commit();
    } else {
        // Keys and buttons pressed while the game stood (to close what paused it) are not
        // the match's: its first step must not take them for a pass or a shot.
        input().stepsRan();
    }
}

}  // namespace

void App::setPaused(bool paused) {
    pauses().background = paused;
    applyPauses();
}

void App::setHeld(const void* owner, bool held) {
    std::vector<const void*>& h = pauses().holds;
    std::erase(h, owner);
    if (held) h.push_back(owner);
    applyPauses();
}

bool App::inBackground() { return pauses().background; }

bool App::frame() {
    Input& in = input();
    in.beginFrame();
    double real = backend_.poll(in);
    Clock& c = clock();
    int steps = c.beginFrame(real);
    Scene& s = activeScene();
    s.runStarts();
    for (int i = 0; i < steps && pendingScene().empty(); ++i) {
        c.enterStep();
        s.fixedUpdate();
        if (s.hasPhysics()) s.physics().step(Clock::kStep);
        for (auto& h : frameHooks().afterStep) h(s);
        s.collectDestroyed();
    }
    if (steps > 0) in.stepsRan();
    c.leaveSteps();
    if (pendingScene().empty() && !c.paused()) {
        s.update();
        for (auto& h : frameHooks().afterUpdate) h(s);
    }
    if (pendingScene().empty())
        for (auto& h : frameHooks().beforeRender) h(s);
    backend_.render(s);
    backend_.beginGui();
    if (pendingScene().empty()) {
        for (auto& h : frameHooks().beforeGui) h();
        s.onGUI();
        for (auto& h : frameHooks().afterGui) h();
    }
    backend_.endGui();
    backend_.present();
    s.collectDestroyed();
    if (applyPendingLoad()) prefs().commit();
    prefs().commitFrame();
    for (auto& h : frameHooks().endOfFrame) h();
    return !quitRequested();
}

int App::run(const std::string& firstScene, long long maxFrames) {
    loadScene(firstScene);
    if (!applyPendingLoad()) {
        ELOG_ERROR("cannot start: no scene named \"{}\"", firstScene);
        return 1;
    }
#ifdef __EMSCRIPTEN__
    // The browser calls each frame; this call never returns and its stack (the caller's
    // back end, renderer and GUI) stays alive under them.
    emscripten_set_main_loop_arg([](void* app) { static_cast<App*>(app)->frame(); }, this, 0, 1);
#endif
    for (long long n = 0; maxFrames < 0 || n < maxFrames; ++n)
        if (!frame()) {
            ELOG_INFO("quit after {} frames", n + 1);
            break;
        }
    prefs().commit();
    return 0;
}

}  // namespace eng
