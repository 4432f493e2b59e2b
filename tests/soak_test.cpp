// Whole seeded matches, computer against computer, read back from their step trace:
// every match reaches full time, and nobody and nothing is ever NaN or off the ground.
// ELEVENS_SOAK_MATCHES=N plays more of them.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

#include "engine/core/prefs.h"
#include "engine/scene/scene_manager.h"
#include "game/match/sim_run.h"

namespace {

int soakMatches() {
    const char* env = std::getenv("ELEVENS_SOAK_MATCHES");
    int n = env ? std::atoi(env) : 0;
    return n > 0 ? n : 2;
}

// The numbers after `key` ("\"ball\":[") up to the closing bracket.
bool readNumbers(const std::string& line, const std::string& key, float* out, int n) {
    std::size_t at = line.find(key);
    if (at == std::string::npos) return false;
    const char* p = line.c_str() + at + key.size();
    for (int i = 0; i < n; ++i) {
        char* end = nullptr;
        out[i] = std::strtof(p, &end);
        if (end == p) return false;
        p = end + 1;  // past the comma
    }
    return true;
}

}  // namespace

TEST(Soak, SeededMatchesEndAndKeepEverythingOnThePitch) {
    eng::prefs().openInMemory();
    for (int k = 0; k < soakMatches(); ++k) {
        SimOptions o;
        o.seed = 100 + static_cast<std::uint64_t>(k);
        o.home = (7 * k) % 32;
        o.away = (7 * k + 13) % 32;
        o.formationA = 1 + k % 3;
        o.formationB = 1 + (k + 1) % 3;
        std::stringstream trace;
        o.trace = &trace;
        o.tracePlayers = true;
        SimResult r = runMatch(o);
        SCOPED_TRACE("seed " + std::to_string(o.seed));
        EXPECT_TRUE(r.fulltime);

        std::string line;
        long long lines = 0;
        int lastHalf = 1;
        while (std::getline(trace, line)) {
            ++lines;
            ASSERT_EQ(line.find("nan"), std::string::npos) << line;
            ASSERT_EQ(line.find("inf"), std::string::npos) << line;
            float ball[3];
            ASSERT_TRUE(readNumbers(line, "\"ball\":[", ball, 3)) << line;
            // Inside the stadium, never through the ground; the nets stop it at the goals.
            EXPECT_LT(std::abs(ball[0]), 45.f) << line;
            EXPECT_LT(std::abs(ball[2]), 60.f) << line;
            EXPECT_GT(ball[1], -0.5f) << line;
            float half;
            ASSERT_TRUE(readNumbers(line, "\"half\":", &half, 1));
            EXPECT_GE(static_cast<int>(half), lastHalf) << "the halves never go back";
            lastHalf = static_cast<int>(half);
        }
        EXPECT_EQ(lines, r.steps);
        EXPECT_EQ(lastHalf, 2);
    }
    eng::unloadAll();
}
