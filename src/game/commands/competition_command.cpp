// `elevens-headless competition --team T [--seed N] [--data-dir D] [--results LIST | --play]`
// Starts a fresh competition as the team-selection screen does, plays every match day of
// the player and prints one JSON line per day.
#include "game/commands/competition_command.h"

#include <charconv>
#include <cstdio>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/commands.h"
#include "engine/core/data_folder_lock.h"
#include "engine/core/paths.h"
#include "engine/core/prefs.h"
#include "engine/core/random.h"
#include "game/league/catalogue.h"
#include "game/league/cup.h"
#include "game/league/group_stage.h"
#include "game/league/saved_progress.h"
#include "game/screens/cup_screen.h"
#include "game/screens/menu3d.h"
#include "game/screens/opponent_selection.h"
#include "game/screens/pools_screen.h"
#include "game/screens/team_selection.h"

// A static inside the function is built at its first use, so the hook can be set during start-up
// in whatever order the initialisers run. It starts empty, and run() then refuses to play matches
// and asks for --results.
PlayMatch& playMatchHook() {
    static PlayMatch hook;
    return hook;
}

namespace {

constexpr const char* kUsage = "competition --team T [--seed N] [--data-dir D] [--results LIST | --play]";

struct Args {
    // Below zero means no team was given or recognised; parseArgs() lets neither through.
    int team = -1;
    // Kept optional because 0 is a valid seed; without one the generator is left as it is.
    std::optional<std::uint64_t> seed;
    std::string dataDir;
    std::vector<std::pair<int, int>> results;
    bool play = true;
};

template <class T>
bool number(std::string_view s, T& out) {
    // The whole text has to be the number: an empty string, "2x", " 2" and "+2" all fail, and so
    // does a value too large for the type.
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}

int parseTeam(const std::string& s) {
    int t = -1;
    // Text that reads as a number is never tried as a name, so "32" is refused instead of being
    // looked up.
    if (number(s, t)) return t >= 0 && t < kCatalogueSize ? t : -1;
    return teamByName(s);
}

// "2-1,0-0,1-3": the player's goals first.
bool parseResults(const std::string& list, std::vector<std::pair<int, int>>& out) {
    std::stringstream ss(list);
    std::string item;
    while (std::getline(ss, item, ',')) {
        // The first dash splits the item, so "2-1" gives 2 and 1. In "-1-2" the left part is empty
        // and fails, and in "1--2" the right part reads as -2 and is refused as negative.
        const auto dash = item.find('-');
        int a = 0, b = 0;
        if (dash == std::string::npos || !number(std::string_view(item).substr(0, dash), a) ||
            !number(std::string_view(item).substr(dash + 1), b) || a < 0 || b < 0)
            return false;
        out.emplace_back(a, b);
    }
    // An empty list is refused. A comma at the very end is accepted, since getline finds no
    // further item after it, but an empty item between two commas fails for want of a dash.
    return !out.empty();
}

// Returns the message for the first mistake, or nothing when the arguments are good. An option's
// value is taken as it stands, even if it looks like another option, and hasValue is tested first
// so that ++i cannot run past the end.
std::optional<std::string> parseArgs(const std::vector<std::string>& args, Args& a) {
    bool resultsGiven = false, playGiven = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& k = args[i];
        const bool hasValue = i + 1 < args.size();
        if (k == "--team") {
            if (!hasValue || (a.team = parseTeam(args[++i])) < 0) return "--team needs a catalogue index 0..31 or a team name";
        } else if (k == "--seed") {
            std::uint64_t s = 0;
            if (!hasValue || !number(args[++i], s)) return "--seed needs a number";
            a.seed = s;
        } else if (k == "--data-dir") {
            if (!hasValue || (a.dataDir = args[++i]).empty()) return "--data-dir needs a folder";
        } else if (k == "--results") {
            if (!hasValue || !parseResults(args[++i], a.results))
                return "--results needs a list like 2-1,0-0,1-3 (the player's goals first)";
            resultsGiven = true;
        } else if (k == "--play") {
            playGiven = true;
        } else {
            return "unknown option \"" + k + "\"";
        }
    }
    if (a.team < 0) return "--team is required";
    if (resultsGiven && playGiven) return "--results and --play exclude each other";
    // Playing is the default, so --play changes nothing except that it cannot be combined with
    // --results.
    a.play = !resultsGiven;
    return std::nullopt;
}

std::string jsonString(std::string_view s) {
    std::string out = "\"";
    for (char c : s) {
        if (c == '"' || c == '\\') out += '\\';
        if (static_cast<unsigned char>(c) < 0x20) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04x", c);
            out += buf;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

std::string pairJson(int a, int b) { return "[" + std::to_string(a) + "," + std::to_string(b) + "]"; }

// The groups as the standings view shows them: slot order, points and the day's goals.
std::string groupsJson(int playedDay) {
    auto& p = eng::prefs();
    std::string out = "[";
    for (int g = 0; g < 8; ++g) {
        out += std::string(g ? "," : "") + "{\"group\":" + jsonString(Pools::group2014[static_cast<std::size_t>(g)]) +
               ",\"teams\":[";
        for (int i = 0; i < 4; ++i) {
            // Four slots in a row make a group, so slot 3 of group 2 is number 11 overall.
            const int t = getTeam(4 * g + i);
            out += std::string(i ? "," : "") + "{\"team\":" + jsonString(teamName(t)) + ",\"index\":" + std::to_string(t) +
                   ",\"points\":" + std::to_string(p.getInt(pointsKey(t), 0)) +
                   ",\"goals\":" + std::to_string(p.getInt(groupScoreKey(playedDay, t), 0)) + "}";
        }
        out += "]}";
    }
    return out + "]";
}

// The pairs of knockout day d with their scores and who went through.
std::string bracketJson(int d) {
    auto& p = eng::prefs();
    std::string out = "[";
    for (int k = 0; k < cupSlots(d) / 2; ++k) {
        // Neighbouring slots meet, and the winner of pair k takes slot k of the next day: slots 6
        // and 7 feed slot 3. The next day's slots must therefore be filled before this is called.
        const int a = getTeam2(d, 2 * k), c = getTeam2(d, 2 * k + 1);
        out += std::string(k ? "," : "") + "{\"home\":" + jsonString(teamName(a)) + ",\"away\":" + jsonString(teamName(c)) +
               ",\"score\":" + pairJson(p.getInt(cupScoreKey(d, a), 0), p.getInt(cupScoreKey(d, c), 0)) +
               ",\"winner\":" + jsonString(teamName(getTeam2(d + 1, k))) + "}";
    }
    return out + "]";
}

// --data-dir, else `temporary`, a folder that goes when the command ends; false when it
// cannot be written.
bool prepareFolder(const Args& a, std::optional<eng::TemporaryDir>& temporary, std::string& dir) {
    dir = a.dataDir;
    if (dir.empty()) {
        // The caller owns the optional, so the temporary folder outlives this function and lasts
        // as long as the store needs it.
        dir = temporary.emplace("elevens-competition").path();
        if (dir.empty()) return false;
    }
    return eng::prepareDataDir(dir);
}

// The screens the menu passes through before a match leave these for the match.
void prepareMatch(int day) {
    Menu3D::gameType = 1;
    Menu3D::worldcup = true;
    TeamSelection::t1speed = TeamSelection::t1force =
        teamFactor(eng::prefs().getInt(attributeKey(TeamSelection::team1, 0), kAttributeDefault));
    if (day < kFirstCupDay) {
        OpponentSelection::opponentTeam = groupOpponent(day);
        TeamSelection::team2 = groupOpponentName();
    } else {
        // TeamSelection::team2 is not set on this branch: the cup screen's lines have named the
        // opponent already, so openCupScreen() has to run before a knockout match is prepared.
        OpponentSelection::opponentTeam = cupOpponent(day, TeamSelection::playerTeam);
    }
    // Comes after both branches because the index and the attribute key below are looked up by the
    // opponent's name.
    TeamSelection::t2 = teamIndex(TeamSelection::team2, TeamSelection::t2);
    TeamSelection::t2speed = TeamSelection::t2force =
        teamFactor(eng::prefs().getInt(opponentAttributeKey(TeamSelection::team2, 0), kAttributeDefault));
    Pools::phase = 0;
}

// What the cup screen does when it opens: its lines name the player's next opponent.
void openCupScreen() {
    Cup cup;
    // One line for each pair of the four rounds, 8 + 4 + 2 + 1: the second round starts at
    // lines[8], the third at lines[12], and the final is lines[14]. The cup only points at them,
    // so they have to live as long as it does.
    std::array<Entry, 15> lines;
    for (std::size_t i = 0; i < 8; ++i) cup.entries1[i] = &lines[i];
    for (std::size_t i = 0; i < 4; ++i) cup.entries2[i] = &lines[8 + i];
    for (std::size_t i = 0; i < 2; ++i) cup.entries3[i] = &lines[12 + i];
    cup.entries4[0] = &lines[14];
    cup.day = read(kPoolDay);
    cup.fillLines();
}

// Returns 2 for bad arguments or a data folder that cannot be used, and 1 when the matches cannot
// be played, the results run out or saving fails. Nothing is written to the store until the folder
// lock is held.
int run(const std::vector<std::string>& args) {
    Args a;
    if (auto err = parseArgs(args, a)) {
        std::fprintf(stderr, "competition: %s\nusage: elevens-headless %s\n", err->c_str(), kUsage);
        return 2;
    }
    if (a.play && !playMatchHook()) {
        std::fprintf(stderr, "competition: --play needs the match scene, which is not built into this binary; "
                             "use --results\n");
        return 1;
    }
    // A folder named by the user is tried here first, so that a bad one counts as a usage mistake;
    // prepareFolder() failing later is reported as 1.
    if (!a.dataDir.empty() && !eng::prepareDataDir(a.dataDir)) {
        std::fprintf(stderr, "competition: data folder %s cannot be written\nusage: elevens-headless %s\n",
                     a.dataDir.c_str(), kUsage);
        return 2;
    }
    // Seeded before the lists are built and the competition is written, so that any draw made
    // there repeats with the same seed.
    if (a.seed) eng::rng().seed(*a.seed);
    std::string dir;
    // Declared before the folder lock: locals are destroyed in reverse order, so the lock is let
    // go before the temporary folder is removed.
    std::optional<eng::TemporaryDir> temporary;
    if (!prepareFolder(a, temporary, dir)) {
        std::fprintf(stderr, "competition: cannot open a preferences store in %s\n", dir.c_str());
        return 1;
    }
    // Another process on the folder would overwrite what this one saves, or this what it saves.
    eng::DataFolderLock folder(dir);
    if (!folder.held()) {
        std::fprintf(stderr, "competition: data folder %s cannot be used (%s); nothing was played\n", dir.c_str(),
                     folder.why().c_str());
        return 2;
    }
    eng::setDataDir(dir);
    // A store that cannot be opened now is tried again when the competition is saved.
    eng::prefs().open(dir + "/prefs.sqlite");
    if (temporary)
        std::fprintf(stderr, "competition: preferences in %s/prefs.sqlite, removed at the end (--data-dir keeps them)\n",
                     dir.c_str());
    else
        std::fprintf(stderr, "competition: preferences in %s/prefs.sqlite\n", dir.c_str());

    // The team-selection screen starts, then the player picks the team; the menu opens.
    TeamSelection::buildTeamLists();
    writeFreshCompetition();
    TeamSelection::chooseLanguage();
    TeamSelection::choose(a.team);
    // These flags are static and end the loop below, so they must be down before the first match.
    Menu3D::lost = Menu3D::win = false;

    std::size_t nextResult = 0;
    int rc = 0;
    // The group screen's NEXT is pressed only when another match follows, so the store
    // stays as the player finds it on the last day's group screen.
    bool groupScreenOpen = false;
    for (;;) {
        // Read afresh on each pass, because recording a result is what moves the competition on;
        // without that the loop would repeat the same day.
        const int d = read(kPoolDay);
        if (d >= kCupWonDay) break;
        // Checked before any screen is passed, so a list that is too short leaves the store as the
        // last match left it. Results left over when the competition ends are ignored.
        if (!a.play && nextResult >= a.results.size()) {
            std::fprintf(stderr, "competition: the results list ran out after %zu matches (competition day %d)\n",
                         a.results.size(), d);
            rc = 1;
            break;
        }
        if (groupScreenOpen) {
            groupScreenOpen = false;
            Pools results;
            results.day = d;
            results.next();  // on to the standings
            Pools standings;
            standings.day = d;
            // The answer "Cup" marks the end of the group stage; the cup screen must then open to
            // name the first knockout opponent.
            if (standings.next() == "Cup") openCupScreen();
        }
        prepareMatch(d);
        const int player = TeamSelection::playerTeam, opponent = OpponentSelection::opponentTeam;
        std::pair<int, int> score;
        bool handedOver = false;
        if (a.play) {
            score = playMatchHook()(player, opponent);
            // A match that has moved the day on has recorded its own result, and recording it
            // again below would count it twice.
            handedOver = read(kPoolDay) != d;
        } else {
            score = a.results[nextResult++];
        }

        std::string line;
        if (d < kFirstCupDay) {
            if (!handedOver) GroupStage().calculatePoolScores(player, score.first, opponent, score.second);
            const int now = read(kPoolDay);
            line = "{\"day\":" + std::to_string(now) + ",\"stage\":\"group\"";
            line += ",\"team\":" + jsonString(teamName(player)) + ",\"opponent\":" + jsonString(teamName(opponent)) +
                    ",\"score\":" + pairJson(score.first, score.second);
            // The day's goals are looked up under the day after the match, so a match prepared on
            // day 0 is read back as day 1.
            line += ",\"groups\":" + groupsJson(d + 1);
            // The player's final place is added only after the last group match, when the day has
            // reached the first knockout one.
            if (now == kFirstCupDay) line += ",\"place\":" + std::to_string(read(kPoolResult));
        } else {
            if (!handedOver) KnockoutCup().calculateCupScores(player, score.first, opponent, score.second);
            line = "{\"day\":" + std::to_string(read(kPoolDay)) +
                   ",\"stage\":" + jsonString(eng::prefs().getString(kCupStage));
            line += ",\"team\":" + jsonString(teamName(player)) + ",\"opponent\":" + jsonString(teamName(opponent)) +
                    ",\"score\":" + pairJson(score.first, score.second);
            // Takes the day the match was played on, not the one just read: the pairs stand under
            // d and their winners under d + 1.
            line += ",\"bracket\":" + bracketJson(d);
        }
        line += std::string(",\"lost\":") + (Menu3D::lost ? "true" : "false") +
                ",\"win\":" + (Menu3D::win ? "true" : "false") + "}";
        std::printf("%s\n", line.c_str());
        // Flushed for each match, so that a program reading through a pipe gets the line at once
        // and an aborted run keeps the days already played.
        std::fflush(stdout);

        // The last screen's NEXT would reset the competition: stop before it.
        if (Menu3D::lost || Menu3D::win) break;
        // The group screen is only marked as open and passed at the top of the loop, once another
        // match is certain; the cup screen opens now because the next opponent's name comes from
        // it.
        if (d < kFirstCupDay)
            groupScreenOpen = true;
        else
            openCupScreen();
        Menu3D::lost = Menu3D::win = false;  // the menu opens again
    }
    // Reached by every way out of the loop, so the matches played are saved even when the results
    // list ran out.
    if (!eng::prefs().commit()) {
        std::fprintf(stderr, "competition: the competition could not be saved in %s/prefs.sqlite (%s)\n", dir.c_str(),
                     eng::prefs().error().c_str());
        rc = 1;
    }
    // Closed before returning, since the temporary folder holding the store is removed as the
    // locals go.
    eng::prefs().close();
    return rc;
}

// Its initialiser registers the command before main() starts; the value itself is not read here.
const bool kRegistered = eng::registerCommand("competition", run, kUsage);

}  // namespace
