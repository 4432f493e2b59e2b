#include <gtest/gtest.h>
#include <sqlite3.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/core/log.h"
#include "engine/core/prefs.h"

namespace fs = std::filesystem;

namespace {

struct TempDir {
    fs::path path;
    TempDir() {
        path = fs::temp_directory_path() / ("elevens-prefs-" + std::to_string(::getpid()) + "-" +
                                            std::to_string(reinterpret_cast<std::uintptr_t>(this)));
        fs::create_directories(path);
    }
    ~TempDir() { fs::remove_all(path); }
    std::string file(const char* name) const { return (path / name).string(); }
};

int rowsOnDisk(const std::string& path) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "SELECT count(*) FROM prefs", -1, &st, nullptr);
    int n = sqlite3_step(st) == SQLITE_ROW ? sqlite3_column_int(st, 0) : -1;
    sqlite3_finalize(st);
    sqlite3_close(db);
    return n;
}

}  // namespace

TEST(Preferences, ValuesSurviveARestartAndDefaultsApplyToMissingKeys) {
    TempDir d;
    {
        eng::Preferences p;
        ASSERT_TRUE(p.open(d.file("prefs.sqlite")));
        EXPECT_EQ(p.getInt("cred", 5), 5);
        EXPECT_EQ(p.getInt("Quelborn City_f0", -1), -1);
        p.setInt("cred", 8);
        p.setString("cupstage", "1/8 final");
        EXPECT_EQ(p.getInt("cred", 5), 8) << "a write is visible to the next read at once";
        EXPECT_TRUE(p.commit());
    }
    eng::Preferences again;
    ASSERT_TRUE(again.open(d.file("prefs.sqlite")));
    EXPECT_EQ(again.getInt("cred", 5), 8);
    EXPECT_EQ(again.getString("cupstage"), "1/8 final");
    EXPECT_EQ(again.getString("cred", "none"), "none") << "an int key read as a string gives the default";
}

// A store another program wrote a row with no key into still opens, as itself, with the
// rest of its values.
TEST(Preferences, ARowWithoutAKeyIsSkipped) {
    TempDir d;
    const std::string path = d.file("prefs.sqlite");
    {
        eng::Preferences p;
        ASSERT_TRUE(p.open(path));
        p.setInt("cred", 8);
        ASSERT_TRUE(p.commit());
    }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "INSERT INTO prefs (key, ival, sval) VALUES (NULL, 3, NULL)", nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    eng::Preferences again;
    ASSERT_TRUE(again.open(path)) << "the store is not damaged";
    EXPECT_EQ(again.getInt("cred", 5), 8);
    EXPECT_FALSE(fs::exists(path + ".damaged-0"));
    EXPECT_EQ(rowsOnDisk(path), 2) << "left as it was";
}

TEST(Preferences, AFreshCompetitionSizedBatchIsOneTransaction) {
    TempDir d;
    eng::Preferences p;
    ASSERT_TRUE(p.open(d.file("prefs.sqlite")));
    int before = p.commits();
    for (int i = 0; i < 3137; ++i) p.setInt("score_" + std::to_string(i % 32) + "_team_" + std::to_string(i), i);
    EXPECT_TRUE(p.pending());
    EXPECT_EQ(rowsOnDisk(d.file("prefs.sqlite")), 0) << "nothing reaches the disk before the commit";
    ASSERT_TRUE(p.commit());
    EXPECT_EQ(p.commits() - before, 1);
    EXPECT_EQ(rowsOnDisk(d.file("prefs.sqlite")), 3137);
    EXPECT_FALSE(p.pending());
}

TEST(Preferences, ACommittedFrameSurvivesTheProcessBeingKilled) {
    TempDir d;
    std::string path = d.file("prefs.sqlite");
    // The child writes, commits as the end of a frame does, and dies without closing.
    pid_t child = fork();
    if (child == 0) {
        eng::Preferences p;
        p.open(path);
        p.setInt("sc", 42);
        p.commit();
        std::_Exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    eng::Preferences p;
    ASSERT_TRUE(p.open(path));
    EXPECT_EQ(p.getInt("sc", 0), 42);
}

TEST(Preferences, ADamagedStoreIsMovedAsideAndReplaced) {
    TempDir d;
    std::string path = d.file("prefs.sqlite");
    {
        std::ofstream f(path, std::ios::binary);
        f << "this is not a database at all, just some bytes that look nothing like one";
    }
    auto warnings = eng::log::count(eng::log::Level::Warn);
    eng::Preferences p;
    EXPECT_TRUE(p.open(path));
    EXPECT_FALSE(p.inMemory());
    EXPECT_EQ(eng::log::count(eng::log::Level::Warn) - warnings, 1u) << "one clear log line";
    EXPECT_EQ(p.getInt("cred", 5), 5);
    p.setInt("cred", 6);
    EXPECT_TRUE(p.commit());
    bool keptAside = false;
    for (auto& e : fs::directory_iterator(d.path))
        if (e.path().filename().string().starts_with("prefs.sqlite.damaged-")) keptAside = true;
    EXPECT_TRUE(keptAside) << "the damaged file is kept for inspection, not deleted";
}

TEST(Preferences, TwoDamagedStoresInOneSecondKeepBothCopies) {
    TempDir d;
    const std::string path = d.file("prefs.sqlite");
    const char* damage[] = {"first damaged store", "second damaged store", "third damaged store"};
    for (const char* bytes : damage) {
        std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
        eng::Preferences p;
        EXPECT_TRUE(p.open(path));
        p.close();
    }
    std::set<std::string> kept;
    for (auto& e : fs::directory_iterator(d.path))
        if (e.path().filename().string().starts_with("prefs.sqlite.damaged-")) {
            std::stringstream text;
            text << std::ifstream(e.path(), std::ios::binary).rdbuf();
            kept.insert(text.str());
        }
    EXPECT_EQ(kept, std::set<std::string>(std::begin(damage), std::end(damage))) << "no copy overwrites another";
}

TEST(Preferences, AnUnwritableFolderRunsInMemory) {
    if (::geteuid() == 0) GTEST_SKIP() << "root can write anywhere";
    TempDir d;
    fs::permissions(d.path, fs::perms::owner_read | fs::perms::owner_exec);
    eng::Preferences p;
    EXPECT_FALSE(p.open(d.file("prefs.sqlite")));
    EXPECT_TRUE(p.inMemory());
    p.setInt("cred", 7);
    EXPECT_EQ(p.getInt("cred", 5), 7);
    EXPECT_TRUE(p.commit());
    fs::permissions(d.path, fs::perms::owner_all);
}

TEST(Preferences, DeleteAllClearsTheStoreOnDisk) {
    TempDir d;
    eng::Preferences p;
    ASSERT_TRUE(p.open(d.file("prefs.sqlite")));
    p.setInt("a", 1);
    p.commit();
    p.deleteAll();
    p.setInt("b", 2);
    p.commit();
    eng::Preferences q;
    q.open(d.file("prefs.sqlite"));
    EXPECT_FALSE(q.hasKey("a"));
    EXPECT_EQ(q.getInt("b"), 2);
}

// A game killed at any moment, 200 times over: the store opens again, undamaged, with every
// frame it had committed and no frame in part. Each frame writes credits, attributes and a
// competition day that must agree with each other.
TEST(Preferences, AKillAtAnyMomentKeepsEveryCommittedFrameWhole) {
    TempDir d;
    const std::string path = d.file("prefs.sqlite");
    constexpr int kAttributes = 24;
    std::mt19937 draw(20261225);
    int lastSeen = 0;
    for (int round = 0; round < 200; ++round) {
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::close(fds[0]);
            eng::Preferences p;
            p.open(path);
            for (int frame = p.getInt("credits") + 1;; ++frame) {
                p.setInt("credits", frame);
                for (int k = 0; k < kAttributes; ++k) p.setInt("attr" + std::to_string(k), frame * 7 + k);
                p.setString("day", "day " + std::to_string(frame));
                if (frame % 10 == 0) p.setString("bulk" + std::to_string(frame % 70), std::string(4000, 'x'));
                if (!p.commit()) ::_exit(3);
                if (::write(fds[1], &frame, sizeof frame) != sizeof frame) ::_exit(4);
            }
        }
        ::close(fds[1]);
        ::usleep(std::uniform_int_distribution<unsigned>(0, 40000)(draw));
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "round " << round << ": the writer stopped by itself, status " << status;
        for (int frame; ::read(fds[0], &frame, sizeof frame) == sizeof frame;) lastSeen = frame;
        ::close(fds[0]);

        eng::Preferences q;
        ASSERT_TRUE(q.open(path)) << "round " << round;
        const int credits = q.getInt("credits");
        ASSERT_GE(credits, lastSeen) << "round " << round << ": a committed frame was lost";
        for (int k = 0; k < kAttributes; ++k)
            ASSERT_EQ(q.getInt("attr" + std::to_string(k), -1), credits ? credits * 7 + k : -1) << "round " << round;
        ASSERT_EQ(q.getString("day"), credits ? "day " + std::to_string(credits) : "") << "round " << round;
        lastSeen = credits;
    }
    EXPECT_GT(lastSeen, 200) << "the kills came while frames were being written";
    for (auto& e : fs::directory_iterator(d.path))
        EXPECT_FALSE(e.path().filename().string().starts_with("prefs.sqlite.damaged-")) << "a kill damaged the store";
}
