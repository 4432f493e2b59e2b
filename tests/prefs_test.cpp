/*
 * Drives eng::Preferences against real SQLite files and checks what survives a restart, a kill, a
 * lock, a refused write or a file that is no proper store. Each test works in a TempDir of its
 * own: it opens a Preferences, sets values, commits, and then looks at the result through a second
 * Preferences or through SQLite directly. Values set are readable at once from memory but reach
 * the file at a commit, so the order of set, commit and check matters throughout. A file that open
 * rejects stays in the folder under a name starting with prefs.sqlite.damaged-, which the tests
 * look for.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <set>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

#include "test_support.h"
#include "disk_full.h"
#include "engine/core/log.h"
#include "engine/core/prefs.h"

namespace fs = std::filesystem;

namespace {

using test_support::fileText;
using test_support::occurrences;

// A folder for one test, removed with all its contents at the end of the scope. The tests declare
// it before their Preferences, so the stores are destroyed, and their files closed, before the
// folder goes.
struct TempDir {
    fs::path path;
    TempDir() {
        // The process id keeps test programs running side by side apart, and the object's address
        // keeps two living TempDirs of one program apart.
        path = fs::temp_directory_path() / ("elevens-prefs-" + std::to_string(::getpid()) + "-" +
                                            std::to_string(reinterpret_cast<std::uintptr_t>(this)));
        fs::create_directories(path);
    }
    ~TempDir() { fs::remove_all(path); }
    std::string file(const char* name) const { return (path / name).string(); }
};

// Counts through a read-only connection of its own, so it sees what was committed and not what a
// Preferences still holds in memory. Without a prefs table the prepare fails, the step on a null
// statement gives no row and the result is -1, which differs from the 0 of an empty table.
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

// A store the game committed these values to, closed again.
void writeStore(const std::string& path, std::initializer_list<std::pair<const char*, int>> values) {
    // An ASSERT returns from this function only, so after a failure here the calling test still
    // goes on.
    eng::Preferences p;
    ASSERT_TRUE(p.open(path));
    for (const auto& [key, value] : values) p.setInt(key, value);
    ASSERT_TRUE(p.commit());
}

// Runs every statement in the string in turn and stops at the first that fails. The reason can
// then be had from sqlite3_errmsg on the same connection.
bool exec(sqlite3* db, const std::string& sql) { return sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK; }

// Matches the start of the name, since the tests don't fix what follows "damaged-".
bool anyDamagedCopy(const fs::path& dir) {
    for (auto& e : fs::directory_iterator(dir))
        if (e.path().filename().string().starts_with("prefs.sqlite.damaged-")) return true;
    return false;
}

}  // namespace

TEST(Preferences, ValuesSurviveARestartAndDefaultsApplyToMissingKeys) {
    TempDir d;
    {
        // The block ends this store's life before the next one opens, so what is read below comes
        // from the file.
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
    writeStore(path, {{"cred", 8}});
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    // SQLite allows NULL in a primary key that isn't an INTEGER one, so the table's own key
    // doesn't stop this row.
    ASSERT_TRUE(exec(db, "INSERT INTO prefs (key, ival, sval) VALUES (NULL, 3, NULL)"));
    sqlite3_close(db);
    eng::Preferences again;
    ASSERT_TRUE(again.open(path)) << "the store is not damaged";
    EXPECT_EQ(again.getInt("cred", 5), 8);
    EXPECT_FALSE(fs::exists(path + ".damaged-0"));
    // The row for cred and the one without a key: opening skips the second but doesn't delete it.
    EXPECT_EQ(rowsOnDisk(path), 2) << "left as it was";
}

TEST(Preferences, AFreshCompetitionSizedBatchIsOneTransaction) {
    TempDir d;
    eng::Preferences p;
    ASSERT_TRUE(p.open(d.file("prefs.sqlite")));
    // Taken after open, so any commit made while opening doesn't count towards the one expected
    // below.
    int before = p.commits();
    // The number at the end makes each key unique, so 3137 calls must give 3137 rows: i = 33
    // writes score_1_team_33.
    for (int i = 0; i < 3137; ++i) p.setInt("score_" + std::to_string(i % 32) + "_team_" + std::to_string(i), i);
    EXPECT_TRUE(p.pending());
    // 0 and not -1: open has already made the table on the disk, and it is still empty.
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
        // Opened after the fork, because an SQLite connection must not be carried from one process
        // into another.
        eng::Preferences p;
        p.open(path);
        p.setInt("sc", 42);
        p.commit();
        // Ends the process without running destructors, so p is never closed and the file is just
        // as the commit left it.
        std::_Exit(0);
    }
    // Waiting first means the child is gone, and its locks with it, before the parent opens the
    // file. A child that failed to commit shows below as 0 instead of 42.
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
        // The block closes the stream, which puts the bytes in the file before open looks at it.
        std::ofstream f(path, std::ios::binary);
        f << "this is not a database at all, just some bytes that look nothing like one";
    }
    // The count covers the whole program's log, so only its growth over this test says anything.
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
        // The temporary stream is closed at the end of this statement. Truncating wipes the fresh
        // store the round before left at this path, so every open meets a damaged file again.
        std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
        eng::Preferences p;
        EXPECT_TRUE(p.open(path));
        p.close();
    }
    // Collects contents, not names. The three texts differ, so a copy written over another would
    // leave the set one short.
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
    // Without write permission the folder can be listed and entered, but no file can be made in
    // it, so open has nowhere to put the store.
    fs::permissions(d.path, fs::perms::owner_read | fs::perms::owner_exec);
    eng::Preferences p;
    EXPECT_FALSE(p.open(d.file("prefs.sqlite")));
    EXPECT_TRUE(p.inMemory());
    p.setInt("cred", 7);
    EXPECT_EQ(p.getInt("cred", 5), 7);
    EXPECT_FALSE(p.commit()) << "the folder still refuses the file: the value waits in memory";
    EXPECT_EQ(p.getInt("cred", 5), 7);
    // Write permission is needed for the commit below, and also for TempDir to empty the folder at
    // the end.
    fs::permissions(d.path, fs::perms::owner_all);
    EXPECT_TRUE(p.commit()) << "the next commit makes the file";
    eng::Preferences again;
    ASSERT_TRUE(again.open(d.file("prefs.sqlite")));
    EXPECT_EQ(again.getInt("cred", 5), 7);
}

// Another connection holding the file for longer than a commit waits is no damage: the
// file is left as it is, the game plays on in memory, and once the file is free the values
// changed meanwhile are written over the file's while the others are read in.
TEST(Preferences, AStoreHeldByAnotherConnectionIsLeftAloneAndWrittenOnceFree) {
    TempDir d;
    const std::string path = d.file("prefs.sqlite");
    writeStore(path, {{"cred", 8}, {"sc", 3}});
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
    // In WAL mode readers get past an exclusive transaction. With a rollback journal BEGIN
    // EXCLUSIVE shuts them out too, so p can't even read the file.
    ASSERT_TRUE(exec(other, "PRAGMA journal_mode=DELETE")) << sqlite3_errmsg(other);
    ASSERT_TRUE(exec(other, "BEGIN EXCLUSIVE")) << sqlite3_errmsg(other);

    const auto warnings = eng::log::count(eng::log::Level::Warn);
    eng::Preferences p;
    EXPECT_FALSE(p.open(path));
    EXPECT_TRUE(p.inMemory());
    EXPECT_FALSE(p.saving());
    // SQLite's own text for a busy file is "database is locked".
    EXPECT_NE(p.error().find("locked"), std::string::npos) << p.error();
    EXPECT_FALSE(anyDamagedCopy(d.path)) << "a busy store is not damaged";
    p.setInt("cred", 9);
    // Two refused commits after the refused open: three failures, which must still add up to the
    // single warning counted below.
    EXPECT_FALSE(p.commit());
    EXPECT_FALSE(p.commit());

    ASSERT_TRUE(exec(other, "COMMIT"));
    sqlite3_close(other);
    // This commit opens the file and merges it: cred was set to 9 in memory and beats the file's
    // 8, while sc was not touched and comes in as 3.
    EXPECT_TRUE(p.commit());
    EXPECT_TRUE(p.saving());
    EXPECT_FALSE(p.inMemory());
    EXPECT_EQ(p.getInt("cred", 5), 9) << "the value set meanwhile is the newer one";
    EXPECT_EQ(p.getInt("sc", 0), 3) << "the file's other values are read in";
    EXPECT_EQ(eng::log::count(eng::log::Level::Warn) - warnings, 1u) << "one line for the whole wait";
    EXPECT_FALSE(anyDamagedCopy(d.path));
    eng::Preferences again;
    ASSERT_TRUE(again.open(path));
    EXPECT_EQ(again.getInt("cred", 5), 9);
    EXPECT_EQ(again.getInt("sc", 0), 3);
}

// A full disk refuses the commit of every frame: the log says so once, with SQLite's own
// words for it, and once more when saving works again; nothing is lost meanwhile.
TEST(Preferences, ADiskThatRefusesIsOneWarningWithItsCauseUntilSavingWorksAgain) {
    TempDir d;
    const std::string path = d.file("prefs.sqlite"), logPath = d.file("elevens.log");
    eng::log::openFile(logPath);
    eng::Preferences p;
    ASSERT_TRUE(p.open(path));
    {
        // The refusal lasts as long as this block. The same changes, still pending, are saved by a
        // later commitFrame.
        DiskFull full(64 * 1024);
        for (int i = 0; i < 3137; ++i) p.setInt("score_" + std::to_string(i % 32) + "_team_" + std::to_string(i), i);
        for (int frame = 0; frame < 100; ++frame) ASSERT_FALSE(p.commit()) << "frame " << frame;
        EXPECT_FALSE(p.saving());
        // A hundred refused commits are one failure: the count is of spells of refusal, not of
        // tries.
        EXPECT_EQ(p.failures(), 1);
        EXPECT_EQ(p.error(), "disk I/O error");
        EXPECT_TRUE(p.pending()) << "the changes wait in memory";
    }
    // The frames' commits try once in so many frames, not at every one.
    int frames = 1;
    while (frames <= 1000 && !p.commitFrame()) ++frames;
    // The counter grows only after a call that didn't save, so it ends as the number of the first
    // call that did. The bound of 1000 keeps the loop from running for ever if none does.
    EXPECT_EQ(frames, eng::Preferences::kFramesBetweenTries);
    EXPECT_TRUE(p.saving());
    // Closed before it is read back, so every line is in the file.
    eng::log::closeFile();
    EXPECT_EQ(rowsOnDisk(path), 3137);
    const std::string log = fileText(logPath);
    EXPECT_EQ(occurrences(log, "[warn]"), 1u) << log;
    EXPECT_EQ(occurrences(log, "saving failed (disk I/O error)"), 1u) << log;
    EXPECT_EQ(occurrences(log, "saving works again"), 1u) << log;
}

// Rows no commit writes, put there by another program, are left in the file and unread;
// the rest of the store reads as it was written.
TEST(Preferences, RowsTheGameNeverWritesAreLeftUnread) {
    TempDir d;
    const std::string path = d.file("prefs.sqlite");
    writeStore(path, {{"cred", 8}});
    struct Row {
        const char* values;  // key, ival, sval as SQL
        const char* key;
    };
    // Each row breaks a rule that committed rows keep: a text key, valid UTF-8 without a zero
    // byte, an integer within 32 bits, and exactly one of ival and sval filled. 'above' and
    // 'below' lie one past either end of the range. hex gives two digits a byte, so 'huge' is
    // 100000 characters long.
    const Row unread[] = {
        {"CAST('blobkey' AS BLOB), 1, NULL", "blobkey"},
        {"CAST(x'ff61' AS TEXT), 1, NULL", "ÿ" "a"},
        {"'nul', NULL, CAST(x'610062' AS TEXT)", "nul"},
        {"'overlong', NULL, CAST(x'c0af' AS TEXT)", "overlong"},
        {"'surrogate', NULL, CAST(x'eda080' AS TEXT)", "surrogate"},
        {"'cut', NULL, CAST(x'61e282' AS TEXT)", "cut"},
        {"'blob', NULL, x'00ff'", "blob"},
        {"'huge', NULL, replace(hex(zeroblob(50000)), '0', 'x')", "huge"},
        {"'above', 2147483648, NULL", "above"},
        {"'below', -2147483649, NULL", "below"},
        {"'real', 1.5, NULL", "real"},
        {"'both', 1, 'x'", "both"},
        {"'neither', NULL, NULL", "neither"},
    };
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    for (const Row& r : unread) ASSERT_TRUE(exec(db, std::string("INSERT INTO prefs VALUES (") + r.values + ")")) << r.values;
    // The accepted side of the same limits: both ends of the integer range, text with two-byte
    // characters, and 2048 zero bytes turned into 4096 letters.
    ASSERT_TRUE(exec(db, "INSERT INTO prefs VALUES ('most', 2147483647, NULL), ('least', -2147483648, NULL),"
                         "('accent', NULL, 'été'), ('long', NULL, replace(hex(zeroblob(2048)), '0', 'y'))"));
    sqlite3_close(db);

    eng::Preferences p;
    ASSERT_TRUE(p.open(path)) << "the store is not damaged";
    for (const Row& r : unread) EXPECT_FALSE(p.hasKey(r.key)) << r.values;
    EXPECT_EQ(p.getInt("cred", 5), 8);
    EXPECT_EQ(p.getInt("most"), 2147483647);
    // Written as a subtraction because 2147483648 doesn't fit an int, so its negation would have a
    // wider type.
    EXPECT_EQ(p.getInt("least"), -2147483647 - 1);
    EXPECT_EQ(p.getString("accent"), "été");
    EXPECT_EQ(p.getString("long"), std::string(4096, 'y'));
    EXPECT_FALSE(anyDamagedCopy(d.path));
    // One row from writeStore, 13 unread and 4 readable: 18 in all.
    EXPECT_EQ(rowsOnDisk(path), 1 + static_cast<int>(std::size(unread)) + 4) << "left as they were";
}

// A file far past any store the game writes is no store of the game's: it is set aside
// unread, rather than taking seconds and its size in memory at every start.
TEST(Preferences, AStoreFarLargerThanTheGameWritesIsSetAside) {
    struct Case {
        const char* what;
        std::function<void(const std::string&)> make;
    };
    const Case cases[] = {
        {"more rows than the game has keys",
         [](const std::string& path) {
             sqlite3* db = nullptr;
             sqlite3_open(path.c_str(), &db);
             // The recursive query counts from 1 to 40000 and writes junk1 to junk40000. The rows
             // are well formed, so their number is what is wrong with the file.
             exec(db, "CREATE TABLE prefs (key TEXT PRIMARY KEY, ival INTEGER, sval TEXT);"
                      "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 40000)"
                      "INSERT INTO prefs SELECT 'junk' || i, i, NULL FROM n");
             sqlite3_close(db);
         }},
        {"a file of 65 MB",
         [](const std::string& path) {
             {
                 // A proper store holding cred, closed by the end of the block before the file is
                 // stretched.
                 eng::Preferences p;
                 p.open(path);
                 p.setInt("cred", 8);
                 p.commit();
             }
             // 65 << 20 is 68157440 bytes. The file grows by zero bytes at its end, so cred is
             // still in it, and its absence after open shows the file was not read in.
             fs::resize_file(path, std::uintmax_t{65} << 20);
         }},
    };
    for (const Case& c : cases) {
        // A new folder for each case, so the first case's set-aside copy can't pass for the
        // second's.
        TempDir d;
        const std::string path = d.file("prefs.sqlite");
        c.make(path);
        eng::Preferences p;
        EXPECT_TRUE(p.open(path)) << c.what;
        EXPECT_FALSE(p.inMemory()) << c.what;
        EXPECT_FALSE(p.hasKey("junk1")) << c.what;
        EXPECT_FALSE(p.hasKey("cred")) << c.what;
        EXPECT_TRUE(anyDamagedCopy(d.path)) << c.what << ": kept aside for inspection";
        p.setInt("cred", 6);
        EXPECT_TRUE(p.commit()) << c.what;
        EXPECT_EQ(rowsOnDisk(path), 1) << c.what << ": a fresh store";
    }
}

TEST(Preferences, DeleteAllClearsTheStoreOnDisk) {
    TempDir d;
    eng::Preferences p;
    ASSERT_TRUE(p.open(d.file("prefs.sqlite")));
    p.setInt("a", 1);
    p.commit();
    // "a" is already on the disk and "b" is set after the clearing but before the next commit:
    // that commit must remove the one and keep the other.
    p.deleteAll();
    p.setInt("b", 2);
    p.commit();
    // p is still open here, so q sees what the commits put in the file, with no help from closing
    // p.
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
    // A fixed seed repeats the same delays in every run, though where in a frame a kill lands
    // still depends on the machine.
    std::mt19937 draw(20261225);
    // The newest frame known to be committed, carried from round to round, so no round may fall
    // behind an earlier one.
    int lastSeen = 0;
    for (int round = 0; round < 200; ++round) {
        // Carries the number of each committed frame out of the child. What is in a pipe outlives
        // the process that wrote it.
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::close(fds[0]);
            eng::Preferences p;
            p.open(path);
            // Goes on from the last committed frame, so the rounds build one long history in one
            // file. The loop has no end of its own: the child leaves by the kill or by an _exit.
            for (int frame = p.getInt("credits") + 1;; ++frame) {
                p.setInt("credits", frame);
                // Every value follows from the frame number, so a mix of two frames shows: in
                // frame 3, attr5 is 3 * 7 + 5 = 26.
                for (int k = 0; k < kAttributes; ++k) p.setInt("attr" + std::to_string(k), frame * 7 + k);
                p.setString("day", "day " + std::to_string(frame));
                // Every tenth frame also writes 4000 bytes, under one of seven keys from bulk0 to
                // bulk60, so commits differ in size while the number of keys stays bounded.
                if (frame % 10 == 0) p.setString("bulk" + std::to_string(frame % 70), std::string(4000, 'x'));
                if (!p.commit()) ::_exit(3);
                // Sent only after the commit has returned, so a number in the pipe proves its
                // frame was committed.
                if (::write(fds[1], &frame, sizeof frame) != sizeof frame) ::_exit(4);
            }
        }
        ::close(fds[1]);
        ::usleep(std::uniform_int_distribution<unsigned>(0, 40000)(draw));
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        // Exit codes 3 and 4, a refused commit and a failed report, end up here, because a child
        // that exits by itself wasn't ended by a signal.
        ASSERT_TRUE(WIFSIGNALED(status)) << "round " << round << ": the writer stopped by itself, status " << status;
        // Drains the pipe to its end. The read gives 0 there only because both writing ends are
        // closed, the parent's above and the child's by its death; otherwise it would wait for
        // ever.
        for (int frame; ::read(fds[0], &frame, sizeof frame) == sizeof frame;) lastSeen = frame;
        ::close(fds[0]);

        eng::Preferences q;
        ASSERT_TRUE(q.open(path)) << "round " << round;
        const int credits = q.getInt("credits");
        // At least, not equal: a kill between the commit and the report leaves a committed frame
        // the pipe never told of.
        ASSERT_GE(credits, lastSeen) << "round " << round << ": a committed frame was lost";
        // Credits of 0 mean the kills so far came before any first commit, so the attributes must
        // be missing too and give the default of -1.
        for (int k = 0; k < kAttributes; ++k)
            ASSERT_EQ(q.getInt("attr" + std::to_string(k), -1), credits ? credits * 7 + k : -1) << "round " << round;
        ASSERT_EQ(q.getString("day"), credits ? "day " + std::to_string(credits) : "") << "round " << round;
        lastSeen = credits;
    }
    // More than one frame a round on average, so the kills didn't all fall before the first
    // commit.
    EXPECT_GT(lastSeen, 200) << "the kills came while frames were being written";
    for (auto& e : fs::directory_iterator(d.path))
        EXPECT_FALSE(e.path().filename().string().starts_with("prefs.sqlite.damaged-")) << "a kill damaged the store";
}
