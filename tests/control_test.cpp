// The control command: its input line, a client steering through the state lines, the
// same summary for the same lines, and the ways a client's input is refused.
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

#include "engine/core/prefs.h"
#include "engine/scene/scene_manager.h"
#include "game/commands/control_input.h"
#include "game/commands/control_run.h"
#include "game/match/difficulty.h"

namespace {

// Checks the control command from three sides: the parser of one input line, playControlled run
// inside the test process, and the headless binary run through the shell. In process, play hands
// the match two stream buffers of its own: Lines splits what the match writes into finished lines,
// and Answers turns a read of the input into a call of the client. A client thus sees the state
// lines so far and picks its next answer from them. The helpers after play pull numbers out of
// those lines by plain text search, so the tests depend on key names and array order.
TEST(ControlLine, ReadsAStickAndThreeButtonsAndSaysWhatIsWrongWithAnythingElse) {
    struct Case {
        const char* line;
        const char* error;  // empty: read
        PersonInput read;
    };
    // The limits themselves are accepted and values past them refused: 1 and -1 read, 1.01 and -2
    // do not. Tabs, leading spaces and a trailing carriage return count as blanks. A button of 0.5
    // is a number, so its error speaks of 0 or 1.
    const Case cases[] = {
        {"0.5 -1 0 1 0", "", {0.5f, -1, false, true, false}},
        {"  1\t1 1 0 1\r", "", {1, 1, true, false, true}},
        {"-0 0 0 0 0", "", {0, 0, false, false, false}},
        {"", "needs 5 values (stick x, stick y, pass, shot, tackle), got 0", {}},
        {"0 0 0 0", "needs 5 values (stick x, stick y, pass, shot, tackle), got 4", {}},
        {"0 0 0 0 0 0", "needs 5 values (stick x, stick y, pass, shot, tackle), got 6", {}},
        {"1.01 0 0 0 0", "stick x 1.01 is outside [-1, 1]", {}},
        {"0 -2 0 0 0", "stick y -2 is outside [-1, 1]", {}},
        {"0 0 x 0 0", "pass \"x\" is not a number", {}},
        {"nan 0 0 0 0", "stick x \"nan\" is not a number", {}},
        {"0 0 0 0.5 0", "shot 0.5 is not 0 or 1", {}},
        {"0 0 0 0 -1", "tackle -1 is not 0 or 1", {}},
        {"0,0 0 0 0 0", "stick x \"0,0\" is not a number", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        PersonInput in;
        std::string error;
        bool ok = parseInputLine(c.line, in, error);
        EXPECT_EQ(ok, c.error[0] == 0);
        // Compared in both outcomes: a line that reads must leave the error text empty as well.
        EXPECT_EQ(error, c.error);
        if (!ok) continue;
        // Exact comparison works here because 0.5 and small whole numbers have exact floats, and
        // -0 compares equal to 0.
        EXPECT_EQ(in.x, c.read.x);
        EXPECT_EQ(in.y, c.read.y);
        EXPECT_EQ(in.pass, c.read.pass);
        EXPECT_EQ(in.shot, c.read.shot);
        EXPECT_EQ(in.tackle, c.read.tackle);
    }
}

// The command's stdout, kept line by line.
class Lines : public std::streambuf {
public:
    // Finished lines without their newline. Text after the last newline waits in current_ and is
    // not visible here.
    std::vector<std::string> done;

protected:
    // No put area is ever set, so a single character written to the stream arrives here at once,
    // and a run of characters in xsputn. An eof argument carries no character and adds nothing.
    int_type overflow(int_type c) override {
        if (c != traits_type::eof()) put(static_cast<char>(c));
        return c;
    }
    std::streamsize xsputn(const char* s, std::streamsize n) override {
        for (std::streamsize i = 0; i < n; ++i) put(s[i]);
        // Reporting fewer than n characters would make the stream set its bad bit.
        return n;
    }

private:
    // Writing "ab\ncd" leaves "ab" in done and "cd" in current_ until the next newline comes.
    void put(char c) {
        if (c != '\n') {
            current_ += c;
            return;
        }
        done.push_back(current_);
        current_.clear();
    }
    std::string current_;
};

// The command's stdin: each read asks the client for its next line (without its newline);
// none closes it.
class Answers : public std::streambuf {
public:
    // Has to be set before the first read, since calling an empty std::function throws.
    std::function<std::optional<std::string>()> next;

protected:
    // The stream calls this only when the previous answer has been read to its end, so the client
    // is asked as late as possible and sees the output written up to then.
    int_type underflow() override {
        std::optional<std::string> a = next();
        if (!a) return traits_type::eof();
        // The added newline ends the reader's line at this answer, so one answer is one input
        // line. It also keeps line_ non-empty for an empty answer, which makes line_[0] below a
        // real character.
        line_ = *a + "\n";
        setg(line_.data(), line_.data(), line_.data() + line_.size());
        return traits_type::to_int_type(line_[0]);
    }

private:
    // The get area points into this string, so it must live as long as the buffer and change only
    // once its text is used up.
    std::string line_;
};

struct Played {
    int status = 0;
    std::vector<std::string> lines;
    std::string err;
};

// One match with a client that sees every line written so far and answers a side at a time.
using Client = std::function<std::optional<std::string>(const std::vector<std::string>& lines)>;
// Runs the match to its end or its refusal on the calling thread, so a client may capture the
// caller's locals by reference. The status, finished lines and error text are copied out before
// the scenes are unloaded.
Played play(const ControlOptions& o, const Client& client) {
    eng::prefs().openInMemory();
    Lines out;
    Answers in;
    in.next = [&] { return client(out.done); };
    std::ostream outStream(&out);
    std::istream inStream(&in);
    std::ostringstream err;
    Played p;
    p.status = playControlled(o, inStream, outStream, err);
    p.lines = out.done;
    p.err = err.str();
    eng::unloadAll();
    return p;
}

// A number after `"key":` in a line (the first of an array).
float field(const std::string& line, const std::string& key) {
    // Quotes and colon are part of the search, so "step" does not match "steps". They are also the
    // 3 added below: in "step":10 the number starts 4 + 3 = 7 characters after the opening quote.
    std::size_t at = line.find("\"" + key + "\":");
    // NaN equals nothing and fails greater-than checks, so a missing key cannot pass as a zero.
    if (at == std::string::npos) return NAN;
    at += key.size() + 3;
    if (line[at] == '[') ++at;
    return std::strtof(line.c_str() + at, nullptr);
}
// Works only on arrays: "steered":[5,-1] gives -1, while a plain number under the key gives NaN.
float second(const std::string& line, const std::string& key) {
    std::size_t at = line.find("\"" + key + "\":[");
    if (at == std::string::npos) return NAN;
    at = line.find(',', at);
    return std::strtof(line.c_str() + at + 1, nullptr);
}

struct Person {
    int team = 0, number = 0, action = 0, mark = 0;
    float x = 0, z = 0, roty = 0;
};
// Reads the inner arrays of "players" in order, moving from one opening bracket to the next. The
// first array of another shape ends the list, which is how the scan stops after the last player. A
// line without the key gives an empty list.
std::vector<Person> people(const std::string& line) {
    std::vector<Person> out;
    std::size_t at = line.find("\"players\":[");
    // The searched text is 11 characters long, so adding 10 lands on the outer bracket and the
    // search from the next position finds the first player's.
    if (at != std::string::npos) at += 10;
    while (at != std::string::npos && (at = line.find('[', at + 1)) != std::string::npos) {
        Person q;
        char on[8] = {};
        // All 8 conversions must succeed. The flag is read as at most 5 letters, enough for
        // "false", and fits in on with its terminator.
        if (std::sscanf(line.c_str() + at, "[%d,%d,%f,%f,%f,%d,%5[a-z],%d]", &q.team, &q.number, &q.x, &q.z, &q.roty,
                        &q.action, on, &q.mark) != 8)
            break;
        out.push_back(q);
    }
    return out;
}

// Cuts everything from the wall time on, because that figure differs between equal runs. Keys
// written after it are therefore not compared.
std::string withoutWallTime(std::string summary) {
    std::size_t at = summary.find("\"wall_ms\":");
    return at == std::string::npos ? summary : summary.substr(0, at);
}

TEST(Control, TheStickRunsThePlayerUnderTheRingTheWayTheScreenPoints) {
    ControlOptions o;
    o.match.seed = 11;
    o.match.people = {true, false};
    // The plain rules: the opposition's pressing would take the ball off him too often for
    // long runs the way he is pushed.
    o.match.difficulty = difficultyEasy;
    o.every = 10;
    // In open play the client pushes the stick right on the screen, then up, a second each,
    // and sums how far the steered player runs along that way and across it.
    float along = 0, across = 0;
    int checked = 0;
    Client client = [&](const std::vector<std::string>& lines) -> std::optional<std::string> {
        const std::string& now = lines.back();
        // The direction changes every 5 lines: right while 1 to 4 lines are out, up for 5 to 9,
        // right again for 10 to 14.
        bool up = lines.size() / 5 % 2 == 1;
        if (lines.size() >= 2) {
            const std::string& before = lines[lines.size() - 2];
            int n = static_cast<int>(field(now, "steered"));
            std::vector<Person> a = people(before), b = people(now);
            EXPECT_EQ(b.size(), 25u);
            // A pair of lines counts only if the same outfield player is steered in both, play is
            // open in both, and the stick did not change between them. With 5 lines out, 5/5
            // differs from 4/5: the last run was still answered with right, so the pair is
            // skipped.
            bool steady = n >= 1 && n == static_cast<int>(field(before, "steered")) &&
                          now.find("\"open\":true") != std::string::npos &&
                          before.find("\"open\":true") != std::string::npos && lines.size() / 5 == (lines.size() - 1) / 5;
            if (steady && b.size() == 25) {
                // The steered number is used as an index into the list; the mark confirms that it
                // picks the right man.
                EXPECT_EQ(b[static_cast<std::size_t>(n)].mark, 1) << now;
                float dx = b[static_cast<std::size_t>(n)].x - a[static_cast<std::size_t>(n)].x;
                float dz = b[static_cast<std::size_t>(n)].z - a[static_cast<std::size_t>(n)].z;
                // The screen direction comes from the earlier line, the one the client had seen
                // when it gave the answer behind this run.
                std::size_t s = before.find(up ? "\"up\":[" : "\"right\":[");
                float wx = std::strtof(before.c_str() + before.find('[', s) + 1, nullptr);
                float wz = std::strtof(before.c_str() + before.find(',', s) + 1, nullptr);
                // Dot product for the run along the push, cross product for the drift. With the
                // push (0, -1) and a move of (0.1, -2), along grows by 2 and across by 0.1. The
                // absolute value keeps left and right drifts from cancelling.
                along += dx * wx + dz * wz;
                across += std::abs(dx * wz - dz * wx);
                ++checked;
            }
        }
        return std::string(up ? "0 1 0 0 0" : "1 0 0 0 0");
    };
    Played p = play(o, client);
    ASSERT_EQ(p.status, 0) << p.err;
    ASSERT_GE(p.lines.size(), 2u);
    const std::string& summary = p.lines.back();
    EXPECT_NE(summary.find("\"fulltime\":true"), std::string::npos) << summary;
    EXPECT_EQ(summary.find("\"step\":"), std::string::npos);
    // One state line per 10 steps, rounded down, with the summary left out of the count: 12345
    // steps would give 1234 lines.
    EXPECT_EQ(static_cast<float>(p.lines.size() - 1), std::floor(field(summary, "steps") / 10));
    EXPECT_EQ(field(p.lines.front(), "step"), 10);
    // Without a minimum of compared pairs, the sums below could rest on a handful of runs.
    EXPECT_GT(checked, 300);
    EXPECT_GT(along, 4 * across) << "ran " << along << " m the way pushed and " << across << " m across it";
    EXPECT_GT(along, 0.5f * static_cast<float>(checked));
}

// Each run in a process of its own, as the command runs: the game's class-wide state would
// carry one match's leftovers into the next in the same process.
TEST(ControlCommand, TheSameLinesGiveTheSameSummaryAndTheChosenSidesAreSteered) {
    namespace fs = std::filesystem;
    std::string dir = testing::TempDir() + "/control-same-" + std::to_string(::getpid());
    fs::remove_all(dir);
    fs::create_directories(dir);
    {
        std::ofstream in(dir + "/in");
        // The input has to outlast the match, because a closed input ends it with status 2. With
        // both sides steered, each state line uses up two of these lines.
        for (int k = 1; k <= 8000; ++k) {
            char line[64];
            // Sine and cosine stay within [-1, 1] after rounding to two decimals, so the parser
            // accepts each line.
            std::snprintf(line, sizeof line, "%.2f %.2f %d %d %d\n", std::sin(0.05 * k), std::cos(0.031 * k),
                          k % 37 == 0, k % 53 == 0, k % 41 == 0);
            in << line;
        }
    }
    struct Case {
        const char* side;
        std::array<bool, 2> people;
    };
    const Case cases[] = {{"1", {true, false}}, {"2", {false, true}}, {"both", {true, true}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("--side ") + c.side);
        auto run = [&](const std::string& out) {
            std::string cmd = std::string(ELEVENS_HEADLESS_BIN) + " control --seed 4 --every 5 --side " + c.side +
                              " <" + dir + "/in >" + dir + "/" + out + " 2>/dev/null";
            EXPECT_EQ(WEXITSTATUS(std::system(cmd.c_str())), 0);
            std::ifstream f(dir + "/" + out);
            std::vector<std::string> lines;
            for (std::string line; std::getline(f, line);) lines.push_back(line);
            return lines;
        };
        std::vector<std::string> a = run("a"), b = run("b");
        ASSERT_FALSE(a.empty());
        ASSERT_FALSE(b.empty());
        EXPECT_EQ(withoutWallTime(a.back()), withoutWallTime(b.back()));
        EXPECT_EQ(a.size(), b.size());
        std::array<bool, 2> steered{};
        // Stops before the last line, which is the summary and not a state line.
        for (std::size_t i = 0; i + 1 < a.size(); ++i)
            for (int t = 0; t < 2; ++t) {
                float n = t == 0 ? field(a[i], "steered") : second(a[i], "steered");
                if (!c.people[static_cast<std::size_t>(t)]) {
                    ASSERT_EQ(n, -1) << a[i].substr(0, 300);
                }
                // A person's side need not be steered on each line, only at least once, while the
                // other side must show -1 throughout.
                steered[static_cast<std::size_t>(t)] = steered[static_cast<std::size_t>(t)] || n >= 0;
            }
        for (int t = 0; t < 2; ++t) EXPECT_EQ(steered[static_cast<std::size_t>(t)], c.people[static_cast<std::size_t>(t)]);
    }
    fs::remove_all(dir);
}

TEST(Control, AClosedInputOrABadLineEndsTheMatchWithStatus2) {
    struct Case {
        std::array<bool, 2> people;
        std::vector<const char*> answers;  // the input, then it closes
        const char* err;
    };
    // Declared before the cases, which keep a pointer into it.
    const std::string tooLong(300, '0');
    const Case cases[] = {
        {{true, false}, {}, "control: the input closed before line 1\n"},
        {{true, false}, {"0 0 0 0 0", "1 0 1 0 0"}, "control: the input closed before line 3\n"},
        {{true, false}, {"0 0 0 0 0", "0 0 0 0"},
         "control: input line 2 (team 1): needs 5 values (stick x, stick y, pass, shot, tackle), got 4\n"},
        {{true, true}, {"0 0 0 0 0", "0 3 0 0 0"}, "control: input line 2 (team 2): stick y 3 is outside [-1, 1]\n"},
        {{false, true}, {"0 0 0 0 0", "0 0 0 yes 0"}, "control: input line 2 (team 2): shot \"yes\" is not a number\n"},
        {{true, false}, {tooLong.c_str()}, "control: input line 1: longer than 255 characters\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.err);
        ControlOptions o;
        o.match.people = c.people;
        std::size_t next = 0;
        Played p = play(o, [&](const std::vector<std::string>&) -> std::optional<std::string> {
            if (next == c.answers.size()) return std::nullopt;
            return std::string(c.answers[next++]);
        });
        EXPECT_EQ(p.status, 2);
        EXPECT_EQ(p.err, c.err);
        // State lines come before the first read, so even an input closed at once leaves a last
        // line to look at.
        ASSERT_FALSE(p.lines.empty());
        EXPECT_EQ(p.lines.back().find("fulltime"), std::string::npos) << "no summary after a refused input";
    }
}

// The binary itself: its options, and the exchange over real pipes ending in the summary.
TEST(ControlCommand, RefusesBadOptionsAndInputWithStatus2AndPlaysToTheSummary) {
    namespace fs = std::filesystem;
    std::string dir = testing::TempDir() + "/control-" + std::to_string(::getpid());
    fs::remove_all(dir);
    fs::create_directories(dir);
    struct Case {
        std::string command;
        int status;
        const char* err;     // in stderr
        const char* last;    // in the last line of stdout
    };
    std::string bin = ELEVENS_HEADLESS_BIN;
    // The last step shows how far the match got: with --every 7, the first answer is read after
    // step 7 and the bad second one after step 14. The yes case feeds endless lines, so only full
    // time can end it.
    const Case cases[] = {
        {bin + " control --side 3 </dev/null", 2, "control: --side needs 1, 2 or both\nusage: elevens-headless control", ""},
        {bin + " control --every 0 </dev/null", 2, "control: --every needs a count of at least 1", ""},
        {bin + " control --seed x </dev/null", 2, "control: --seed needs a number", ""},
        {bin + " control --what </dev/null", 2, "control: unknown option \"--what\"", ""},
        {bin + " control </dev/null", 2, "control: the input closed before line 1\n", "\"step\":3,"},
        {"printf '0 0 0 0 0\\n1 1\\n' | " + bin + " control --side 2 --every 7", 2,
         "control: input line 2 (team 2): needs 5 values", "\"step\":14,"},
        {"yes '0.3 1 0 0 0' | " + bin + " control --every 10 --home 7 --difficulty hard", 0, "", "\"fulltime\":true"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        std::string out = dir + "/out", err = dir + "/err";
        // The redirections are added at the end, so in a pipeline they apply to the last command,
        // the binary, whose status is also the one the shell returns.
        int status = std::system((c.command + " >" + out + " 2>" + err).c_str());
        EXPECT_EQ(WEXITSTATUS(status), c.status);
        std::ifstream e(err), o(out);
        std::string errText((std::istreambuf_iterator<char>(e)), {}), line, last;
        while (std::getline(o, line)) last = line;
        EXPECT_NE(errText.find(c.err), std::string::npos) << errText;
        EXPECT_NE(last.find(c.last), std::string::npos) << last.substr(0, 200);
    }
    fs::remove_all(dir);
}

}  // namespace
