// The control protocol's own cost, to set against a match frame (BM_MatchFrameInPlay, one
// physics step or none) and a whole match (BM_FullMatch): the state line, the input line,
// and a whole match played through the protocol.
#include <benchmark/benchmark.h>

#include <ostream>
#include <sstream>
#include <streambuf>
#include <string>

#include "engine/platform/headless/headless_backend.h"
#include "game/commands/control_input.h"
#include "game/commands/control_run.h"
#include "game/commands/control_state.h"
#include "match_in_play.h"

namespace {

// A stream that drops what it is given, as a fast reader would.
class Discard : public std::streambuf {
protected:
    int_type overflow(int_type c) override { return c; }
    std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
};

}  // namespace

static void BM_ControlStateLine(benchmark::State& state) {
    eng::HeadlessBackend backend;
    eng::App app(backend);
    startMatchInPlay(app, 1);
    StateLine line;
    Discard discard;
    std::ostream out(&discard);
    long long step = 0;
    for (auto _ : state) {
        std::string_view s = line.write(++step, {true, false});
        out.write(s.data(), static_cast<std::streamsize>(s.size()));
        out.flush();
    }
    eng::unloadAll();
}
BENCHMARK(BM_ControlStateLine);

static void BM_ControlInputLine(benchmark::State& state) {
    eng::HeadlessBackend backend;
    const char* lines[] = {"0.5 -1 0 1 0", "-0.707 0.707 1 0 0", "0 0 0 0 1"};
    int k = 0;
    for (auto _ : state) {
        PersonInput in;
        std::string error;
        bool ok = parseInputLine(lines[k++ % 3], in, error);
        benchmark::DoNotOptimize(ok);
        applyInput(in, 0, backend);
    }
}
BENCHMARK(BM_ControlInputLine);

// A whole match through the protocol with a line every 3 steps and a client that rests.
static void BM_ControlledMatch(benchmark::State& state) {
    eng::prefs().openInMemory();
    std::string input;
    for (int i = 0; i < 20000; ++i) input += "0 0 0 0 0\n";
    Discard discard;
    std::ostream out(&discard);
    std::ostringstream err;
    std::uint64_t seed = 1;
    for (auto _ : state) {
        std::istringstream in(input);
        ControlOptions o;
        o.match.seed = seed++;
        o.match.people = {true, false};
        benchmark::DoNotOptimize(playControlled(o, in, out, err));
    }
    eng::unloadAll();
}
BENCHMARK(BM_ControlledMatch)->Unit(benchmark::kMillisecond)->Iterations(3);
