// elevens-headless sim: full computer-against-computer matches, one JSON line each.
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/commands.h"
#include "engine/core/data_folder_lock.h"
#include "engine/core/paths.h"
#include "engine/core/prefs.h"
#include "engine/scene/scene_manager.h"
#include "game/commands/match_args.h"
#include "game/commands/sim_jobs.h"
#include "game/commands/sim_run.h"

namespace {

constexpr int kMostJobs = 64;

constexpr const char* kUsage =
    "sim [--home T] [--away T] [--seed N] [--matches K] [--formations A B] [--difficulty D] [--data-dir D] "
    "[--trace FILE] "
    "[--trace-players] [--jobs N] [--human-script FILE [--record FILE]]";

int bad(const std::string& why) { return usageError("sim", kUsage, why); }

// Works from the cheapest check to the most lasting effect: the whole command line, then the input
// script and output files, then the data folder and its lock, and only then the match. The status
// is 2 for anything refused before play. A single match gives 0 at full time and 1 without it.
int sim(const std::vector<std::string>& args) {
    SimOptions o;
    int matches = 1;
    int jobs = 1;
    std::string dataDir, tracePath, humanPath, recordPath;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto next = [&](std::string& v) { return nextArg(args, i, v); };
        std::string v, why;
        // The shared options are tried first; a true result with `why` filled means the option was
        // known but its value was bad.
        if (matchOption(args, i, o, why)) {
            if (!why.empty()) return bad(why);
        } else if (a == "--matches") {
            if (!next(v)) return bad("--matches needs a count of at least 1");
            // countArg words its error to follow the option's name: 0 gives "--matches needs a
            // count of at least 1".
            if (!countArg(v, matches, why)) return bad("--matches " + why);
        } else if (a == "--data-dir") {
            if (!next(dataDir) || dataDir.empty()) return bad("--data-dir needs a folder");
        } else if (a == "--trace") {
            if (!next(tracePath) || tracePath.empty()) return bad("--trace needs a file");
        } else if (a == "--trace-players") {
            o.tracePlayers = true;
        } else if (a == "--human-script") {
            if (!next(humanPath) || humanPath.empty()) return bad("--human-script needs a file");
        } else if (a == "--record") {
            if (!next(recordPath) || recordPath.empty()) return bad("--record needs a file");
        } else if (a == "--jobs") {
            if (!next(v)) return bad("--jobs needs a count of at least 1");
            if (!countArg(v, jobs, why)) return bad("--jobs " + why);
            // A process a match at once: past this many the machine thrashes, it plays no faster.
            if (jobs > kMostJobs) return bad("--jobs " + v + " is more than " + std::to_string(kMostJobs));
        } else {
            return bad("unknown option \"" + a + "\"");
        }
    }

    // Tested after the loop, so the three options may come in any order.
    if (!recordPath.empty() && (humanPath.empty() || matches != 1))
        return bad("--record writes the input of one match played with --human-script");
    // A trace or a recording written over the store would wipe it.
    if (!dataDir.empty())
        for (auto [option, path] : {std::pair{"--trace", &tracePath}, {"--record", &recordPath}, {"--human-script", &humanPath}})
            if (std::string why = path->empty() ? "" : eng::whyInDataDir(option, *path, dataDir); !why.empty())
                return bad(why);
    // The script steers team 1, the side at index 0. It is read here, before any output file is
    // opened, so a script that fails to load leaves those untouched.
    if (!humanPath.empty()) {
        auto parsed = eng::loadScriptFile(humanPath);
        if (auto* err = std::get_if<eng::ScriptError>(&parsed)) return bad(err->message());
        // The events are moved out of `parsed`, which is not used again.
        o.humanScript = std::get<std::vector<eng::ScriptEvent>>(std::move(parsed));
        o.people[0] = true;
    }
    // Declared outside the block because `o` keeps only a pointer to it, which must stay valid for
    // the whole match.
    std::ofstream record;
    if (!recordPath.empty()) {
        record.open(recordPath);
        if (!record) return bad("cannot write the recording " + recordPath);
        o.record = &record;
    }

    // The trace is opened first: nothing is left to fail once the data folder exists.
    std::ofstream trace;
    // Only a single match writes through this stream; for several, the path itself goes to
    // simInWorkers below.
    if (!tracePath.empty() && matches == 1) {
        trace.open(tracePath);
        if (!trace) return bad("cannot write the trace file " + tracePath);
        o.trace = &trace;
    }
    // Filled only when no --data-dir was given. It lives to the end of the function so that the
    // folder outlasts the match, and being declared before the lock it is destroyed after it.
    std::optional<eng::TemporaryDir> temporary;
    if (dataDir.empty()) {
        dataDir = temporary.emplace("elevens-sim").path();
        if (dataDir.empty()) return bad("cannot create a temporary data folder");
    }
    if (!eng::prepareDataDir(dataDir)) return bad("data folder " + dataDir + " cannot be written");
    // Held through the workers too: one that plays in the folder itself shares it.
    eng::DataFolderLock folder(dataDir);
    // The command line was fine here, so the message goes out without the usage text, though the
    // status is still 2.
    if (!folder.held()) {
        std::cerr << "sim: data folder " << dataDir << " cannot be used (" << folder.why() << "); nothing was played\n";
        return 2;
    }
    eng::setDataDir(dataDir);
    // This returns before the preferences are opened, so with several matches this function does
    // not open the store itself.
    if (matches > 1) return simInWorkers(o, matches, jobs, dataDir, tracePath);
    eng::prefs().open(dataDir + "/prefs.sqlite");
    SimResult r = runMatch(o);
    std::cout << toJson(o, r) << std::endl;
    // Unloading comes before the close, so the scenes go while the preferences are open; the lock
    // on the folder is let go only after both, when the function returns.
    eng::unloadAll();
    eng::prefs().close();
    return r.fulltime ? 0 : 1;
}

// Evaluated during start-up, which is how the command's name and usage get registered.
const bool kRegistered = eng::registerCommand("sim", sim, kUsage);

}  // namespace
