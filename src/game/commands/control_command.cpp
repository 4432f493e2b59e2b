// elevens-headless control: one match with a client on stdin and stdout steering a side.
#include <iostream>
#include <string>
#include <vector>

#include "engine/core/commands.h"
#include "engine/core/paths.h"
#include "engine/core/prefs.h"
#include "engine/scene/scene_manager.h"
#include "game/commands/control_run.h"
#include "game/commands/match_args.h"

namespace {

constexpr const char* kUsage =
    "control [--seed N] [--home T] [--away T] [--formations A B] [--difficulty D] [--side 1|2|both] [--every K]";

int bad(const std::string& why) { return usageError("control", kUsage, why); }

int control(const std::vector<std::string>& args) {
    ControlOptions o;
    // Team 1 is the steered side unless --side says otherwise.
    o.match.people = {true, false};
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        std::string v, why;
        // matchOption also returns true for one of its own options with a bad value, so `why` has
        // to be looked at before the loop goes on.
        if (matchOption(args, i, o.match, why)) {
            if (!why.empty()) return bad(why);
        } else if (a == "--side") {
            if (!nextArg(args, i, v) || (v != "1" && v != "2" && v != "both")) return bad("--side needs 1, 2 or both");
            // A side is steered unless the other one was named: "1" gives {true, false}, "2" gives
            // {false, true} and "both" gives {true, true}.
            o.match.people = {v != "2", v != "1"};
        } else if (a == "--every") {
            if (!nextArg(args, i, v)) return bad("--every needs a count of at least 1");
            if (!countArg(v, o.every, why)) return bad("--every " + why);
        } else {
            return bad("unknown option \"" + a + "\"");
        }
    }
    eng::TemporaryDir data("elevens-control");
    if (data.path().empty() || !eng::prepareDataDir(data.path())) return bad("cannot create a temporary data folder");
    eng::setDataDir(data.path());
    eng::prefs().open(data.path() + "/prefs.sqlite");
    int status = playControlled(o, std::cin, std::cout, std::cerr);
    // The scenes are unloaded while the preferences are still open, and the store is closed before
    // `data` leaves scope at the return.
    eng::unloadAll();
    eng::prefs().close();
    return status;
}

// The initialiser makes the call, so the command registers itself during start-up.
const bool kRegistered = eng::registerCommand("control", control, kUsage);

}  // namespace
