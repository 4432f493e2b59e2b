#pragma once
// The command line shared by both executables.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct Screenshot {
    long long frame = 0;
    std::string path;
};

struct Options {
    bool headless = false;
    bool help = false;  // print the usage and stop
    long long frames = -1;
    std::uint64_t seed = 0;
    bool seedGiven = false;
    std::string dataDir;
    int width = 1280, height = 720;
    bool fullscreen = false;
    std::string lang;
    std::string scene;
    std::string script;
    std::string record;  // write what the person does, as a script
    bool stats = false;
    bool debugLog = false;
    bool watch = false;  // the computer plays both sides, as `sim` does
    std::vector<Screenshot> screenshots;
    std::string home = "0", away = "1";
    int difficulty = -1;  // --difficulty for this run; -1: the one kept in the preferences
    std::string writeSounds;
    std::string command;                 // a sub-command ("sim", ...) and its arguments
    std::vector<std::string> commandArgs;
};

// Parsed options, or an error message for the usage line.
struct ParseResult {
    std::optional<Options> options;
    std::string error;
};
ParseResult parse(const std::vector<std::string>& args, bool desktopBuild);
// What is wrong when an option names a file or folder in the data folder `dataDir`, where
// the game keeps its store and log (a recording written there could wipe the progress);
// empty when none does.
std::string inDataDir(const Options& o, const std::string& dataDir);
std::string usage(const std::string& program);

}  // namespace app
