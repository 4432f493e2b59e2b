#include <benchmark/benchmark.h>

#include "engine/core/app.h"
#include "engine/platform/headless/headless_backend.h"
#include "engine/scene/scene_manager.h"

namespace {
const bool kBenchScene = eng::registerScene("BenchEmpty", [](eng::Scene&) {});
}

// The loop's own cost: input, clock, dispatch, scene-load check and commit check.
static void BM_EmptyHeadlessFrame(benchmark::State& state) {
    eng::HeadlessBackend backend;
    eng::App app(backend);
    eng::loadScene("BenchEmpty");
    eng::applyPendingLoad();
    for (auto _ : state) app.frame();
    eng::unloadAll();
}
BENCHMARK(BM_EmptyHeadlessFrame);
