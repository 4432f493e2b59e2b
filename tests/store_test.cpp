// The data folder seen from real processes: one process at a time owns it, a second one
// leaves it alone, and a command whose store cannot be saved says so in its exit status.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "test_support.h"
#include "engine/core/data_folder_lock.h"

namespace fs = std::filesystem;

namespace {

using test_support::fileText;
using test_support::occurrences;

struct TempDir {
    fs::path path;
    TempDir() {
        path = fs::temp_directory_path() / ("elevens-store-" + std::to_string(::getpid()) + "-" +
                                            std::to_string(reinterpret_cast<std::uintptr_t>(this)));
        fs::create_directories(path);
    }
    ~TempDir() { fs::remove_all(path); }
    std::string file(const std::string& name) const { return (path / name).string(); }
};

struct Outcome {
    int code = -1;
    std::string err;
};

// The headless binary with `args` after the shell's `prefix` (limits, traps).
Outcome headless(const std::string& args, const TempDir& d, const std::string& prefix = "") {
    const std::string err = d.file("stderr.txt");
    const std::string cmd = prefix + "exec " + ELEVENS_HEADLESS_BIN + " " + args + " >/dev/null 2>" + err;
    const int status = std::system(cmd.c_str());
    Outcome r;
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.err = fileText(err);
    return r;
}

int storedInt(const std::string& db, const char* key) {
    sqlite3* h = nullptr;
    sqlite3_open_v2(db.c_str(), &h, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(h, "SELECT ival FROM prefs WHERE key = ?", -1, &st, nullptr);
    sqlite3_bind_text(st, 1, key, -1, SQLITE_STATIC);
    const int v = sqlite3_step(st) == SQLITE_ROW ? sqlite3_column_int(st, 0) : -1;
    sqlite3_finalize(st);
    sqlite3_close(h);
    return v;
}

constexpr const char* kWholeCup = "competition --team 5 --results 2-1,1-1,3-0,2-0,1-0,2-1,3-1";

}  // namespace

TEST(DataFolder, OneLockAtATimeAndFreeAgainWhenItsHolderGoes) {
    TempDir d;
    {
        eng::DataFolderLock first(d.path.string());
        EXPECT_TRUE(first.held()) << first.why();
        eng::DataFolderLock second(d.path.string());
        EXPECT_FALSE(second.held());
        EXPECT_TRUE(second.inUse());
        EXPECT_EQ(second.why(), "another Elevens process is using it");
    }
    eng::DataFolderLock again(d.path.string());
    EXPECT_TRUE(again.held()) << again.why();
}

// While another process owns the folder, every command that would use it stops with exit
// status 2 and the game runs in memory; none of them writes a file there.
TEST(DataFolder, ASecondProcessLeavesAnOwnedFolderAlone) {
    TempDir d;
    const std::string data = d.file("data");
    fs::create_directories(data);
    eng::DataFolderLock owner(data);
    ASSERT_TRUE(owner.held()) << owner.why();
    struct Case {
        std::string args;
        int code;
        std::string says;
    };
    const Case cases[] = {
        {std::string(kWholeCup) + " --data-dir " + data, 2, "competition: data folder " + data},
        {"sim --data-dir " + data, 2, "sim: data folder " + data},
        {"sim --matches 2 --jobs 2 --data-dir " + data, 2, "sim: data folder " + data},
        {"--scene Menu --frames 60 --data-dir " + data, 0, "settings and progress live in memory"},
    };
    for (const Case& c : cases) {
        const Outcome r = headless(c.args, d);
        EXPECT_EQ(r.code, c.code) << c.args << "\n" << r.err;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << c.args << "\n" << r.err;
        EXPECT_NE(r.err.find("another Elevens process is using it"), std::string::npos) << c.args << "\n" << r.err;
        std::string files;
        for (auto& e : fs::directory_iterator(data)) files += e.path().filename().string() + " ";
        EXPECT_EQ(files, "elevens.lock ") << c.args;
    }
}

// Competitions run at once on one folder: each either plays, owning the folder the whole
// time, or stops before it starts. What each that played won is all in the store.
TEST(DataFolder, CompetitionsRunAtOnceLoseNoCredits) {
    TempDir d;
    const std::string data = d.file("data"), db = data + "/prefs.sqlite";
    const std::string play = " competition --team 5 --play --seed 3 --data-dir " + data;
    ASSERT_EQ(headless(play, d).code, 0);
    const int credits = storedInt(db, "cred"), score = storedInt(db, "sc");
    ASSERT_GT(credits, 5) << "the player's wins earn credits";
    ASSERT_GT(score, 0);

    constexpr int kRuns = 4;
    std::string cmd;
    for (int i = 0; i < kRuns; ++i)
        cmd += "(" + std::string(ELEVENS_HEADLESS_BIN) + play + " >/dev/null 2>" + d.file("err" + std::to_string(i)) +
               "; echo $? >" + d.file("code" + std::to_string(i)) + ") & ";
    cmd += "wait";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    int played = 0;
    for (int i = 0; i < kRuns; ++i) {
        const std::string status = fileText(d.file("code" + std::to_string(i)));
        ASSERT_FALSE(status.empty()) << "run " << i << " ended";
        const int code = std::atoi(status.c_str());
        const std::string err = fileText(d.file("err" + std::to_string(i)));
        ASSERT_TRUE(code == 0 || code == 2) << err;
        if (code == 2) {
            EXPECT_NE(err.find("another Elevens process is using it"), std::string::npos) << err;
        }
        played += code == 0;
    }
    EXPECT_GE(played, 1);
    const int gain = credits - 5;
    EXPECT_EQ(storedInt(db, "cred"), credits + played * gain) << played << " runs played";
    EXPECT_EQ(storedInt(db, "sc"), score * (1 + played)) << played << " runs played";
}

// A sim that plays its matches one after another in the folder itself shares the folder
// with its workers, and private copies are no folder of the owner's.
TEST(DataFolder, SimWorkersShareTheirParentsFolder) {
    TempDir d;
    const std::string data = d.file("data");
    for (const char* jobs : {"1", "2"}) {
        const Outcome r = headless("sim --matches 2 --jobs " + std::string(jobs) + " --data-dir " + data, d);
        EXPECT_EQ(r.code, 0) << "--jobs " << jobs << "\n" << r.err;
    }
}

// On a disk that takes nothing more the competition plays on, says once that saving
// failed and why, and ends with exit status 1 instead of claiming a saved competition.
TEST(DataFolder, ACompetitionThatCannotBeSavedSaysSoOnceAndExitsOne) {
    TempDir d;
    const std::string data = d.file("data");
    // 50 KB a file: room for the store's first pages and index, none for a competition.
    const Outcome r = headless("competition --team 5 --play --seed 3 --data-dir " + data, d,
                               "trap '' XFSZ; ulimit -f 100; ");
    EXPECT_EQ(r.code, 1) << r.err;
    EXPECT_EQ(occurrences(r.err, "saving failed (disk I/O error)"), 1u) << r.err.substr(0, 4000);
    EXPECT_NE(r.err.find("competition: the competition could not be saved in " + data + "/prefs.sqlite (disk I/O error)"),
              std::string::npos)
        << r.err.substr(0, 4000);
    EXPECT_LT(r.err.size(), 4000u) << "no line per frame";
}
