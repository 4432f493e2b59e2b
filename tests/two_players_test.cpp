// Two people on one device: the opponent choice seats them, each steers his own side with
// his own keys or pad, the first such match tells both their controls, and full time
// credits nobody.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "content/images/kits.h"
#include "engine/core/app.h"
#include "engine/core/prefs.h"
#include "engine/core/random.h"
#include "engine/gui/message_box.h"
#include "engine/input/input.h"
#include "engine/physics/ball_body.h"
#include "engine/platform/headless/headless_backend.h"
#include "engine/platform/headless/script.h"
#include "engine/render/components.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "engine/services/game_services.h"
#include "engine/services/later.h"
#include "frontend_fixture.h"
#include "game/laws/ball.h"
#include "game/league/saved_progress.h"
#include "game/league/screen_text.h"
#include "game/match/game_manager.h"
#include "game/match/match_start.h"
#include "game/match/overlay.h"
#include "game/match/scene_dressing.h"
#include "game/players/bplayer.h"
#include "game/screens/menu3d.h"
#include "game/screens/opponent_selection.h"
#include "game/screens/team_selection.h"
#include "game/ui/ads.h"
#include "test_support.h"

namespace {

using frontend_test::FrontEnd;

// The button the last GUI pass drew with this caption, if any.
std::optional<eng::gui::Rect> shownButton(std::string_view caption) {
    for (const eng::gui::ShownButton& b : eng::gui::shownButtons())
        if (b.caption == caption && b.live) return b.rect;
    return std::nullopt;
}

TEST_F(FrontEnd, TheOpponentChoiceSeatsTwoPeopleOnlyWhereASecondHasKeysOrAPad) {
    struct Case {
        const char* what;
        bool touchScreen;
        bool switchWasOn;  // left so by an earlier visit
        bool press;        // the player presses the switch
        int before, want;  // the people seated before and after the pick
    };
    const Case cases[] = {
        {"pressed", false, false, true, 1, 2},
        {"pressed again: off, after a match of two", false, true, true, 2, 1},
        {"left on from the last visit", false, true, false, 1, 2},
        {"a touch screen shows no switch and seats one", true, true, false, 2, 1},
        {"a watched run keeps the computer on both sides", false, false, false, 0, 0},
    };
    TeamSelection::buildTeamLists();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        eng::input().touchScreen = c.touchScreen;
        OpponentSelection::twoPlayers = c.switchWasOn;
        Menu3D::nplayer = c.before;
        open("SelectOppoTeam");
        const std::optional<eng::gui::Rect> box = shownButton("2 players");
        ASSERT_EQ(box.has_value(), !c.touchScreen);
        if (c.press) {
            player.tap(*box);
            act();
        }
        auto* screen = eng::activeScene().find("OpponentSelection")->get<OpponentSelection>();
        player.tap(screen->grid.buttonBox(1, screen->size, screen->scl));
        act();
        ASSERT_EQ(scene(), "Strategy");
        EXPECT_EQ(Menu3D::nplayer, c.want);
    }
    // The cup is one person's, whoever played the friendly before it.
    Menu3D::nplayer = 2;
    open("Menu");
    menu().Cup();
    EXPECT_EQ(Menu3D::nplayer, 1);
    eng::input().touchScreen = false;
    OpponentSelection::twoPlayers = false;
}

TEST(TwoPlayers, TheInstructionsNameBothSidesAndEveryControlOfBothInEachLanguage) {
    const std::vector<std::string> keys = {"W A S D", " X ", " C ", " V ", "J I K L", " U,", " O,", " P\n", " A,",
                                           " B,", " X\n", " Start"};
    for (int lang = English; lang <= Portuguese; ++lang) {
        SCOPED_TRACE(lang);
        const std::string s = twoPlayerInstructionsText(lang, "paris", "real");
        EXPECT_EQ(s.find('%'), std::string::npos);
        // Each side's name opens its own line, the first's with his ring's colour beside it.
        EXPECT_EQ(s.rfind("paris, ", 0), 0u);
        EXPECT_NE(s.find("\nreal, "), std::string::npos);
        for (const std::string& k : keys) EXPECT_NE(s.find(k), std::string::npos) << k;
        if (lang != English) {
            EXPECT_NE(s, twoPlayerInstructionsText(English, "paris", "real"));
        }
    }
}

TEST_F(FrontEnd, TheFirstMatchOfTwoTellsBothTheirControlsEvenPastTheFirstStart) {
    TeamSelection::buildTeamLists();
    TeamSelection::choose(0);
    TeamSelection::team2 = "real";
    GameManager::halftime = 0;
    write(kFirstStart, 1);
    auto boxIn = [&](int people) {
        Menu3D::nplayer = people;
        open("stadium1");
        const eng::gui::MessageBox& box = *GameManager::instance->popupBox;
        return box.isVisible() ? box.text() : std::string();
    };
    EXPECT_EQ(boxIn(1), "") << "one person past his first match";
    EXPECT_EQ(boxIn(2), twoPlayerInstructionsText(English, "paris", "real"));
    EXPECT_TRUE(GameManager::human1 && GameManager::human2);
    EXPECT_EQ(boxIn(2), "") << "told once";
    Menu3D::nplayer = 1;
}

TEST_F(FrontEnd, AMatchOfTwoCreditsNobodyAndPostsNothingToTheLeaderboard) {
    auto& services = eng::services::gameServices();
    services.signOut();
    bool signedIn = false;
    services.signIn([&](bool ok) { signedIn = ok; });
    for (int i = 0; i < 100 && !signedIn; ++i) eng::services::runDue(eng::services::now() + 0.1);
    ASSERT_TRUE(signedIn);
    Menu3D::playgame = true;
    TeamSelection::buildTeamLists();
    skipMatchInterruptions();

    struct Case {
        int people;
        int credits, total, best;  // best -1: no score on the leaderboard
    };
    // The same 3-1 win, first between two people, then for one.
    const Case cases[] = {{2, 5, 0, -1}, {1, 5 + 3, 3 + 10, 3 + 10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.people);
        prepareMatch(0, 1, c.people);
        open("stadium1");
        auto kickedOff = [] { return Ball::phase == GameManager::phasePlay; };
        auto endHalf = [] { GameManager::instance->zetimestart -= GameManager::halfLength + 1; };
        ASSERT_TRUE(until(kickedOff, 900));
        endHalf();
        ASSERT_TRUE(until([] { return GameManager::halftime == 1 && GameManager::instance->unstarted; }, 900));
        ASSERT_TRUE(until(kickedOff, 900));
        GameManager::team1Score = 3;
        GameManager::team2Score = 1;
        const int fulltimes = GameManager::fulltimes;
        endHalf();
        ASSERT_TRUE(until([&] { return GameManager::fulltimes != fulltimes; }, 900));
        EXPECT_EQ(read(kCredits), c.credits);
        EXPECT_EQ(read(kScoreTotal), c.total);
        EXPECT_EQ(services.playerBest() ? static_cast<int>(services.playerBest()->value) : -1, c.best);
    }
    Menu3D::playgame = false;
    Menu3D::nplayer = 1;
}

// A friendly of two people on the headless clock, just past the kick-off, with each side's
// number 6 the only man moving: the tests steer the two through scripted input.
class TwoPeopleMatch : public ::testing::Test {
protected:
    eng::HeadlessBackend backend;
    eng::App app{backend};
    bool adsWere = Ads::enabled;

    void start() {
        eng::prefs().openInMemory();
        skipMatchInterruptions();
        eng::rng().seed(5);
        prepareMatch(0, 1, 2);
        GameManager::difficulty = difficultyEasy;
        GameManager::configuration = GameManager::oppoconfiguration = 1;
        eng::loadScene("stadium1");
        eng::applyPendingLoad();
        for (int i = 0; i < 900 && !(Ball::phase == GameManager::phasePlay && p(0, 1).phase == BPlayer::phasePlay); ++i)
            app.frame();
        ASSERT_EQ(Ball::phase, GameManager::phasePlay);
        ASSERT_TRUE(GameManager::human1 && GameManager::human2);
        // The ball still on the centre spot, the two men 8 m either side of it, each his
        // side's nearest, everybody else far off on the touchlines and frozen.
        gm().ball->setPosition({0, Ball::restHeight, 0});
        gm().ball->get<eng::BallBody>()->setVelocity({});
        for (int team : {0, 1})
            for (int n = 0; n <= 10; ++n) {
                BPlayer& q = p(team, n);
                q.paused = n != 6;
                q.action = 0;
                q.node->setPosition(n == 6 ? eng::Vec3{0, 0, team == 0 ? -8.f : 8.f}
                                           : eng::Vec3{team == 0 ? -32.f : 32.f, 0, -45 + 9.f * static_cast<float>(n)});
                const eng::Vec3 d = q.position() - gm().ball->position();
                q.bdist = eng::dot(d, d);
            }
        frames(60);
        ASSERT_TRUE(p(0, 6).hcontrolled && p(1, 6).hcontrolled);
        ASSERT_EQ(gm().mark1a->target, p(0, 6).node);
        ASSERT_EQ(gm().mark2a->target, p(1, 6).node);
    }
    void TearDown() override {
        const std::string language = eng::input().language;
        eng::input() = eng::Input{};
        eng::input().language = language;
        eng::unloadAll();
        GameManager::human1 = GameManager::human2 = false;
        GameManager::difficulty = difficultyNormal;
        Menu3D::nplayer = 1;
        Ads::enabled = adsWere;
    }
    static GameManager& gm() { return *GameManager::instance; }
    static BPlayer& p(int team, int n) {
        return *(team == 0 ? GameManager::team1Players : GameManager::team2Players)[static_cast<std::size_t>(n)];
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) app.frame();
    }
    // Plays the script for `length` frames, its frame numbers counted from now; `each`
    // runs after every frame.
    void play(const std::string& script, int length, const std::function<void()>& each) {
        auto parsed = eng::parseScript(script, "two.txt");
        ASSERT_TRUE(std::holds_alternative<std::vector<eng::ScriptEvent>>(parsed));
        const auto& events = std::get<std::vector<eng::ScriptEvent>>(parsed);
        std::size_t next = 0;
        for (int f = 0; f < length; ++f) {
            for (; next < events.size() && events[next].frame <= f; ++next) backend.play(events[next], eng::input());
            app.frame();
            each();
        }
    }
};

TEST_F(TwoPeopleMatch, EachPersonsKeysOrPadSteerHisOwnSideAndOnlyHis) {
    struct Run {
        float x, z;  // the way a man runs on the pitch; (0, 0) he stands
        bool checked = true;
    };
    struct Case {
        const char* what;
        const char* script;
        Run team1, team2;
    };
    // Up the screen is +x, to the left +z (the camera watches from the -x touchline).
    const Case cases[] = {
        {"both run", "0 key down up\n0 key down j\n", {1, 0}, {0, 1}},
        {"the first alone", "0 key down down\n", {-1, 0}, {0, 0}},
        {"the second alone", "0 key down l\n", {0, 0}, {0, -1}},
        {"the second pad", "0 axis VerticalB -1\n", {0, 0}, {1, 0}},
        // His pass, shot and tackle too; where his own tackle takes him is not the point.
        {"the second with every key of his",
         "0 key down i\n0 key down j\n5 key down u\n6 key up u\n10 key down o\n11 key up o\n"
         "15 key down k\n20 key down p\n",
         {0, 0}, {0, 0, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        start();
        if (HasFatalFailure()) return;
        const eng::Vec3 from[2] = {p(0, 6).position(), p(1, 6).position()};
        const bool firstIdle = c.team1.x == 0 && c.team1.z == 0;
        // Frames in which the first person's control values were not at rest.
        int firstStirred = 0;
        play(c.script, 40, [&] {
            firstStirred += GameManager::jspeed != 0 || GameManager::shoot || GameManager::pass || GameManager::tacling;
        });
        if (firstIdle) {
            EXPECT_EQ(firstStirred, 0) << "the second person's input reached the first's values";
        }
        for (int team : {0, 1}) {
            const Run& want = team == 0 ? c.team1 : c.team2;
            if (!want.checked) continue;
            const eng::Vec3 to = p(team, 6).position();
            const float dx = to.x - from[team].x, dz = to.z - from[team].z, len = std::hypot(dx, dz);
            if (want.x == 0 && want.z == 0) {
                EXPECT_LT(len, 0.01f) << "team " << team + 1 << "'s man moved (" << dx << ", " << dz << ")";
            } else {
                EXPECT_GT(len, 2) << "team " << team + 1;
                EXPECT_GT((dx * want.x + dz * want.z) / len, 0.95f)
                    << "team " << team + 1 << "'s man ran (" << dx << ", " << dz << ")";
            }
        }
        TearDown();
    }
}

TEST_F(TwoPeopleMatch, EachPersonHasRingsOfHisOwnColourAndTheSecondsStandsApartFromEveryKit) {
    start();
    if (HasFatalFailure()) return;
    auto colour = [](MarkScript* m) {
        const float* c = m->node->get<eng::MeshRenderer>()->material(0).color;
        return eng::Vec3{c[0], c[1], c[2]};
    };
    MarkScript* const rings[] = {gm().mark1a, gm().mark1c, gm().mark2a, gm().mark2c};
    for (int i = 0; i < 4; ++i)
        for (int j = i + 1; j < 4; ++j) EXPECT_GT(eng::distance(colour(rings[i]), colour(rings[j])), 0.5f) << i << " " << j;
    // The first's keeps the yellow the instructions of one person name.
    const eng::Vec3 second = colour(gm().mark2a);
    for (const content::KitStyle& k : content::kitStyles())
        for (content::img::Rgba c : {content::shirtColour(k), k.second})
            EXPECT_GT(eng::distance(second, {c.r, c.g, c.b}), 0.45f) << k.team;
    // Both steered men stand on their rings.
    frames(2);
    for (int team : {0, 1}) {
        const eng::Vec3 ring = (team == 0 ? gm().mark1a : gm().mark2a)->node->position(), man = p(team, 6).position();
        EXPECT_LT(std::hypot(ring.x - man.x, ring.z - man.z), 0.01f) << team;
    }
}

// The headless game from the team choice: the switch pressed on the opponent choice, both
// people's keys held in turn through the match, full time and back to the menu.
TEST(TwoPlayersScript, AScriptedMatchOfTwoFromTheMenusToFullTimeLeavesTheCreditsAsTheyWere) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("elevens-two-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::ostringstream script;
    script << "10 tap 60 128\n"    // paris
           << "70 tap 271 394\n"   // friendly
           << "85 tap 1152 42\n"   // 2 players
           << "100 tap 222 128\n"  // real
           << "130 tap 275 488\n150 tap 275 639\n180 tap 316 580\n"
           << "250 key down return\n252 key up return\n";  // both sets of controls read
    for (int f = 300; f < 26000; f += 40) script << f << " tap 1042 112\n";  // the advertisement's close
    // Each person runs his own way, shoots and tackles, in turns and together.
    for (int f = 1200; f < 24000; f += 1200)
        script << f << " key down up\n" << f + 300 << " key down j\n" << f + 400 << " key down o\n"
               << f + 402 << " key up o\n" << f + 600 << " key up up\n" << f + 700 << " key down space\n"
               << f + 702 << " key up space\n" << f + 900 << " key up j\n" << f + 1000 << " key down p\n"
               << f + 1002 << " key up p\n";
    script << "27000 quit\n";
    const fs::path file = dir.string() + "-script.txt";
    std::ofstream(file) << script.str();
    const std::string log = test_support::shell("env LC_ALL=C " + std::string(ELEVENS_HEADLESS_BIN) +
                                                " --seed 4 --size 1280x720 --lang en --data-dir '" + dir.string() +
                                                "' --script '" + file.string() + "' --frames 30000 2>&1; echo status $?");
    fs::remove(file);
    EXPECT_NE(log.find("status 0"), std::string::npos) << log;
    EXPECT_EQ(test_support::occurrences(log, "scene stadium1"), 2u);
    EXPECT_NE(log.find("scene FullTime"), std::string::npos) << log;
    // Absent keys read as their defaults, as the game reads them.
    auto pref = [&](const std::string& key, int absent = -99) {
        const std::string v = test_support::shell("sqlite3 '" + (dir / "prefs.sqlite").string() +
                                                  "' \"select ival from prefs where key='" + key + "'\"");
        return v.empty() ? absent : std::stoi(v);
    };
    EXPECT_EQ(pref("firsttwoplayers"), 1);
    EXPECT_GE(pref("friendlyresult1"), 0) << "full time came";
    EXPECT_EQ(pref("cred", 5), 5);
    EXPECT_EQ(pref("sc", 0), 0);
    fs::remove_all(dir);
}

}  // namespace
