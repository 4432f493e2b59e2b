// The full match frame at 1280 x 720 with shadows: stadium, 25 people, ball, from the
// match camera. Run under xvfb-run; on a machine without a GPU that is the software renderer.
#include <benchmark/benchmark.h>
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
    // The first frame uploads every mesh and texture.
    renderer.renderFrame(scene);
    glFinish();

    for (auto _ : state) {
        renderer.renderFrame(scene);
        glFinish();
    }
    const eng::FrameStats& st = renderer.stats();
    state.counters["draw_calls"] = st.drawCalls;
    state.counters["triangles"] = static_cast<double>(st.triangles);
    state.SetLabel(reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    eng::unloadAll();
}
BENCHMARK(BM_MatchFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
