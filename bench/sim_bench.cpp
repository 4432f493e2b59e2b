#include <benchmark/benchmark.h>

#include "match_in_play.h"
#include "engine/platform/headless/headless_backend.h"
#include "game/commands/sim_run.h"

// One frame of the match in play: 22 players, 3 officials, the ball, the camera, the overlay.
static void BM_MatchFrameInPlay(benchmark::State& state) {
    eng::HeadlessBackend backend;
    eng::App app(backend);
    startMatchInPlay(app);
    for (auto _ : state) app.frame();
    eng::unloadAll();
}
// Fifty seconds of the half: timed for longer, the frames would run past full time into the menu.
BENCHMARK(BM_MatchFrameInPlay)->Iterations(3000);

// Whole matches, walk-on to full time with the half-time reload, as the sim command runs
// them: wall time per match and physics steps per second of wall time, at each level (the
// argument: 0 easy, 1 normal, 2 hard).
static void BM_FullMatch(benchmark::State& state) {
    eng::prefs().openInMemory();
    std::uint64_t seed = 1;
    double wallMs = 0;
    long long steps = 0;
    for (auto _ : state) {
        SimOptions o;
        o.seed = seed++;
        o.difficulty = static_cast<int>(state.range(0));
        SimResult r = runMatch(o);
        wallMs += r.wallMs;
        steps += r.steps;
    }
    state.counters["wall_ms_per_match"] = benchmark::Counter(wallMs / double(state.iterations()));
    state.counters["steps_per_s"] = benchmark::Counter(double(steps) / (wallMs / 1000));
    eng::unloadAll();
}
BENCHMARK(BM_FullMatch)->Unit(benchmark::kMillisecond)->Iterations(3)->DenseRange(0, 2);
