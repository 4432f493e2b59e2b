// elevens-headless sim: full computer-against-computer matches, one JSON line each.
#include <charconv>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/commands.h"
#include "engine/core/paths.h"
#include "engine/core/prefs.h"
#include "engine/scene/scene_manager.h"
#include "game/match/difficulty.h"
#include "game/match/match_start.h"
#include "game/match/sim_jobs.h"
#include "game/match/sim_run.h"

namespace {

constexpr const char* kUsage =
    "sim [--home T] [--away T] [--seed N] [--matches K] [--formations A B] [--difficulty D] [--data-dir D] "
    "[--trace FILE] "
    "[--trace-players] [--jobs N] [--human-script FILE [--record FILE]]";

// The whole text must be the number: for "12x" from_chars stops at the x, so p is not the end and
// the value is refused, as is an empty text.
template <class T>
bool number(const std::string& s, T& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}

// A count of at least 1; `error` names what was wrong with it.
bool count(const std::string& s, int& out, std::string& error) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    // On overflow from_chars still moves p past all the digits, so 99999999999 gets the message
    // about size, while -99999999999 and 99999999999x fall through to the general one.
    if (ec == std::errc::result_out_of_range && p == s.data() + s.size() && s[0] != '-') {
        error = s + " is too large (at most " + std::to_string(std::numeric_limits<int>::max()) + ")";
        return false;
    }
    if (ec != std::errc() || p != s.data() + s.size() || out < 1) {
        error = "needs a count of at least 1";
        return false;
    }
    return true;
}

// Returns the exit code for a wrong call, 2, so that a caller can report and leave in one
// statement.
int bad(const std::string& why) {
    std::fprintf(stderr, "sim: %s\nusage: elevens-headless %s\n", why.c_str(), kUsage);
    return 2;
}

// Works in stages: read the options, check how they combine, open the files, prepare the data
// folder, then play here or in workers. The exit code is 2 for a refused option or file, 0 when
// the match reached full time and 1 when it did not.
int sim(const std::vector<std::string>& args) {
    SimOptions o;
    int matches = 1;
    int jobs = 1;
    std::string dataDir, tracePath, humanPath, recordPath;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Moves the loop's own index on, so that a value is not read again as an option; false
        // when the arguments have run out.
        auto next = [&](std::string& v) {
            if (i + 1 >= args.size()) return false;
            v = args[++i];
            return true;
        };
        std::string v, w, why;
        if (a == "--home" || a == "--away") {
            int& team = a == "--home" ? o.home : o.away;
            if (!next(v) || !teamFromArg(v, team)) return bad(a + " needs a catalogue index 0..31 or a team name");
        } else if (a == "--seed") {
            if (!next(v) || !number(v, o.seed)) return bad("--seed needs a number");
        } else if (a == "--matches") {
            if (!next(v)) return bad("--matches needs a count of at least 1");
            if (!count(v, matches, why)) return bad("--matches " + why);
        } else if (a == "--formations") {
            // Both values are taken before either is parsed, and the range is tested only once
            // both are numbers: "4 6" is refused because 6 is above 5.
            if (!next(v) || !next(w) || !number(v, o.formationA) || !number(w, o.formationB) || o.formationA < 1 ||
                o.formationA > 5 || o.formationB < 1 || o.formationB > 5)
                return bad("--formations needs two formation numbers 1..5");
        } else if (a == "--difficulty") {
            if (!next(v) || !difficultyFromArg(v, o.difficulty)) return bad("--difficulty needs easy, normal or hard");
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
            if (!count(v, jobs, why)) return bad("--jobs " + why);
        } else {
            return bad("unknown option \"" + a + "\"");
        }
    }

    // Checked after the loop, so the options may come in any order.
    if (!recordPath.empty() && (humanPath.empty() || matches != 1))
        return bad("--record writes the input of one match played with --human-script");
    if (!humanPath.empty()) {
        auto parsed = eng::loadScriptFile(humanPath);
        if (auto* err = std::get_if<eng::ScriptError>(&parsed)) return bad(err->message());
        o.humanScript = std::get<std::vector<eng::ScriptEvent>>(std::move(parsed));
    }
    // Declared at function level because o keeps only a pointer to it, which must stay valid
    // through runMatch.
    std::ofstream record;
    if (!recordPath.empty()) {
        record.open(recordPath);
        if (!record) return bad("cannot write the recording " + recordPath);
        o.record = &record;
    }

    // The trace is opened first: nothing is left to fail once the data folder exists.
    std::ofstream trace;
    // With several matches the file is left to simInWorkers, which opens it and joins the matches'
    // traces in it.
    if (!tracePath.empty() && matches == 1) {
        trace.open(tracePath);
        if (!trace) return bad("cannot write the trace file " + tracePath);
        o.trace = &trace;
    }
    // Lives outside the if, so that the object lasts until sim returns and not just until its path
    // has been read.
    std::optional<eng::TemporaryDir> temporary;
    if (dataDir.empty()) {
        dataDir = temporary.emplace("elevens-sim").path();
        if (dataDir.empty()) return bad("cannot create a temporary data folder");
    }
    if (!eng::prepareDataDir(dataDir)) return bad("data folder " + dataDir + " cannot be written");
    eng::setDataDir(dataDir);
    // Branches off before the preferences are opened: each worker opens its own after the fork, as
    // an SQLite connection must not be carried into a child process. A single match ignores
    // --jobs.
    if (matches > 1) return simInWorkers(o, matches, jobs, dataDir, tracePath);
    eng::prefs().open(dataDir + "/prefs.sqlite");
    SimResult r = runMatch(o);
    std::cout << toJson(o, r) << std::endl;
    eng::unloadAll();
    eng::prefs().close();
    return r.fulltime ? 0 : 1;
}

// The constant is there for its initialiser, which registers the command while the program's
// static objects are set up, before main looks at any command.
const bool kRegistered = eng::registerCommand("sim", sim, kUsage);

}  // namespace
