// The full match frame at 1280 x 720 with shadows: stadium, 25 people, ball, from the
// match camera. Run under xvfb-run; on a machine without a GPU that is the software renderer.
#include <benchmark/benchmark.h>
#include <algorithm>
#include <chrono>
#include <vector>
#include <epoxy/gl.h>

#include "content/viewer/viewer_scenes.h"
#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "engine/core/screen.h"
#include "engine/platform/desktop/sdl_backend.h"
#include "engine/render/desktop/gl_renderer.h"
#include "engine/scene/scene_manager.h"

namespace {

void BM_MatchFrame(benchmark::State& state) {
    eng::log::setLevel(eng::log::Level::Warn);
    eng::SdlBackend window;
    if (!window.init({1280, 720, false, "render bench"})) {
        state.SkipWithError("no window or GL 3.3 context");
        return;
    }
    eng::GlRenderer renderer;
    if (!renderer.init()) {
        state.SkipWithError("the scene shaders do not build");
        return;
    }
    content::registerViewerScenes();
    eng::loadScene("StadiumPreview");
    eng::applyPendingLoad();
    eng::Scene& scene = eng::activeScene();
    scene.runStarts();
    eng::advanceAnimations(scene);
    // The first frames upload every mesh and texture and build the software renderer's
    // shader variants.
    for (int i = 0; i < 5; ++i) {
        renderer.renderFrame(scene);
        glFinish();
    }

    std::vector<double> ms;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        renderer.renderFrame(scene);
        glFinish();
        ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    }
    std::nth_element(ms.begin(), ms.begin() + static_cast<std::ptrdiff_t>(ms.size() / 2), ms.end());
    state.counters["median_ms"] = ms[ms.size() / 2];
    const eng::FrameStats& st = renderer.stats();
    state.counters["draw_calls"] = st.drawCalls;
    state.counters["triangles"] = static_cast<double>(st.triangles);
    state.SetLabel(reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    eng::unloadAll();
}
BENCHMARK(BM_MatchFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
