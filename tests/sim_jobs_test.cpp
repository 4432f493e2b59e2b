// sim --jobs: matches played side by side in worker processes print what a serial run
// prints, in seed order, and each match's lines depend on its seed alone.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/prefs.h"
#include "engine/scene/scene_manager.h"
#include "game/commands/sim_run.h"
#include "game/match/difficulty.h"
#include "game/match/game_manager.h"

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

std::string contents(const std::string& path) {
    std::stringstream text;
    text << std::ifstream(path, std::ios::binary).rdbuf();
    return text.str();
}

// Runs the headless program through the shell, waits for it, then reads its standard output and
// trace back from files named after the run. Runs that share a folder and a name overwrite each
// other's files.
SimRun sim(const std::string& args, const TempDir& dir, const std::string& name) {
    const std::string out = dir.file(name + ".out"), trace = dir.file(name + ".trace");
    const std::string cmd = std::string(ELEVENS_HEADLESS_BIN) + " sim " + args + " --trace " + trace + " >" + out +
                            " 2>/dev/null";
    SimRun r;
    const int status = std::system(cmd.c_str());
    // An end other than a normal exit becomes -1, which matches no expected code.
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream f(out);
    // The time taken differs from run to run and would spoil the comparison. The comma before it
    // goes too, so {"seed":11,"wall_ms":90} would become {"seed":11}.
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
    // Seeds count up from 11, so the run of five covers 11 to 15 and seed 13 is its match at index
    // 2.
    const SimRun alone = sim("--seed 13", dir, "alone");
    ASSERT_EQ(serial.code, 0);
    ASSERT_EQ(parallel.code, 0);
    ASSERT_EQ(serial.lines.size(), 5u);
    for (std::size_t k = 0; k < serial.lines.size(); ++k)
        EXPECT_NE(serial.lines[k].find("{\"seed\":" + std::to_string(11 + k) + ","), std::string::npos) << serial.lines[k];
    EXPECT_EQ(parallel.lines, serial.lines);
    EXPECT_FALSE(serial.trace.empty());
    // A plain truth check keeps a failure from printing both traces in full.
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

// A worker plays on a copy of the store alone, its write-ahead log with it: nothing else
// in the data folder, never what a link there names, and the folder stays as it was. A
// store that is a link is refused.
TEST(SimJobs, AWorkerCopiesThePlainStoreAloneAndNothingThroughALink) {
    TempDir dir;
    const fs::path data = dir.path / "data", tmp = dir.path / "tmp", elsewhere = dir.path / "elsewhere";
    for (const fs::path& p : {data, tmp, elsewhere}) fs::create_directories(p);
    std::ofstream(elsewhere / "marker.txt") << "not the store's";
    fs::create_directory_symlink(elsewhere, data / "linked");
    std::ofstream(data / "elevens.log") << "the log\n";
    // A committed row still in the write-ahead log, as a killed game leaves it.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((data / "prefs.sqlite").c_str(), &db), SQLITE_OK);
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    ASSERT_EQ(sqlite3_exec(db,
                           "PRAGMA journal_mode=WAL; CREATE TABLE prefs (key TEXT PRIMARY KEY, ival INTEGER, sval TEXT);"
                           "INSERT INTO prefs VALUES ('jobs-marker', 7, NULL);",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    ASSERT_GT(fs::file_size(data / "prefs.sqlite-wal"), 0u);
    auto listing = [](const fs::path& p) {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(p)) names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    };
    std::vector<std::string> before = listing(data);

    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        ::setenv("TMPDIR", tmp.c_str(), 1);
        std::freopen("/dev/null", "w", stdout);
        std::freopen("/dev/null", "w", stderr);
        ::execl(ELEVENS_HEADLESS_BIN, ELEVENS_HEADLESS_BIN, "sim", "--matches", "2", "--jobs", "2", "--data-dir",
                data.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    // The workers' copies, looked into while they play (a copy lasts its whole match).
    std::set<std::string> copied;
    bool rowCopied = false;
    int status = 0;
    while (::waitpid(pid, &status, WNOHANG) == 0) {
        std::error_code ec, inner;
        for (fs::directory_iterator run(tmp, ec), end; !ec && run != end; run.increment(ec))
            for (fs::directory_iterator f(run->path(), inner); !inner && f != end; f.increment(inner)) {
                const std::string name = f->path().filename().string();
                copied.insert(name);
                if (name.rfind("prefs.sqlite", 0) == 0)
                    rowCopied = rowCopied || contents(f->path().string()).find("jobs-marker") != std::string::npos;
            }
        ::usleep(5000);
    }
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_TRUE(copied.count("prefs.sqlite"));
    EXPECT_TRUE(rowCopied) << "the store's last commit, in its log, did not reach the worker";
    for (const char* other : {"linked", "marker.txt", "elevens.log", "elevens.lock"}) EXPECT_FALSE(copied.count(other)) << other;
    before.push_back("elevens.lock");  // the run owned the folder; the lock's file stays, unheld
    std::sort(before.begin(), before.end());
    EXPECT_EQ(listing(data), before);

    for (const char* name : {"prefs.sqlite", "prefs.sqlite-wal"}) {
        const fs::path linkedStore = dir.path / (std::string("linked-") + name);
        fs::create_directories(linkedStore);
        fs::create_symlink(data / name, linkedStore / name);
        EXPECT_EQ(sim("--matches 2 --jobs 2 --data-dir " + linkedStore.string(), dir, "link").code, 2) << name;
    }
}

TEST(SimJobs, ABadJobCountIsAUsageError) {
    TempDir dir;
    for (const char* jobs : {"0", "-2", "x", "", "65", "200"}) EXPECT_EQ(sim(std::string("--matches 2 --jobs ") + jobs, dir, "bad").code, 2) << jobs;
}
