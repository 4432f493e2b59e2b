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
#include "game/match/replay.h"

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

Stage& theStage() {
    static Stage s;
    return s;
}

void BM_MatchFrame(benchmark::State& state) {
    Stage& stage = theStage();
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

// A goal's replay: the same scene from the replay's cameras (0: behind the goal, 1: beside
// the scorer) as they follow a run from the halfway line into the net.
void BM_ReplayFrame(benchmark::State& state) {
    Stage& stage = theStage();
    if (stage.error) {
        state.SkipWithError(stage.error);
        return;
    }
    ReplayClip clip;
    clip.slots = kReplaySlots;
    clip.focusSlot = 10;
    clip.goalEnd = 1;
    constexpr int kFrames = 450;
    for (int f = 0; f < kFrames; ++f)
        for (std::size_t slot = 0; slot < kReplaySlots; ++slot) {
            ReplaySample s;
            const float along = static_cast<float>(f) / kFrames;
            s.position = slot == 0 ? eng::Vec3{6 * along, 0.27f, 53 * along} : eng::Vec3{6 * along - 1, 0, 53 * along - 1};
            s.source = 0;
            clip.samples.push_back(s);
        }
    eng::Node* cam = stage.scene->find("Main Camera");
    const eng::Node::SavedPose kept = cam->savedPose();
    auto* lens = cam->get<eng::Camera>();
    const float keptFieldOfView = lens->fieldOfView;
    std::vector<double> ms;
    int f = 0;
    for (auto _ : state) {
        const ReplayView v = replayView(clip, f, state.range(0) == 1);
        f = (f + 1) % kFrames;
        cam->setPosition(v.position);
        cam->lookAt(v.target);
        lens->fieldOfView = v.fieldOfView;
        auto t0 = std::chrono::steady_clock::now();
        stage.renderer.renderFrame(*stage.scene);
        glFinish();
        ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    }
    cam->restorePose(kept);
    lens->fieldOfView = keptFieldOfView;
    std::nth_element(ms.begin(), ms.begin() + static_cast<std::ptrdiff_t>(ms.size() / 2), ms.end());
    state.counters["median_ms"] = ms[ms.size() / 2];
    state.counters["draw_calls"] = stage.renderer.stats().drawCalls;
    state.counters["triangles"] = static_cast<double>(stage.renderer.stats().triangles);
}
BENCHMARK(BM_ReplayFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
