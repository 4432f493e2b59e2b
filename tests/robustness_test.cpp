// Bad input met as a new user meets it: every wrong command line is answered before the
// run with exit status 2 and what would have been right, and nothing is left behind.
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/paths.h"
#include "game/league/catalogue.h"
#include "game/match/match_start.h"

namespace fs = std::filesystem;

namespace {

// Owns one temporary folder for as long as the object lives. Pass it by reference, as `headless`
// does: a copy would hold the same path, and its destructor would remove the folder while the
// first object still uses it.
struct TempDir {
    fs::path path;
    TempDir() {
        // The process id keeps test programs that run side by side apart, and the object's address
        // does the same for two folders alive in one process.
        path = fs::temp_directory_path() / ("elevens-robust-" + std::to_string(::getpid()) + "-" +
                                            std::to_string(reinterpret_cast<std::uintptr_t>(this)));
        fs::create_directories(path);
    }
    ~TempDir() {
        std::error_code ec;
        // Owner rights come back first, because `remove_all` cannot empty a folder its owner may
        // not enter or write. Only the top folder is reopened, so a test that locks a folder
        // further down must unlock it itself. A failure here goes into `ec` and is ignored.
        fs::permissions(path, fs::perms::owner_all, ec);
        fs::remove_all(path);
    }
    std::string file(const std::string& name) const { return (path / name).string(); }
};

// What one run left to judge. The -1 stands for a run with no exit status of its own, so it can
// never equal the 0, 1 or 2 a case expects.
struct Outcome {
    int code = -1;
    std::string err;
};

// Reads the bytes unchanged. A file that is missing or cannot be opened gives "", the same as an
// empty one, so a caller that needs the file to exist has to check for that.
std::string contents(const std::string& path) {
    std::stringstream text;
    text << std::ifstream(path, std::ios::binary).rdbuf();
    return text.str();
}

// One line for the shell. The variables stand before the program, so they hold for that run alone,
// and `env` comes after TMPDIR and may override it. Nothing is quoted: spaces in `args` and `env`
// separate words, and paths must hold no characters special to the shell. `2>` empties the error
// file first, so each run's messages stand alone.
std::string command(const std::string& args, const fs::path& tmp, const std::string& env, const std::string& err) {
    return "TMPDIR=" + tmp.string() + " " + env + " " + ELEVENS_HEADLESS_BIN + " " + args + " >/dev/null 2>" + err;
}

// The headless game with `args`, its temporary folders made under `tmp`, `env` (NAME=VALUE
// ...) added to its environment.
Outcome headless(const std::string& args, const TempDir& dir, const fs::path& tmp, const std::string& env = "") {
    // The error file lies in `dir` and not in `tmp`, so a test can demand that `tmp` be empty
    // after the run.
    const std::string err = dir.file("stderr.txt");
    const int status = std::system(command(args, tmp, env, err).c_str());
    Outcome r;
    // `system` returns a wait status and not the exit code: on Linux an exit with 2 arrives as
    // 512, and WEXITSTATUS turns it back into 2. A crash shows as -1 or as the shell's 128 plus
    // the signal number, and neither matches an expected code.
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.err = contents(err);
    return r;
}

// As `headless`, by a user whom permission bits stop: root runs it as nobody. The exit
// status is 126 when root cannot become nobody. `err` is a file nobody may write.
Outcome headlessAsUser(const std::string& args, const std::string& err, const fs::path& tmp, const std::string& env) {
    // Built before the fork, so the child has no string to allocate between fork and exec.
    const std::string cmd = command(args, tmp, env, err);
    const pid_t pid = ::fork();
    if (pid == 0) {
        // The order matters: once the user id is given up, the process may no longer change its
        // groups. Supplementary groups go first, or the child would keep root's group rights.
        // `_exit` leaves without running the exit handlers or flushing the buffers copied from the
        // test program.
        if (::geteuid() == 0 && (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0))
            ::_exit(126);
        ::execl("/bin/sh", "sh", "-c", cmd.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    // The error file is read only after this wait, when the shell and the game have finished
    // writing it.
    int status = 0;
    ::waitpid(pid, &status, 0);
    Outcome r;
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.err = contents(err);
    return r;
}

}  // namespace

TEST(Paths, AFileThatCannotBeWrittenIsNamedBeforeTheRun) {
    TempDir d;
    fs::create_directories(d.path / "sub");
    struct Case {
        std::string path;
        const char* why;  // empty: writable
    };
    // Each `why` is a piece of the expected answer, not the whole of it. The two /proc paths
    // refuse a new file even to root, so they hold whoever runs the tests.
    const Case cases[] = {
        {d.file("shot.png"), ""},
        {d.file("sub"), "is a folder"},
        {d.file("missing/shot.png"), "no folder"},
        {"/proc/version", "takes no new file"},
        {"/proc/self/nope.png", "folder /proc/self"},
    };
    for (const Case& c : cases) {
        const std::string why = eng::whyUnwritable(c.path);
        // An empty string is found in any string, so the writable case needs an exact comparison:
        // `find` would pass it whatever the answer was.
        if (*c.why == 0)
            EXPECT_EQ(why, "") << c.path;
        else
            EXPECT_NE(why.find(c.why), std::string::npos) << c.path << " -> " << why;
    }
    EXPECT_FALSE(fs::exists(d.file("shot.png"))) << "asking writes nothing";
    // The one entry left is "sub", made above. A second one would be a trial file that the
    // question left behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(d.path), fs::directory_iterator()), 1) << "no probe left";
    // Permission bits do not stop root, for whom this folder would still be writable.
    if (::geteuid() != 0) {
        fs::permissions(d.path / "sub", fs::perms::owner_read | fs::perms::owner_exec);
        EXPECT_NE(eng::whyUnwritable(d.file("sub/shot.png")), "") << "a read-only folder";
    }
}

TEST(Paths, AFileInAFolderIsFoundThroughLinksDotDotAndHardLinks) {
    TempDir t;
    // The folder asked about. What is made outside it either leads into it, by symbolic or hard
    // link, or merely looks close to it, as "data2" does.
    const std::string d = t.file("data");
    fs::create_directories(d + "/sub");
    std::ofstream(d + "/prefs.sqlite") << "store";
    std::ofstream(t.file("elsewhere.txt")) << "x";
    fs::create_directory_symlink(d, t.file("link"));
    fs::create_symlink(d + "/prefs.sqlite", t.file("store-link"));
    fs::create_directory_symlink(d + "/sub", t.file("sub-link"));
    std::ofstream(d + "/prefs.sqlite-wal") << "log";
    // A hard link has no path back to the folder: resolving "log-hard" stays outside. Only the
    // identity of the file itself shows that it is the log in `d`.
    fs::create_hard_link(d + "/prefs.sqlite-wal", t.file("log-hard"));
    fs::create_directories(t.file("data2"));
    struct Case {
        std::string path, folder;
        bool inside;
    };
    // Paths must be followed, not compared as text. "sub-link/.." goes to data/sub and then up to
    // data, so the file is inside, while cutting ".." from the text first would leave a path
    // beside data. The other way round, "data/../elsewhere.txt" begins with the folder's name and
    // is outside. Paths that do not exist yet count too, since an option could create them.
    const Case cases[] = {
        {d + "/prefs.sqlite", d, true},
        {d, d, true},
        {d + "/", d, true},
        {d + "/new/deeper/file", d, true},
        {d + "/sub/../prefs.sqlite", d, true},
        {t.file("sub-link/../prefs.sqlite"), d, true},  // ".." after the link, not before it
        {t.file("link/prefs.sqlite"), d, true},
        {d + "/prefs.sqlite", t.file("link"), true},
        {t.file("store-link"), d, true},
        {t.file("log-hard"), d, true},
        {d + "/" + std::string(300, 'a') + "/x", d, true},  // a name too long to resolve
        {t.file("data2/prefs.sqlite"), d, false},           // a name that begins alike
        {d + "/../elsewhere.txt", d, false},
        {t.file("elsewhere.txt"), d, false},
        {t.path.string(), d, false},
    };
    for (const Case& c : cases) EXPECT_EQ(eng::inFolder(c.path, c.folder), c.inside) << c.path << " in " << c.folder;
}

TEST(Paths, ATemporaryFolderGoesWithEverythingInIt) {
    std::string path;
    {
        // The inner block ends this object's life, so its destructor has run before the path is
        // looked for again.
        eng::TemporaryDir t("elevens-robust-temp");
        path = t.path();
        ASSERT_TRUE(fs::is_directory(path));
        fs::create_directories(path + "/a/b");
        std::ofstream(path + "/a/b/c.txt") << "x";
    }
    EXPECT_FALSE(fs::exists(path));
}

TEST(TeamNames, AnyCaseNamesTheTeamAndANumberIsAnIndex) {
    struct Case {
        const char* arg;
        int team;  // -1: no team
    };
    // The indices end at 31, so "31" is taken and "32" is not. A name must match whole apart from
    // case: "par" and "paris " with its trailing space are both refused.
    const Case cases[] = {
        {"paris", 0}, {"PARIS", 0}, {"Real", 1}, {"LiLLe", 31}, {"5", 5}, {"31", 31},
        {"32", -1}, {"-1", -1}, {"par", -1}, {"", -1}, {"paris ", -1},
    };
    for (const Case& c : cases) {
        // A value no case expects, so an argument accepted without setting `team` fails the
        // comparison below. After a refusal `team` is not looked at.
        int team = -7;
        EXPECT_EQ(teamFromArg(c.arg, team), c.team >= 0) << c.arg;
        if (c.team >= 0) {
            EXPECT_EQ(team, c.team) << c.arg;
        }
    }
}

TEST(CommandLine, EveryBadRunExitsTwoSaysWhatIsRightAndLeavesNoFolder) {
    TempDir d;
    // A folder for the game's temporary files alone; scripts, data and the error file lie beside
    // it, so that whatever is found in here was left by the run.
    const fs::path tmp = d.path / "tmp";
    fs::create_directories(tmp);
    fs::create_directories(d.path / "folder");
    // The text starts with a UTF-8 byte order mark. The literal is split because a hex escape
    // takes every hex digit that follows, and the "2" would become part of the last byte.
    std::ofstream(d.file("bom.txt")) << "\xef\xbb\xbf" "2 quit\n";
    struct Case {
        std::string args;
        int code;
        const char* says;
    };
    // Keeps the runs away from the data folder of whoever runs the tests.
    const std::string data = " --data-dir " + d.file("data");
    // An empty `says` is found in any output, so those cases check the exit status alone. The 20
    // nines exceed the largest 64-bit number, about 1.8e19, so they test the overflow of the parse
    // and not a limit on matches. Status 1 marks a competition that was started properly and then
    // had too few results to go on.
    const Case cases[] = {
        {"--lang xx" + data, 2, "en, fr, es, de, it, pt"},
        {"--scene pools" + data, 2, "Pools, SelectOppoTeam"},
        {"--script " + d.file("folder") + data, 2, "is a folder"},
        {"--screenshot 5:/tmp/x.png" + data, 2, "needs the window"},
        {"--home nowhere" + data, 2, "no team called \"nowhere\""},
        {"--script " + d.file("bom.txt") + " --home PARIS --away paris" + data, 0, ""},
        {"sim --matches 99999999999999999999", 2, "too large"},
        {"sim --jobs 99999999999999999999", 2, "too large"},
        {"sim --matches 0", 2, "at least 1"},
        {"sim --trace /nonexistent/x", 2, "cannot write the trace file"},
        {"sim --trace /nonexistent/x --matches 2 --jobs 2", 2, "cannot write the trace file"},
        {"sim --human-script " + d.file("folder"), 2, "is a folder"},
        {"competition --team 5 --results 2-1", 1, "ran out"},
        {"competition --team PARIS --results 2-1", 1, "ran out"},
        {"competition --team nowhere", 2, "--team needs"},
        {"competition --team 5 --results 2-1,1-1,3-0,2-0,1-0,2-1,3-1 --data-dir " + d.file("cup"), 0, ""},
        // A folder name longer than the file system takes: the game plays on in memory,
        // sim says the folder cannot be written.
        {"--frames 5 --data-dir " + d.file(std::string(300, 'a').c_str()), 0, "cannot be written"},
        {"sim --data-dir " + d.file(std::string(300, 'a').c_str()), 2, "cannot be written"},
    };
    for (const Case& c : cases) {
        const Outcome r = headless(c.args, d, tmp);
        EXPECT_EQ(r.code, c.code) << c.args << "\n" << r.err;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << c.args << "\n" << r.err;
        // A default directory iterator is the end position, so equality means that the folder
        // holds nothing.
        EXPECT_EQ(fs::directory_iterator(tmp), fs::directory_iterator()) << c.args << " left a temporary folder";
        // Emptied after each case, so that one leftover fails its own case and not all those after
        // it.
        fs::remove_all(tmp);
        fs::create_directories(tmp);
    }
}

// Nothing on a command line reads or writes a file in the data folder, where the store
// lives: through a link, "..", or the default folder, it is refused before the run and
// the store stays as it was.
TEST(CommandLine, NoOptionReachesAFileInTheDataFolder) {
    TempDir t;
    const fs::path tmp = t.path / "tmp";
    fs::create_directories(tmp);
    const std::string d = t.file("data");
    // An ordinary run makes the store that the cases below aim at.
    ASSERT_EQ(headless("--frames 2 --data-dir " + d, t, tmp).code, 0);
    const std::string store = contents(d + "/prefs.sqlite");
    // `contents` gives "" for a missing file, so without this check the comparisons below could
    // pass with no store at all.
    ASSERT_FALSE(store.empty());
    fs::create_directory_symlink(d, t.file("link"));
    fs::create_directories(t.file("xdg"));
    // With XDG_DATA_HOME set to "xdg" and no --data-dir, the default folder is this link, which
    // leads to the same store.
    fs::create_directory_symlink(d, t.file("xdg/elevens"));
    std::ofstream(t.file("person.txt")) << "2 quit\n";
    struct Case {
        std::string args, env;
    };
    const std::string data = " --frames 3 --data-dir " + d;
    const Case cases[] = {
        {"--record " + d + "/prefs.sqlite" + data, ""},
        {"--record " + t.file("link/prefs.sqlite") + data, ""},
        {"--record " + d + "/sub/../prefs.sqlite" + data, ""},
        {"--frames 3 --record " + d + "/prefs.sqlite", "XDG_DATA_HOME=" + t.file("xdg")},
        {"--script " + d + "/prefs.sqlite" + data, ""},
        {"--write-sounds " + t.file("link/sounds") + data, ""},
        {"sim --trace " + t.file("link/prefs.sqlite") + " --data-dir " + d, ""},
        {"sim --matches 2 --trace " + d + "/prefs.sqlite --data-dir " + d, ""},
        {"sim --human-script " + d + "/prefs.sqlite --data-dir " + d, ""},
        {"sim --human-script " + t.file("person.txt") + " --record " + d + "/prefs.sqlite --data-dir " + d, ""},
    };
    for (const Case& c : cases) {
        const Outcome r = headless(c.args, t, tmp, c.env);
        EXPECT_EQ(r.code, 2) << c.args << "\n" << r.err;
        EXPECT_NE(r.err.find("is in the data folder"), std::string::npos) << c.args << "\n" << r.err;
        // Compared outside EXPECT_EQ, which would print both binary files on a failure.
        EXPECT_TRUE(contents(d + "/prefs.sqlite") == store) << c.args << " changed the store";
        // "link/sounds" resolves to this path, so a folder here would mean that the sounds option
        // got through.
        EXPECT_FALSE(fs::exists(d + "/sounds")) << c.args;
    }
}

// Folders named from outside that cannot be used: the game plays on in memory when its
// data folder cannot be made, the commands exit 2, and an assets folder that cannot be
// looked in is said before the run; never an abort. The folder that cannot be entered
// is tried as nobody when the tests run as root.
TEST(Environment, AFolderThatCannotBeUsedIsSaidAndNeverAborts) {
    TempDir t;
    const fs::path tmp = t.path / "tmp";
    fs::create_directories(tmp);
    fs::create_directories(t.path / "out");
    // "data" has to be made before its parent is locked below, when a user without root's rights
    // can no longer enter it.
    fs::create_directories(t.path / "locked/data");
    std::ofstream(t.file("file")) << "x";
    const std::string longName = t.file(std::string(300, 'a'));
    // When root makes these folders, the game running as nobody still has to create its temporary
    // files in one and its error file in the other.
    fs::permissions(tmp, fs::perms::all);
    fs::permissions(t.path / "out", fs::perms::all);
    fs::permissions(t.path / "locked", fs::perms::none);
    const std::string locked = t.file("locked");
    struct Case {
        std::string args, env;
        int code;
        const char* says;
    };
    const std::string results = "competition --team 5 --results 2-1";
    // An empty XDG_DATA_HOME counts as unset, so HOME decides where the data folder goes. The same
    // unusable folder gives 0 for the game and 2 for `sim` and `competition`.
    const Case cases[] = {
        {"--frames 3", "ELEVENS_ASSETS=" + longName, 2, "ELEVENS_ASSETS="},
        {"sim", "ELEVENS_ASSETS=" + t.file("missing"), 2, "no such folder"},
        {results, "ELEVENS_ASSETS=" + t.file("file"), 2, "not a folder"},
        {"--frames 3", "ELEVENS_ASSETS=" + locked, 2, "cannot be read"},
        {"--frames 3", "XDG_DATA_HOME=" + longName, 0, "cannot be written"},
        {"--frames 3", "XDG_DATA_HOME= HOME=" + longName, 0, "cannot be written"},
        {"--frames 3", "XDG_DATA_HOME= HOME=" + locked, 0, "cannot be written"},
        {"--frames 3 --data-dir " + locked + "/data", "", 0, "cannot be written"},
        {"sim --data-dir " + locked + "/data", "", 2, "cannot be written"},
        {results + " --data-dir " + locked + "/data", "", 2, "cannot be written"},
        {results + " --data-dir " + longName, "", 2, "cannot be written"},
    };
    for (const Case& c : cases) {
        const Outcome r = headlessAsUser(c.args, t.file("out/stderr.txt"), tmp, c.env);
        if (r.code == 126) GTEST_SKIP() << "root cannot run the game as nobody here";
        EXPECT_EQ(r.code, c.code) << c.env << " " << c.args << "\n" << r.err;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << c.env << " " << c.args << "\n" << r.err;
    }
    // `TempDir` reopens only its top folder, and without these rights an ordinary user could not
    // remove what is inside "locked".
    fs::permissions(t.path / "locked", fs::perms::owner_all);
}
