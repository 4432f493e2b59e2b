/*
 * Times setting 3,137 integers and committing them to a database file in a fresh temporary folder,
 * which is removed afterwards.
 */
#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/core/prefs.h"

// A fresh competition writes about 3,137 keys in one callback; the commit must stay short.
static void BM_FreshCompetitionCommit(benchmark::State& state) {
    auto dir = std::filesystem::temp_directory_path() / "elevens-bench-prefs";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    eng::Preferences p;
    p.open((dir / "prefs.sqlite").string());
    int round = 0;
    for (auto _ : state) {
        ++round;
        // Adding round gives every key a new value in each iteration, so no commit repeats the
        // values of the one before.
        for (int i = 0; i < 3137; ++i) p.setInt("cup_day_" + std::to_string(i % 32) + "_team_" + std::to_string(i), i + round);
        p.commit();
    }
    p.close();
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_FreshCompetitionCommit)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
