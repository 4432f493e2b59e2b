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

void App::setPaused(bool paused) {
    if (clock().paused() == paused) return;
    clock().setPaused(paused);
    if (hasActiveScene()) activeScene().applicationPause(paused);
    // A phone may kill a paused app: nothing written so far may be lost.
    if (paused) prefs().commit();
}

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
    if (pendingScene().empty()) {
        s.update();
        for (auto& h : frameHooks().afterUpdate) h(s);
    }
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
