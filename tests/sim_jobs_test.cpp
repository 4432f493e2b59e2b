// sim --jobs: matches played side by side in worker processes print what a serial run
// prints, in seed order, and each match's lines depend on its seed alone.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/prefs.h"
#include "engine/scene/scene_manager.h"
#include "game/match/difficulty.h"
#include "game/match/game_manager.h"
#include "game/match/sim_run.h"

namespace fs = std::filesystem;

namespace {

struct SimRun {
    int code = -1;
    std::vector<std::string> lines;  // wall_ms taken out
    std::string trace;
};

struct TempDir {
    fs::path path;
    TempDir() {
        path = fs::temp_directory_path() / ("elevens-sim-jobs-test-" + std::to_string(::getpid()) + "-" +
                                            std::to_string(reinterpret_cast<std::uintptr_t>(this)));
        fs::create_directories(path);
    }
    ~TempDir() { fs::remove_all(path); }
    std::string file(const std::string& name) const { return (path / name).string(); }
};

SimRun sim(const std::string& args, const TempDir& dir, const std::string& name) {
    const std::string out = dir.file(name + ".out"), trace = dir.file(name + ".trace");
    const std::string cmd = std::string(ELEVENS_HEADLESS_BIN) + " sim " + args + " --trace " + trace + " >" + out +
                            " 2>/dev/null";
    SimRun r;
    const int status = std::system(cmd.c_str());
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream f(out);
    const std::regex wall(",\"wall_ms\":[0-9]+");
    for (std::string line; std::getline(f, line);) r.lines.push_back(std::regex_replace(line, wall, ""));
    std::stringstream t;
    t << std::ifstream(trace).rdbuf();
    r.trace = t.str();
    return r;
}

}  // namespace

TEST(SimJobs, FourWorkersPrintWhatOnePrintsAndEachMatchIsItsSeedAlone) {
    TempDir dir;
    const SimRun serial = sim("--seed 11 --matches 5 --jobs 1", dir, "serial");
    const SimRun parallel = sim("--seed 11 --matches 5 --jobs 4", dir, "parallel");
    const SimRun alone = sim("--seed 13", dir, "alone");
    ASSERT_EQ(serial.code, 0);
    ASSERT_EQ(parallel.code, 0);
    ASSERT_EQ(serial.lines.size(), 5u);
    for (std::size_t k = 0; k < serial.lines.size(); ++k)
        EXPECT_NE(serial.lines[k].find("{\"seed\":" + std::to_string(11 + k) + ","), std::string::npos) << serial.lines[k];
    EXPECT_EQ(parallel.lines, serial.lines);
    EXPECT_FALSE(serial.trace.empty());
    EXPECT_TRUE(parallel.trace == serial.trace) << "the traces differ";
    // The third match of the run and the same seed played by itself.
    ASSERT_EQ(alone.lines.size(), 1u);
    EXPECT_EQ(alone.lines[0], serial.lines[2]);
    EXPECT_NE(serial.trace.find(alone.trace), std::string::npos) << "the lone match's trace is not in the run's";
}

// Matches played one after another in one process, as the competition plays them: each is
// what its seed gives played by itself, whatever the one before left behind.
TEST(SimJobs, MatchesOneAfterAnotherInOneProcessAreEachTheirSeedAlone) {
    TempDir dir;
    eng::prefs().openInMemory();
    const std::regex wall(",\"wall_ms\":[0-9]+");
    struct Case {
        std::uint64_t seed;
        int level;
    };
    for (Case c : {Case{3, difficultyNormal}, Case{1, difficultyHard}, Case{3, difficultyNormal}, Case{2, difficultyEasy}}) {
        SimOptions o;
        o.seed = c.seed;
        o.difficulty = c.level;
        const std::string here = std::regex_replace(toJson(o, runMatch(o)), wall, "");
        const SimRun alone = sim("--seed " + std::to_string(c.seed) + " --difficulty " +
                                     std::string(difficultyName(c.level)),
                                 dir, "alone" + std::to_string(c.seed));
        ASSERT_EQ(alone.lines.size(), 1u);
        EXPECT_EQ(here, alone.lines[0]) << "seed " << c.seed;
    }
    eng::unloadAll();
    GameManager::difficulty = difficultyNormal;
}

// Killed by a signal in the middle of a run, sim leaves none of its temporary folders: not
// its data folder, not its workers' copies, not the traces.
TEST(SimJobs, ASignalLeavesNoTemporaryFolderBehind) {
    for (int sig : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(strsignal(sig));
        TempDir tmp;
        fs::create_directories(tmp.path);
        pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::setenv("TMPDIR", tmp.path.c_str(), 1);
            std::freopen("/dev/null", "w", stdout);
            std::freopen("/dev/null", "w", stderr);
            const std::string trace = (tmp.path / "t.trace").string();
            ::execl(ELEVENS_HEADLESS_BIN, ELEVENS_HEADLESS_BIN, "sim", "--matches", "40", "--jobs", "2", "--trace",
                    trace.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        auto ours = [&] {
            int n = 0;
            for (const auto& e : fs::directory_iterator(tmp.path))
                n += e.path().filename().string().rfind("elevens-", 0) == 0;
            return n;
        };
        for (int i = 0; i < 500 && ours() < 3; ++i) ::usleep(10000);
        ASSERT_GE(ours(), 3) << "the run's data folder, a worker's copy and the traces";
        ::kill(pid, sig);
        int status = 0;
        ::waitpid(pid, &status, 0);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == sig) << "ends of the signal";
        ::usleep(200000);  // a worker left running would be writing by now
        EXPECT_EQ(ours(), 0);
    }
}

TEST(SimJobs, ABadJobCountIsAUsageError) {
    TempDir dir;
    for (const char* jobs : {"0", "-2", "x", "", "65", "200"}) EXPECT_EQ(sim(std::string("--matches 2 --jobs ") + jobs, dir, "bad").code, 2) << jobs;
}
