// Whole seeded matches, computer against computer, read back from their step trace:
// every match reaches full time, and nobody and nothing is ever NaN or off the ground.
// ELEVENS_SOAK_MATCHES=N plays more of them.
#include <gtest/gtest.h>

#include <algorithm>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/prefs.h"
#include "engine/scene/scene_manager.h"
#include "game/commands/sim_run.h"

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

// Each person's [team, number, x, z, action, phase, onStage] from a trace line.
struct Person {
    int team = 0, number = 0, action = 0, phase = 0;
    float x = 0, z = 0;
    bool onStage = false;
};
std::vector<Person> readPeople(const std::string& line) {
    std::vector<Person> out;
    std::size_t at = line.find("\"players\":[");
    if (at == std::string::npos) return out;
    const char* p = line.c_str() + at + 11;
    while (*p == '[' || *p == ',') {
        if (*p == ',') ++p;
        if (*p != '[') break;
        Person q;
        char stage[8] = {};
        int used = 0;
        if (std::sscanf(p, "[%d,%d,%f,%f,%d,%d,%7[a-z]]%n", &q.team, &q.number, &q.x, &q.z, &q.action, &q.phase, stage,
                        &used) < 7)
            break;
        q.onStage = std::string(stage) == "true";
        out.push_back(q);
        p += used;
    }
    return out;
}

}  // namespace

// ELEVENS_PLAY_SEEDS=N plays N seeds instead of twenty.
int playSeeds() {
    const char* env = std::getenv("ELEVENS_PLAY_SEEDS");
    int n = env ? std::atoi(env) : 0;
    return n > 0 ? n : 20;
}

TEST(Soak, SeededMatchesPlayFootballOnThePitchAndEveryStopEnds) {
    eng::prefs().openInMemory();
    const int seeds = playSeeds();
    int bothShot = 0;
    for (int k = 0; k < seeds; ++k) {
        SimOptions o;
        o.seed = 500 + static_cast<std::uint64_t>(k);
        o.home = (5 * k) % 32;
        o.away = (5 * k + 11) % 32;
        std::stringstream trace;
        o.trace = &trace;
        o.tracePlayers = true;
        SimResult r = runMatch(o);
        SCOPED_TRACE("seed " + std::to_string(o.seed));
        ASSERT_TRUE(r.fulltime);
        // Every side passes in every match; in a match of two 150-second halves where each
        // goal costs 23 s of celebration and walk-on, a side can go without a shot now and then.
        for (int t = 0; t < 2; ++t) EXPECT_GT(r.play.passes[t], 0) << "team " << t + 1;
        EXPECT_GT(r.play.shots[0] + r.play.shots[1], 0);
        if (r.play.shots[0] > 0 && r.play.shots[1] > 0) ++bothShot;
        EXPECT_EQ(static_cast<std::size_t>(r.events.red), r.sentOff.size()) << "every red card sends a man off";
        for (int t = 0; t < 2; ++t) {
            long own = std::count_if(r.goals.begin(), r.goals.end(),
                                     [&](const MatchGoal& g) { return g.team == t + 1 && !g.ownGoal; });
            EXPECT_LE(own, r.play.onTarget[t]) << "team " << t + 1 << ": a goal of its own is a shot on target";
            EXPECT_LE(r.play.onTarget[t], r.play.shots[t]) << "team " << t + 1;
        }
        std::string line;
        int stopped = 0, stopKind = 0, celebrating = 0, lastHalf = 1;
        bool sentOff[2][11] = {};
        while (std::getline(trace, line)) {
            ASSERT_EQ(line.find("nan"), std::string::npos) << line;
            float phase, action, countdown, half;
            ASSERT_TRUE(readNumbers(line, "\"phase\":", &phase, 1));
            ASSERT_TRUE(readNumbers(line, "\"action\":", &action, 1));
            ASSERT_TRUE(readNumbers(line, "\"butcountdown\":", &countdown, 1));
            ASSERT_TRUE(readNumbers(line, "\"half\":", &half, 1));
            if (static_cast<int>(half) != lastHalf) {
                // The half-time reload brings the whole squad back.
                lastHalf = static_cast<int>(half);
                for (auto& side : sentOff)
                    for (bool& off : side) off = false;
            }
            if (static_cast<int>(phase) != 10) continue;
            // A throw-in, corner or goal kick gives way to play within 20 s of the ball going
            // out, and so does a celebration; a foul within a minute (a red card has the
            // player sent off walk all the way to the touchline first).
            int state = static_cast<int>(action);
            // A foul called while a restart is being taken starts its own minute.
            bool foul = state == 12 || state == 212, wasFoul = stopKind == 12 || stopKind == 212;
            if (state != 1 && (stopped == 0 || (foul && !wasFoul))) {
                stopKind = state;
                stopped = 0;
            }
            stopped = state != 1 ? stopped + 1 : 0;
            celebrating = countdown > 0 ? celebrating + 1 : 0;
            EXPECT_LT(stopped, stopKind == 12 || stopKind == 212 ? 3000 : 1000) << line;
            EXPECT_LT(celebrating, 1000) << line;
            std::vector<Person> people = readPeople(line);
            ASSERT_EQ(people.size(), 25u) << line;
            for (const Person& q : people) {
                if (q.team == 0) continue;
                bool& off = sentOff[q.team - 1][q.number];
                // Once off, off for the rest of the half, kick-offs after goals included.
                EXPECT_FALSE(off && q.onStage) << "sent off and back: " << line;
                if (q.action == 28 || (!q.onStage && q.phase == 10)) off = off || !q.onStage;
                if (!q.onStage) continue;
                EXPECT_LT(std::abs(q.x), 34 + 5.f) << line;
                EXPECT_LT(std::abs(q.z), 52.5f + 5.f) << line;
            }
        }
    }
    EXPECT_GE(bothShot, seeds * 9 / 10);
    eng::unloadAll();
}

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
        int hiddenSteps = 0;
        while (std::getline(trace, line)) {
            ++lines;
            ASSERT_EQ(line.find("nan"), std::string::npos) << line;
            ASSERT_EQ(line.find("inf"), std::string::npos) << line;
            float ball[3];
            ASSERT_TRUE(readNumbers(line, "\"ball\":[", ball, 3)) << line;
            // Inside the stadium, never through the ground; the nets stop it at the goals.
            EXPECT_LT(std::abs(ball[0]), 45.f) << line;
            EXPECT_LT(std::abs(ball[2]), 60.f) << line;
            // A ball in the keeper's hands waits under the pitch, never for long.
            bool hidden = line.find("\"hidden\":true") != std::string::npos;
            hiddenSteps = hidden ? hiddenSteps + 1 : 0;
            EXPECT_LT(hiddenSteps, 500) << line;
            if (!hidden) {
                EXPECT_GT(ball[1], -0.5f) << line;
            }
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
