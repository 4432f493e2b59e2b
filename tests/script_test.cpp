/*
 * Checks how scripted input is read, played back and recorded, and how the command line is judged.
 * Text goes through parseScript, which gives either events sorted by frame or an error with its
 * line and reason. A ScriptPlayer applies such events to an Input frame by frame, and a
 * ScriptRecorder turns an Input's changes back into text that parses again. Within a frame
 * beginFrame comes first, then events and hold on playback, or the device changes and sample on
 * recording. The option tests call app::parse directly, while one test runs the headless program
 * through the shell and reads its exit codes.
 */
#include <gtest/gtest.h>
#include <unistd.h>
#include <sys/stat.h>
#include <filesystem>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "app/options.h"
#include "engine/core/app.h"
#include "game/match/difficulty.h"
#include "engine/platform/headless/script.h"
#include "engine/platform/headless/script_recorder.h"

TEST(Script, ParsesEveryEventAndSortsByFrame) {
    // The key line comes first but belongs to frame 30, so it ends up at index 4, after the tap's
    // two events, the axis and the button. Ten event lines make 11 events because of the tap.
    auto r = eng::parseScript(
        "# kick-off\n"
        "30 key down escape\n"
        "10 tap 640 360   # press the shirt\n"
        "20 axis Horizontal -0.5\n"
        "21 button Fire2 down\n"
        "40 pause\n50 resume\n60 quit\n"
        "70 down 5 6 3\n71 move 7 8\n72 device touch\n",
        "s.txt");
    auto* ev = std::get_if<std::vector<eng::ScriptEvent>>(&r);
    ASSERT_NE(ev, nullptr);
    ASSERT_EQ(ev->size(), 11u) << "a tap is a down and, a frame later, an up";
    EXPECT_EQ((*ev)[0].frame, 10);
    EXPECT_EQ((*ev)[0].kind, eng::ScriptEvent::Kind::Down);
    EXPECT_EQ((*ev)[1].frame, 11);
    EXPECT_EQ((*ev)[1].kind, eng::ScriptEvent::Kind::Up);
    EXPECT_EQ((*ev)[2].axis, eng::Axis::Horizontal);
    EXPECT_FLOAT_EQ((*ev)[2].value, -0.5f);
    EXPECT_EQ((*ev)[4].key, eng::Key::Escape);
    EXPECT_EQ((*ev)[8].pointer, 3) << "a finger";
    EXPECT_EQ((*ev)[9].kind, eng::ScriptEvent::Kind::Move);
    EXPECT_EQ((*ev)[9].pointer, 0) << "the mouse";
    EXPECT_EQ((*ev)[10].device, eng::Device::Touch);
}

TEST(Script, MalformedLinesNameTheFileTheLineAndTheReason) {
    struct Case {
        const char* text;
        int line;
        const char* reason;
    };
    const Case cases[] = {
        {"ten tap 1 2\n", 1, "frame number"},
        {"# ok\n5 tap 1\n", 2, "needs X Y"},
        {"5 key down hyperspace\n", 1, "unknown key"},
        {"5 axis Sideways 0.5\n", 1, "unknown axis"},
        {"5 axis Vertical 3\n", 1, "[-1, 1]"},
        {"5 button Fire9 down\n", 1, "unknown button"},
        {"5 button Fire1 sideways\n", 1, "down|up"},
        {"5 dance\n", 1, "unknown event"},
        {"5 quit now\n", 1, "no arguments"},
        {"-3 quit\n", 1, "frame number"},
        {"9223372036854775807 tap 1 1\n", 1, "frame number"},
        {"5 tap x 1\n", 1, "numbers"},
        {"5 down 1 2 0\n", 1, "finger number"},
        {"5 device joystick\n", 1, "keyboard|pad"},
    };
    for (const Case& c : cases) {
        auto r = eng::parseScript(c.text, "bad.txt");
        auto* err = std::get_if<eng::ScriptError>(&r);
        ASSERT_NE(err, nullptr) << c.text;
        EXPECT_EQ(err->line, c.line) << c.text;
        EXPECT_NE(err->message().find("bad.txt:"), std::string::npos);
        EXPECT_NE(err->reason.find(c.reason), std::string::npos) << c.text << " -> " << err->reason;
    }
}

TEST(CommandLine, BadFlagsAreRefused) {
    // Some rows are refused for a pair of flags rather than for one: a screenshot at frame 20 of a
    // 20-frame run comes too late, since frames count from 0 and 19, accepted further down, is the
    // last. A width of 16385 is one past the largest size.
    const std::vector<std::vector<std::string>> bad = {
        {"--frobnicate"}, {"--frames"}, {"--frames", "-1"}, {"--frames", "12x"}, {"--size", "800"},
        {"--size", "10x10"}, {"--seed", "abc"}, {"--screenshot", "12"}, {"--screenshot", "x:y.png"},
        {"nosuchcommand"}, {"--lang", "xx"}, {"--lang", "e"}, {"--screenshot", "-3:a.png"},
        {"--frames", "20", "--screenshot", "20:a.png"}, {"--screenshot", "5:a.png", "--headless"},
        {"--watch", "--record", "a.txt"}, {"--watch", "--scene", "Menu"}, {"--size", "16385x720"},
        {"--size", "720x99999999999"},
    };
    for (auto& args : bad) EXPECT_FALSE(app::parse(args, true).options) << args[0];
    auto ok = app::parse({"--frames", "600", "--seed", "9", "--size", "800x1280", "--screenshot", "30:/tmp/a.png"}, true);
    ASSERT_TRUE(ok.options);
    EXPECT_EQ(ok.options->frames, 600);
    EXPECT_EQ(ok.options->height, 1280);
    EXPECT_EQ(ok.options->screenshots.at(0).frame, 30);
    EXPECT_TRUE(app::parse({"--size", "16384x16384"}, true).options) << "the largest size";
    // The second argument of parse says whether the program has a window, so the same kind of
    // screenshot flag is accepted with true and refused with false.
    EXPECT_FALSE(app::parse({"--screenshot", "5:a.png"}, false).options) << "the headless build has no window";
    auto lang = app::parse({"--lang", "xx"}, true);
    EXPECT_NE(lang.error.find("en, fr, es, de, it, pt"), std::string::npos) << lang.error;
    EXPECT_TRUE(app::parse({"--lang", "pt", "--frames", "20", "--screenshot", "19:a.png"}, true).options);
    auto watch = app::parse({"--watch", "--scene", "stadium1", "--seed", "4"}, false);
    ASSERT_TRUE(watch.options) << watch.error;
    EXPECT_TRUE(watch.options->watch);
    auto person = app::parse({"--watch", "--script", "a.txt", "--difficulty", "hard"}, true);
    ASSERT_TRUE(person.options) << "a watched match's person, as sim's --human-script: " << person.error;
    EXPECT_EQ(person.options->difficulty, difficultyHard);
}

TEST(CommandLine, EveryFileOptionInTheDataFolderIsNamed) {
    struct Case {
        std::vector<std::string> args;
        const char* says;  // empty: nothing in the data folder
    };
    // Paths are judged after resolving the dots and by whole folder names: /d/x/../prefs.sqlite is
    // inside /d, while /d/../e/r.txt leads out and /dd merely begins with the same letters. The
    // second row puts the offending screenshot last, so a check of the first one alone would miss
    // it.
    const Case cases[] = {
        {{"--screenshot", "5:/d/prefs.sqlite"}, "--screenshot /d/prefs.sqlite"},
        {{"--screenshot", "5:/e/a.png", "--screenshot", "9:/d/b.png"}, "--screenshot /d/b.png"},
        {{"--write-sounds", "/d"}, "--write-sounds /d is in the data folder /d"},
        {{"--record", "/d/x/../prefs.sqlite"}, "--record"},
        {{"--script", "/d/s.txt"}, "--script"},
        {{"--record", "/d/../e/r.txt", "--script", "/dd/s.txt", "--screenshot", "1:/e/a.png"}, ""},
    };
    for (const Case& c : cases) {
        auto parsed = app::parse(c.args, true);
        ASSERT_TRUE(parsed.options) << parsed.error;
        const std::string why = app::inDataDir(*parsed.options, "/d");
        // Searching for an empty text succeeds in any string, so the rows that expect no complaint
        // need this exact comparison.
        if (*c.says == 0)
            EXPECT_EQ(why, "") << c.args[1];
        else
            EXPECT_NE(why.find(c.says), std::string::npos) << c.args[1] << " -> " << why;
    }
}

TEST(Script, ABinaryScriptIsQuotedEscapedAndAByteOrderMarkSkipped) {
    // The literal is split because a hex escape takes in as many hex digits as follow, and the 1
    // and 0 of the frame number would become part of the last byte.
    auto bom = eng::parseScript("\xef\xbb\xbf" "10 quit\n", "bom.txt");
    ASSERT_TRUE(std::holds_alternative<std::vector<eng::ScriptEvent>>(bom));
    EXPECT_EQ(std::get<std::vector<eng::ScriptEvent>>(bom).at(0).frame, 10);
    const char raw[] = "\x7f" "ELF\x02\x01\x00\x1b[2J\xff 10 quit\n";
    // Passing the length keeps the NUL inside the bytes; built from a bare pointer the string
    // would end there. The - 1 leaves out the literal's own terminator.
    const std::string binary(raw, sizeof raw - 1);
    auto r = eng::parseScript(binary, "a.out");
    auto* err = std::get_if<eng::ScriptError>(&r);
    ASSERT_NE(err, nullptr);
    for (unsigned char c : err->message()) EXPECT_TRUE(c >= 0x20 && c < 0x7f) << "byte " << int(c) << " echoed raw";
    EXPECT_NE(err->reason.find("\\x7fELF\\x02\\x01\\x00\\x1b[2J\\xff"), std::string::npos) << err->reason;
    auto folder = eng::loadScriptFile(testing::TempDir());
    ASSERT_TRUE(std::holds_alternative<eng::ScriptError>(folder));
    EXPECT_NE(std::get<eng::ScriptError>(folder).reason.find("folder"), std::string::npos);
}

// What is no script file is refused at once, read no further: a device that never ends, a
// pipe nobody writes to, a file past the size a script can have.
TEST(Script, ADevicePipeOrHugeFileIsRefusedWithoutReadingIt) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::path(testing::TempDir()) / ("script-files-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const std::string fifo = (dir / "pipe.txt").string(), huge = (dir / "huge.txt").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::ofstream(huge) << "10 quit\n";
    // 64u << 20 is 67108864 bytes, so this is one byte past the limit. The file still starts with
    // a valid line, so its refusal has to come from the size.
    fs::resize_file(huge, (64u << 20) + 1);  // sparse: nothing is written
    struct Case {
        std::string path, reason;
    };
    for (const Case& c : {Case{"/dev/zero", "not a regular file"}, Case{fifo, "not a regular file"},
                          Case{huge, "larger than 64 MB"}}) {
        auto r = eng::loadScriptFile(c.path);
        auto* err = std::get_if<eng::ScriptError>(&r);
        ASSERT_NE(err, nullptr) << c.path;
        EXPECT_NE(err->reason.find(c.reason), std::string::npos) << c.path << ": " << err->reason;
    }
    fs::remove_all(dir);
}

TEST(HeadlessApp, RunsFramesAndExitsTwoOnABadScript) {
    std::string bin = ELEVENS_HEADLESS_BIN;
    std::string dir = testing::TempDir();
    EXPECT_EQ(std::system((bin + " --frames 600 --data-dir " + dir + "/e2e >/dev/null 2>&1").c_str()), 0);
    std::string script = dir + "/bad-script.txt";
    std::ofstream(script) << "10 tap 1 2\n11 jump\n";
    int rc = std::system((bin + " --data-dir " + dir + "/e2e --script " + script + " 2>" + dir + "/err.txt").c_str());
    // std::system returns a wait status, from which WEXITSTATUS takes the exit code. A bad script
    // and an unknown flag both have to end in 2.
    EXPECT_EQ(WEXITSTATUS(rc), 2);
    std::ifstream err(dir + "/err.txt");
    std::string line;
    std::getline(err, line);
    EXPECT_NE(line.find("bad-script.txt:2:"), std::string::npos) << line;
    rc = std::system((bin + " --no-such-flag 2>/dev/null").c_str());
    EXPECT_EQ(WEXITSTATUS(rc), 2);
    rc = std::system((bin + " --help >" + dir + "/help.txt").c_str());
    EXPECT_EQ(WEXITSTATUS(rc), 0);
    std::ifstream help(dir + "/help.txt");
    std::getline(help, line);
    EXPECT_EQ(line.rfind("usage: ", 0), 0u) << line;
}

TEST(Script, AxesAndButtonsHoldUntilTheScriptChangesThem) {
    auto parsed = eng::parseScript("2 axis Horizontal 0.5\n2 button Fire2 down\n5 button Fire2 up\n", "s.txt");
    eng::ScriptPlayer player(std::get<std::vector<eng::ScriptEvent>>(parsed));
    eng::Input in;
    for (long long frame = 0; frame < 8; ++frame) {
        in.beginFrame();
        // A back end that re-reads its devices every frame clears what the script set.
        in.setAxis(eng::Axis::Horizontal, 0);
        in.buttonEvent(eng::Button::Fire2, false);
        player.events(frame, in);
        // events acts on the frames its lines name; hold then sets the axis and button again. On
        // frame 3 no line is due, so without hold the zeroes written above would stand and the
        // axis would read 0 instead of 0.5.
        player.hold(in);
        EXPECT_FLOAT_EQ(in.axis(eng::Axis::Horizontal), frame >= 2 ? 0.5f : 0.f) << frame;
        EXPECT_EQ(in.button(eng::Button::Fire2), frame >= 2 && frame < 5) << frame;
    }
}

TEST(Script, ARecordingPlaysBackToTheSameInputFrameByFrame) {
    using eng::Key;
    // What the devices did in each frame, as a back end reports it.
    const std::vector<std::function<void(eng::Input&)>> frames = {
        [](eng::Input& in) { in.pointerMove(0, 10, 20); },
        [](eng::Input& in) { in.keyEvent(Key::Up, true); in.setAxis(eng::Axis::Vertical, -1); },
        [](eng::Input& in) {  // a tap within one frame, and a click within one frame
            // Down and up in the same frame leave the key as it was when the frame began, so the
            // recording has to note the press itself and not just compare states between frames.
            in.keyEvent(Key::Space, true);
            in.keyEvent(Key::Space, false);
            in.pointerEvent(0, 30, 40, true);
            in.pointerEvent(0, 31, 41, false);
        },
        [](eng::Input& in) { in.keyEvent(Key::Up, false); in.keyEvent(Key::Up, true); },  // pressed again
        [](eng::Input& in) {
            in.pointerEvent(2, 300, 400, true);
            in.buttonEvent(eng::Button::Fire2, true);
            in.lastDevice = eng::Device::Pad;
        },
        [](eng::Input& in) { in.pointerMove(2, 310, 390); in.setAxis(eng::Axis::Horizontal, 0.123456789f); },
        [](eng::Input& in) { in.pointerEvent(2, 310, 390, false); in.pointerEvent(2, 311, 391, true); },
        [](eng::Input& in) { in.pointerEvent(2, 311, 391, false); in.buttonEvent(eng::Button::Fire2, false); },
        [](eng::Input&) {},
    };
    auto snapshot = [](const eng::Input& in) {
        std::ostringstream s;
        for (int k = 1; k < static_cast<int>(Key::Count); ++k)
            s << in.key(Key(k)) << in.keyHeld(Key(k)) << in.keyDown(Key(k)) << in.keyInStep(Key(k));
        for (int a = 0; a < static_cast<int>(eng::Axis::Count); ++a) s << ' ' << in.axis(eng::Axis(a));
        for (int b = 0; b < static_cast<int>(eng::Button::Count); ++b) s << in.button(eng::Button(b));
        for (const eng::Pointer& p : in.pointers())
            s << " [" << p.id << ' ' << p.x << ' ' << p.y << p.down << p.pressed << p.released << ']';
        s << " device " << static_cast<int>(in.lastDevice);
        return s.str();
    };
    std::ostringstream text;
    eng::ScriptRecorder recorder(text);
    eng::Input live;
    std::vector<std::string> seen;
    for (std::size_t f = 0; f < frames.size(); ++f) {
        live.beginFrame();
        frames[f](live);
        // Sampling comes after the frame's changes and before stepsRan, and the snapshot is taken
        // at the same point, so the script and the expected state describe one moment.
        recorder.sample(static_cast<long long>(f), live);
        seen.push_back(snapshot(live));
        // Steps are reported on odd frames alone, so input is also checked across a frame in which
        // none ran. The replay calls stepsRan on the same frames, because keyInStep is part of the
        // comparison.
        if (f % 2) live.stepsRan();
    }
    auto parsed = eng::parseScript(text.str(), "rec.txt");
    ASSERT_TRUE(std::holds_alternative<std::vector<eng::ScriptEvent>>(parsed)) << text.str();
    eng::ScriptPlayer player(std::get<std::vector<eng::ScriptEvent>>(parsed));
    eng::Input replay;
    for (std::size_t f = 0; f < frames.size(); ++f) {
        replay.beginFrame();
        player.events(static_cast<long long>(f), replay);
        player.hold(replay);
        EXPECT_EQ(snapshot(replay), seen[f]) << "frame " << f << "\n" << text.str();
        if (f % 2) replay.stepsRan();
    }
}

TEST(Script, ARecordingWritesTheBackgroundAsAPauseAndNotTheGamesOwnPauses) {
    std::ostringstream text;
    eng::ScriptRecorder recorder(text);
    eng::Input in;
    const int owner = 0;
    // The position in this list is the frame number sampled below: hold at 1, release at 2, pause
    // at 3, resume at 4. The last call also leaves the app unpaused for tests that follow.
    const std::vector<std::function<void()>> frames = {
        [] {},
        [&] { eng::App::setHeld(&owner, true); },  // the pause menu: the keys that opened it bring it back
        [&] { eng::App::setHeld(&owner, false); },
        [] { eng::App::setPaused(true); },
        [] { eng::App::setPaused(false); },
    };
    for (std::size_t f = 0; f < frames.size(); ++f) {
        frames[f]();
        recorder.sample(static_cast<long long>(f), in);
    }
    const std::string s = text.str();
    EXPECT_EQ(s.find("1 pause"), std::string::npos) << s;
    EXPECT_EQ(s.find("2 resume"), std::string::npos) << s;
    EXPECT_NE(s.find("3 pause\n"), std::string::npos) << s;
    EXPECT_NE(s.find("4 resume\n"), std::string::npos) << s;
}
