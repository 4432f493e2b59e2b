// Bad input met as a new user meets it: every wrong command line is answered before the
// run with exit status 2 and what would have been right, and nothing is left behind.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/paths.h"
#include "game/frontend/catalogue.h"
#include "game/match/match_start.h"

namespace fs = std::filesystem;

namespace {

struct TempDir {
    fs::path path;
    TempDir() {
        path = fs::temp_directory_path() / ("elevens-robust-" + std::to_string(::getpid()) + "-" +
                                            std::to_string(reinterpret_cast<std::uintptr_t>(this)));
        fs::create_directories(path);
    }
    ~TempDir() {
        std::error_code ec;
        fs::permissions(path, fs::perms::owner_all, ec);
        fs::remove_all(path);
    }
    std::string file(const std::string& name) const { return (path / name).string(); }
};

struct Outcome {
    int code = -1;
    std::string err;
};

// The headless game with `args`, its temporary folders made under `tmp`.
Outcome headless(const std::string& args, const TempDir& dir, const fs::path& tmp) {
    const std::string err = dir.file("stderr.txt");
    const std::string cmd = "TMPDIR=" + tmp.string() + " " + ELEVENS_HEADLESS_BIN + " " + args + " >/dev/null 2>" + err;
    const int status = std::system(cmd.c_str());
    Outcome r;
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::stringstream text;
    text << std::ifstream(err).rdbuf();
    r.err = text.str();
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
    const Case cases[] = {
        {d.file("shot.png"), ""},
        {d.file("sub"), "is a folder"},
        {d.file("missing/shot.png"), "no folder"},
        {"/proc/version", "takes no new file"},
        {"/proc/self/nope.png", "folder /proc/self"},
    };
    for (const Case& c : cases) {
        const std::string why = eng::whyUnwritable(c.path);
        if (*c.why == 0)
            EXPECT_EQ(why, "") << c.path;
        else
            EXPECT_NE(why.find(c.why), std::string::npos) << c.path << " -> " << why;
    }
    EXPECT_FALSE(fs::exists(d.file("shot.png"))) << "asking writes nothing";
    EXPECT_EQ(std::distance(fs::directory_iterator(d.path), fs::directory_iterator()), 1) << "no probe left";
    if (::geteuid() != 0) {
        fs::permissions(d.path / "sub", fs::perms::owner_read | fs::perms::owner_exec);
        EXPECT_NE(eng::whyUnwritable(d.file("sub/shot.png")), "") << "a read-only folder";
    }
}

TEST(Paths, ATemporaryFolderGoesWithEverythingInIt) {
    std::string path;
    {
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
    const Case cases[] = {
        {"paris", 0}, {"PARIS", 0}, {"Real", 1}, {"LiLLe", 31}, {"5", 5}, {"31", 31},
        {"32", -1}, {"-1", -1}, {"par", -1}, {"", -1}, {"paris ", -1},
    };
    for (const Case& c : cases) {
        int team = -7;
        EXPECT_EQ(teamFromArg(c.arg, team), c.team >= 0) << c.arg;
        if (c.team >= 0) {
            EXPECT_EQ(team, c.team) << c.arg;
        }
    }
}

TEST(CommandLine, EveryBadRunExitsTwoSaysWhatIsRightAndLeavesNoFolder) {
    TempDir d;
    const fs::path tmp = d.path / "tmp";
    fs::create_directories(tmp);
    fs::create_directories(d.path / "folder");
    std::ofstream(d.file("bom.txt")) << "\xef\xbb\xbf" "2 quit\n";
    struct Case {
        std::string args;
        int code;
        const char* says;
    };
    const std::string data = " --data-dir " + d.file("data");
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
        EXPECT_EQ(fs::directory_iterator(tmp), fs::directory_iterator()) << c.args << " left a temporary folder";
        fs::remove_all(tmp);
        fs::create_directories(tmp);
    }
}
