// The full match frame at 1280 x 720 with shadows: stadium, 25 people, ball, from the
// match camera. Run under xvfb-run; on a machine without a GPU that is the software renderer.
#include <benchmark/benchmark.h>
#include <algorithm>
#include <chrono>
#include <vector>
#include <sys/resource.h>
#include <epoxy/gl.h>

#include "content/viewer/viewer_scenes.h"
#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "engine/core/screen.h"
#include "engine/platform/desktop/sdl_backend.h"
#include "engine/render/desktop/driver_heap.h"
#include "engine/render/desktop/gl_renderer.h"
#include "engine/scene/scene_manager.h"

namespace {

double msOf(const timeval& t) { return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_usec) / 1e3; }

// CPU time in ms: RUSAGE_SELF counts every thread (the software renderer's too),
// RUSAGE_THREAD this one, where the GL driver shades vertices and bins triangles.
double cpuMs(int who) {
    rusage u{};
    getrusage(who, &u);
    return msOf(u.ru_utime) + msOf(u.ru_stime);
}

// One window, renderer and scene for the process: the benchmark library calls the function
// more than once, and meshes and textures keep the GL names of the context that uploaded
// them, which a second context would not know.
struct Stage {
    eng::SdlBackend window;
    eng::GlRenderer renderer;
    eng::Scene* scene = nullptr;
    const char* error = nullptr;
    Stage() {
        eng::log::setLevel(eng::log::Level::Warn);
        eng::shareDriverHeap();
        if (!window.init({1280, 720, false, "render bench"})) {
            error = "no window or GL 3.3 context";
            return;
        }
        if (!renderer.init()) {
            error = "the scene shaders do not build";
            return;
        }
        content::registerViewerScenes();
        eng::loadScene("StadiumPreview");
        eng::applyPendingLoad();
        scene = &eng::activeScene();
        scene->runStarts();
        eng::advanceAnimations(*scene);
        // The first frames upload every mesh and texture and build the software renderer's
        // shader variants.
        for (int i = 0; i < 5; ++i) {
            renderer.renderFrame(*scene);
            glFinish();
        }
    }
};

void BM_MatchFrame(benchmark::State& state) {
    static Stage stage;
    if (stage.error) {
        state.SkipWithError(stage.error);
        return;
    }
    eng::GlRenderer& renderer = stage.renderer;
    eng::Scene& scene = *stage.scene;

    std::vector<double> ms;
    const double cpu0 = cpuMs(RUSAGE_SELF), main0 = cpuMs(RUSAGE_THREAD);
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        renderer.renderFrame(scene);
        glFinish();
        ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    }
    std::nth_element(ms.begin(), ms.begin() + static_cast<std::ptrdiff_t>(ms.size() / 2), ms.end());
    state.counters["median_ms"] = ms[ms.size() / 2];
    // Work per frame, on all cores and on this thread: it tells the driver's serial part
    // from the rasteriser threads' part.
    const auto frames = static_cast<double>(ms.size());
    state.counters["cpu_ms"] = (cpuMs(RUSAGE_SELF) - cpu0) / frames;
    state.counters["main_ms"] = (cpuMs(RUSAGE_THREAD) - main0) / frames;
    const eng::FrameStats& st = renderer.stats();
    state.counters["draw_calls"] = st.drawCalls;
    state.counters["triangles"] = static_cast<double>(st.triangles);
    state.SetLabel(reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
}
BENCHMARK(BM_MatchFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
