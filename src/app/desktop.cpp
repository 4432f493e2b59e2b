/*
 * Runs the game in a window: it sets up the backend, sound, renderer and GUI, hangs its own work
 * on the backend's callbacks, then lets eng::App drive the frames. Script playback, recording and
 * screenshots share one frame counter, which the callbacks capture by reference along with other
 * locals, so these must outlive the loop. A window too large for the GPU returns 2, a failed setup
 * 1.
 */
#ifdef ELEVENS_WITH_DESKTOP
#include "app/desktop.h"

#include "engine/anim/animator.h"
#include "engine/audio/desktop/openal_backend.h"
#include "engine/core/app.h"
#include "engine/core/log.h"
#include "engine/core/screen.h"
#include "engine/gui/desktop/desktop_gui.h"
#include "engine/input/input.h"
#include "engine/platform/desktop/sdl_backend.h"
#include "engine/render/desktop/driver_heap.h"
#include "engine/render/desktop/gl_renderer.h"
#include "engine/render/desktop/screenshot.h"

#include <chrono>
#include <cstdio>

namespace app {

int runDesktop(const Options& o, const std::string& firstScene, std::vector<eng::ScriptEvent> script,
               eng::ScriptRecorder* recorder) {
    eng::shareDriverHeap();
    eng::SdlBackend backend;
    // A recording, a replay or a watched match steps as the headless game does, frame for frame.
    backend.steadyClock = !script.empty() || recorder || o.watch;
    if (!backend.init({o.width, o.height, o.fullscreen, "Elevens"})) return 1;
    if (std::string why = backend.whyTooLargeForGpu(); !why.empty()) {
        std::fprintf(stderr, "elevens: the window's %s: give a smaller --size\n", why.c_str());
        return 2;
    }
    eng::startAudio();
    if (!o.lang.empty()) eng::input().language = o.lang;

    eng::GlRenderer renderer;
    if (!renderer.init()) return 1;
    eng::renderBackend() = &renderer;
    // Bones are posed only where they are seen; the headless build keeps the state timing alone.
    eng::installAnimationHook();
    backend.onRender = [&renderer](eng::Scene& s) { renderer.renderFrame(s); };
    eng::gui::DesktopGui gui(backend);
    long long frame = 0;
    eng::ScriptPlayer player(std::move(script));
    // The counter moves only in beforePresent, so a frame's scripted events, its recorded sample
    // and its screenshot carry the same number.
    backend.afterEvents = [&player, &frame](eng::Input& in) { player.events(frame, in); };
    backend.afterPoll = [&player, &frame, recorder](eng::Input& in) {
        // Held script input goes in before the recorder samples, so a recording made during a
        // replay includes it.
        player.hold(in);
        if (recorder) recorder->sample(frame, in);
    };
    int shotsWritten = 0;
    bool shotFailed = false;
    backend.beforePresent = [&o, &frame, &shotsWritten, &shotFailed] {
        for (const Screenshot& shot : o.screenshots)
            if (shot.frame == frame) {
                if (eng::writeScreenshot(shot.path, eng::screen().width, eng::screen().height))
                    ++shotsWritten;
                else
                    shotFailed = true;
            }
        // Counted after the shots are compared: the first frame is 0.
        ++frame;
    };
    using Clock = std::chrono::steady_clock;
    Clock::time_point since = Clock::now();
    int frames = 0;
    if (o.stats)
        backend.afterPresent = [&renderer, &since, &frames] {
            ++frames;
            double secs = std::chrono::duration<double>(Clock::now() - since).count();
            // Averages cover at least a second: 30 frames in 1.2 s print 25.0 fps and 40.00 ms.
            // Draw calls and triangles are not averaged.
            if (secs < 1.0) return;
            const eng::FrameStats& st = renderer.stats();
            std::fprintf(stderr, "fps %.1f, %.2f ms per frame, %d draw calls, %lld triangles\n", frames / secs,
                         1000.0 * secs / frames, st.drawCalls, st.triangles);
            since = Clock::now();
            frames = 0;
        };

    eng::App loop(backend);
    int rc = loop.run(firstScene, o.frames);
    // The renderer is a local, and the caller still unloads the scenes after this returns; the
    // global pointer must not outlive it.
    eng::renderBackend() = nullptr;
    // A screenshot asked for and not made is a failed run, whatever else went well.
    for (const Screenshot& shot : o.screenshots)
        if (shot.frame >= frame) ELOG_ERROR("screenshot {} not written: the run ended at frame {}", shot.path, frame);
    // The loop's own nonzero code is kept; a missing shot only turns 0 into 1.
    if (shotFailed || shotsWritten < static_cast<int>(o.screenshots.size())) return rc ? rc : 1;
    return rc;
}

}  // namespace app
#endif
