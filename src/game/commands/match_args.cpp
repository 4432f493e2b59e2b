/*
 * Parses the options shared by the commands that play a match, and words their errors. A command's
 * loop offers each argument to `matchOption`, which takes its values through `nextArg` and so
 * moves the caller's index. Bad values come back as text for the command to hand to `usageError`,
 * whose result is the exit status.
 */
#include "game/commands/match_args.h"

#include <charconv>
#include <cstdio>
#include <limits>

#include "game/match/difficulty.h"
#include "game/match/match_start.h"

namespace {
template <class T>
bool number(const std::string& s, T& out) {
    // The second test makes the number fill the string: "12x" reads as 12 but stops at the x and
    // is refused. `out` may already have changed by then.
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}
}  // namespace

bool nextArg(const std::vector<std::string>& args, std::size_t& i, std::string& v) {
    if (i + 1 >= args.size()) return false;
    // Whatever follows is taken as the value, even if it looks like an option: "--home --away"
    // reads "--away" as the team.
    v = args[++i];
    return true;
}

bool matchOption(const std::vector<std::string>& args, std::size_t& i, SimOptions& o, std::string& why) {
    const std::string& a = args[i];
    auto next = [&](std::string& v) { return nextArg(args, i, v); };
    std::string v, w;
    if (a == "--home" || a == "--away") {
        int& team = a == "--home" ? o.home : o.away;
        if (!next(v) || !teamFromArg(v, team)) why = a + " needs a catalogue index 0..31 or a team name";
    } else if (a == "--seed") {
        if (!next(v) || !number(v, o.seed)) why = "--seed needs a number";
    } else if (a == "--formations") {
        // Both words are taken before either is parsed, and the ranges are tested last, once both
        // fields hold numbers.
        if (!next(v) || !next(w) || !number(v, o.formationA) || !number(w, o.formationB) || o.formationA < 1 ||
            o.formationA > 5 || o.formationB < 1 || o.formationB > 5)
            why = "--formations needs two formation numbers 1..5";
    } else if (a == "--difficulty") {
        if (!next(v) || !difficultyFromArg(v, o.difficulty)) why = "--difficulty needs easy, normal or hard";
    } else {
        return false;
    }
    return true;
}

bool countArg(const std::string& s, int& out, std::string& error) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    // An overflowing number still has all its digits consumed, so 99999999999 is called too large,
    // while -99999999999 falls through to the message below. An empty string never gets as far as
    // s[0], as it is a different error.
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

int usageError(const std::string& command, const std::string& usage, const std::string& why) {
    std::fprintf(stderr, "%s: %s\nusage: elevens-headless %s\n", command.c_str(), why.c_str(), usage.c_str());
    return 2;
}
