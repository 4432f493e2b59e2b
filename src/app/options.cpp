/*
 * Turns the command-line arguments into an Options value or one error message, and builds the
 * usage text. parse walks the arguments once from left to right; an option that needs a value
 * takes the next argument and steps the index past it. Rules that tie options together run after
 * that walk, so the order of options does not change them. inDataDir is a separate step on the
 * parsed result.
 */
#include "app/options.h"

#include <charconv>

#include "engine/core/commands.h"
#include "engine/core/paths.h"
#include "engine/input/input.h"
#include "game/match/difficulty.h"

namespace app {
namespace {

// Past this a side is beyond any GPU's frame buffer; the window checks its own GPU's limit.
constexpr int kLargestSide = 16384;

// The whole string must be the number: "12x", "", " 12" and "+12" fail, as does a value too large
// for T. "12x" still leaves 12 in out, so out counts only when this returns true.
template <class T>
bool number(const std::string& s, T& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}

std::string languageList() {
    std::string out;
    for (std::string_view c : eng::kLanguageCodes) out += (out.empty() ? "" : ", ") + std::string(c);
    return out;
}

bool knownLanguage(const std::string& code) {
    for (std::string_view c : eng::kLanguageCodes)
        if (c == code) return true;
    return false;
}

}  // namespace

// A build without a window starts headless, and no option sets that back to false.
ParseResult parse(const std::vector<std::string>& args, bool desktopBuild) {
    Options o;
    o.headless = !desktopBuild;
    ParseResult r;
    auto fail = [&](std::string why) {
        r.error = std::move(why);
        return r;
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Moves the loop's own index, so the value is not read again as an option. It is taken as
        // it stands, even with a leading dash: --frames -5 gets as far as the range check and
        // fails there.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) return false;
            out = args[++i];
            return true;
        };
        std::string v;
        // Only the first argument can be a sub-command. The rest goes to it unread, so "sim --seed
        // 3" leaves o.seed at 0 and puts "--seed" and "3" in commandArgs.
        if (i == 0 && !a.empty() && a[0] != '-') {
            if (!eng::findCommand(a)) return fail("unknown command \"" + a + "\"");
            o.command = a;
            o.commandArgs.assign(args.begin() + 1, args.end());
            o.headless = true;
            break;
        } else if (a == "--help" || a == "-h") {
            // Parsing goes on after this, so a later bad option still ends in an error.
            o.help = true;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--frames") {
            if (!value(v) || !number(v, o.frames) || o.frames < 0) return fail("--frames needs a count");
        } else if (a == "--seed") {
            if (!value(v) || !number(v, o.seed)) return fail("--seed needs a number");
            o.seedGiven = true;
        } else if (a == "--data-dir") {
            if (!value(o.dataDir) || o.dataDir.empty()) return fail("--data-dir needs a folder");
        } else if (a == "--size") {
            // Splits at the first x: "800x600" has it at 3, giving 800 and 600. "800x" leaves an
            // empty height, which number refuses. The order of the tests matters, since later ones
            // use what earlier ones set.
            auto x = v.npos;
            if (!value(v) || (x = v.find('x')) == v.npos || !number(v.substr(0, x), o.width) ||
                !number(v.substr(x + 1), o.height) || o.width < 64 || o.height < 64 || o.width > kLargestSide ||
                o.height > kLargestSide)
                return fail("--size needs WxH, from 64x64 to " + std::to_string(kLargestSide) + "x" +
                            std::to_string(kLargestSide));
        } else if (a == "--fullscreen") {
            o.fullscreen = true;
        } else if (a == "--lang") {
            if (!value(o.lang) || !knownLanguage(o.lang))
                return fail("--lang needs a language code: " + languageList());
        } else if (a == "--scene") {
            if (!value(o.scene) || o.scene.empty()) return fail("--scene needs a scene name");
        } else if (a == "--script") {
            if (!value(o.script) || o.script.empty()) return fail("--script needs a file");
        } else if (a == "--record") {
            if (!value(o.record) || o.record.empty()) return fail("--record needs a file");
        } else if (a == "--stats") {
            o.stats = true;
        } else if (a == "--debug-log") {
            o.debugLog = true;
        } else if (a == "--watch") {
            o.watch = true;
        } else if (a == "--home") {
            if (!value(o.home) || o.home.empty()) return fail("--home needs a team");
        } else if (a == "--away") {
            if (!value(o.away) || o.away.empty()) return fail("--away needs a team");
        } else if (a == "--difficulty") {
            if (!value(v) || !difficultyFromArg(v, o.difficulty)) return fail("--difficulty needs easy, normal or hard");
        } else if (a == "--write-sounds") {
            if (!value(o.writeSounds) || o.writeSounds.empty()) return fail("--write-sounds needs a folder");
        } else if (a == "--screenshot") {
            Screenshot s;
            auto c = v.npos;
            // Splitting at the first colon lets the path hold more of them: "30:a:b.png" is frame
            // 30 and path "a:b.png". The last test refuses an empty path.
            if (!value(v) || (c = v.find(':')) == v.npos || !number(v.substr(0, c), s.frame) || c + 1 >= v.size())
                return fail("--screenshot needs FRAME:PATH");
            if (s.frame < 0) return fail("--screenshot needs a frame of 0 or more");
            s.path = v.substr(c + 1);
            o.screenshots.push_back(s);
        } else {
            return fail("unknown option \"" + a + "\"");
        }
    }
    if (o.watch) {
        if (!o.record.empty())
            return fail("--watch records nothing: a watched match's person is a --script already");
        if (!o.scene.empty() && o.scene != "stadium1") return fail("--watch opens the match, not " + o.scene);
    }
    for (const Screenshot& s : o.screenshots) {
        if (o.headless)
            return fail(std::string("--screenshot needs the window, and this run has none (") +
                        (desktopBuild ? "--headless" : "a build without one") + ")");
        // With --frames 100 the frames are 0 to 99, so 99 passes and 100 is refused. The default
        // of -1 sets no limit.
        if (o.frames >= 0 && s.frame >= o.frames)
            return fail("--screenshot " + std::to_string(s.frame) + " is past the last frame of --frames " +
                        std::to_string(o.frames) + " (frames count from 0)");
    }
    r.options = o;
    return r;
}

std::string inDataDir(const Options& o, const std::string& dataDir) {
    std::string why;
    auto check = [&](const char* option, const std::string& path) {
        // The first message found is kept and later paths are not looked at. An empty path means
        // the option was not given.
        if (why.empty() && !path.empty()) why = eng::whyInDataDir(option, path, dataDir);
    };
    check("--script", o.script);
    check("--record", o.record);
    check("--write-sounds", o.writeSounds);
    for (const Screenshot& s : o.screenshots) check("--screenshot", s.path);
    return why;
}

// The option list is written by hand and must follow parse when an option changes.
std::string usage(const std::string& program) {
    std::string u = "usage: " + program +
                    " [--headless] [--frames N] [--seed N] [--data-dir DIR] [--size WxH] [--fullscreen]"
                    " [--lang CODE] [--scene NAME] [--script FILE] [--record FILE] [--stats] [--debug-log]"
                    " [--watch] [--screenshot FRAME:PATH] [--home TEAM] [--away TEAM] [--difficulty LEVEL]"
                    " [--write-sounds DIR] [--help]";
    for (auto& c : eng::commandUsages()) u += "\n       " + program + " " + c;
    return u;
}

}  // namespace app
