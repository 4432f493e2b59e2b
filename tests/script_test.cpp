#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "app/options.h"
#include "engine/platform/headless/script.h"

TEST(Script, ParsesEveryEventAndSortsByFrame) {
    auto r = eng::parseScript(
        "# kick-off\n"
        "30 key down escape\n"
        "10 tap 640 360   # press the shirt\n"
        "20 axis Horizontal -0.5\n"
        "21 button Fire2 down\n"
        "40 pause\n50 resume\n60 quit\n",
        "s.txt");
    auto* ev = std::get_if<std::vector<eng::ScriptEvent>>(&r);
    ASSERT_NE(ev, nullptr);
    ASSERT_EQ(ev->size(), 8u) << "a tap is a down and, a frame later, an up";
    EXPECT_EQ((*ev)[0].frame, 10);
    EXPECT_EQ((*ev)[0].kind, eng::ScriptEvent::Kind::Down);
    EXPECT_EQ((*ev)[1].frame, 11);
    EXPECT_EQ((*ev)[1].kind, eng::ScriptEvent::Kind::Up);
    EXPECT_EQ((*ev)[2].axis, eng::Axis::Horizontal);
    EXPECT_FLOAT_EQ((*ev)[2].value, -0.5f);
    EXPECT_EQ((*ev)[4].key, eng::Key::Escape);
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
        {"5 tap x 1\n", 1, "numbers"},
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
    const std::vector<std::vector<std::string>> bad = {
        {"--frobnicate"}, {"--frames"}, {"--frames", "-1"}, {"--frames", "12x"}, {"--size", "800"},
        {"--size", "10x10"}, {"--seed", "abc"}, {"--screenshot", "12"}, {"--screenshot", "x:y.png"},
        {"nosuchcommand"},
    };
    for (auto& args : bad) EXPECT_FALSE(app::parse(args, true).options) << args[0];
    auto ok = app::parse({"--frames", "600", "--seed", "9", "--size", "800x1280", "--screenshot", "30:/tmp/a.png"}, true);
    ASSERT_TRUE(ok.options);
    EXPECT_EQ(ok.options->frames, 600);
    EXPECT_EQ(ok.options->height, 1280);
    EXPECT_EQ(ok.options->screenshots.at(0).frame, 30);
}

TEST(HeadlessApp, RunsFramesAndExitsTwoOnABadScript) {
    std::string bin = ELEVENS_HEADLESS_BIN;
    std::string dir = testing::TempDir();
    EXPECT_EQ(std::system((bin + " --frames 600 --data-dir " + dir + "/e2e >/dev/null 2>&1").c_str()), 0);
    std::string script = dir + "/bad-script.txt";
    std::ofstream(script) << "10 tap 1 2\n11 jump\n";
    int rc = std::system((bin + " --data-dir " + dir + "/e2e --script " + script + " 2>" + dir + "/err.txt").c_str());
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
        player.play(frame, in);
        EXPECT_FLOAT_EQ(in.axis(eng::Axis::Horizontal), frame >= 2 ? 0.5f : 0.f) << frame;
        EXPECT_EQ(in.button(eng::Button::Fire2), frame >= 2 && frame < 5) << frame;
    }
}
