// The match's pause end to end: what stops the match, what a paused frame leaves as it was,
// the way out that records nothing, the back key over the advertisement, and the goal's
// banner that must not outlive the match. In this process through the real screens, and
// the headless game's trace for a paused person's match.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "test_support.h"
#include "engine/anim/animator.h"
#include "engine/gui/message_box.h"
#include "engine/physics/ball_body.h"
#include "engine/services/ads.h"
#include "frontend_fixture.h"
#include "game/laws/ball.h"
#include "game/laws/cage_goal.h"
#include "game/league/saved_progress.h"
#include "game/league/screen_text.h"
#include "game/match/game_manager.h"
#include "game/players/bplayer.h"

namespace fs = std::filesystem;

namespace {

using test_support::shell;

using frontend_test::FrontEnd;
namespace gui = eng::gui;

// Everything of the match that moves or counts, as text: the ball, the 22 players and the
// officials (place, heading, action and its counters, animation), the clock, game time, the
// camera, and the next draws of the run's random generator.
std::string matchState() {
    std::ostringstream s;
    // Nine significant digits tell any two different floats apart, so equal texts mean equal
    // floats. A double such as the game time is compared only to those nine digits.
    s.precision(9);
    auto vec = [&](eng::Vec3 v) { s << v.x << ' ' << v.y << ' ' << v.z << ' '; };
    GameManager* gm = GameManager::instance;
    vec(gm->ball->position());
    vec(gm->ball->get<eng::BallBody>()->velocity());
    s << Ball::action << ' ' << Ball::phase << ' ' << Ball::holded << ' ' << Ball::butcountdown << ' ' << Ball::nfault
      << '\n';
    for (const auto* roster : {&GameManager::team1Players, &GameManager::team2Players, &GameManager::referees})
        for (const BPlayer* p : *roster) {
            // A roster may hold an empty place, which is passed over because everything below goes
            // through the pointer.
            if (!p) continue;
            vec(p->node->position());
            s << p->roty << ' ' << p->action << ' ' << p->naction << ' ' << p->nsame << ' ' << p->phase << ' '
              << p->animator->currentName() << ' ' << p->animator->normalizedTime() << '\n';
        }
    s << gm->zetime << ' ' << eng::time::now() << ' ' << GameManager::team1Score << ' ' << GameManager::team2Score << '\n';
    vec(eng::activeScene().findWithTag("stadiumCamera")->position());
    // The draws come from a copy, so taking a snapshot leaves the run's own generator where it
    // was. Drawing from eng::rng() itself would make two snapshots of a stopped match differ.
    eng::Random next = eng::rng();
    s << next.unit() << ' ' << next.unit();
    return s.str();
}

// Drives the real screens by taps and keys. The helpers look the director up again on each call
// because a scene load can replace it, so gm() and box() may be used only while a match is loaded.
class Pause : public FrontEnd {
protected:
    void SetUp() override {
        FrontEnd::SetUp();
        readyForAFriendly();
    }
    static GameManager& gm() { return *GameManager::instance; }
    static gui::MessageBox& box() { return *gm().pauseBox; }
    static bool paused() { return eng::clock().paused(); }
    // Waits at most 1200 frames, 20 seconds at 60 a second. The director is tested for null first,
    // as the condition may be asked before one exists.
    bool kickedOff() {
        return until([] { return GameManager::instance && !GameManager::instance->unstarted; }, 60 * 20);
    }
    // Through the screens: the team choice, the menu's friendly or cup, the opponent, the
    // formation and the pre-match screen, into the match.
    void playFromTheTeamChoice(bool cup) {
        // An ASSERT in here leaves only this helper, not the test that called it. Each scene check
        // therefore names the screen where the path broke, and the caller's next check has to stop
        // the test.
        open("SelectPlayerTeam");
        player.tap(60, 128);  // the first shirt
        act();
        ASSERT_EQ(scene(), "Menu");
        frames(40);
        player.tap(Menu3D::instance->canvas->screenRect(Menu3D::instance->texts[cup ? 1 : 0]));
        act();
        // Only a friendly passes through the opponent's screen; the cup path goes from the menu
        // straight to the formation.
        if (!cup) {
            ASSERT_EQ(scene(), "SelectOppoTeam");
            frames(20);
            player.tap(222, 128);  // the second shirt
            act();
        }
        ASSERT_EQ(scene(), "Strategy");
        frames(20);
        // The same scaled layout as the formation screen, worked out for 1280 by 720: x0 = (1280 -
        // 1242) / 2 = 19 and y0 = (720 - 810) / 2 = -45. The tap then lands at x = 19 + 256.5 =
        // 275.5 and y = -45 + 306 + 378 = 639. A change to that screen's layout has to be followed
        // here.
        const float scl = 0.9f, x0 = (1280 - 1380 * scl) / 2, y0 = (720 - 900 * scl) / 2;
        player.tap(x0 + 285 * scl, y0 + 340 * scl + 5 * 84 * scl);
        act();
        ASSERT_EQ(scene(), "Opponent");
        frames(20);
        player.tap(1280 * 0.25f, 580);
        act();
        ASSERT_EQ(scene(), "stadium1");
    }
    std::string storeDump() {
        // The sqlite3 tool reads the file from another process, so pending writes must be
        // committed first. Ordering by key lets two dumps be compared as plain text.
        eng::prefs().commit();
        return shell("sqlite3 '" + (dir / "prefs.sqlite").string() + "' 'select key, ival, sval from prefs order by key'");
    }
};

// The expected words are the English row, so the checks on titles hold only while the game's
// language is English.
const std::vector<std::string> kWords = pauseTexts()[English];

}  // namespace

TEST_F(Pause, EveryWayInStopsTheWholeMatchAndEveryWayOutLetsItGoOn) {
    // The button is held for two frames, so that the press and the release fall in different
    // frames.
    auto startButton = [this] {
        eng::input().buttonEvent(eng::Button::Start, true);
        frames(2);
        eng::input().buttonEvent(eng::Button::Start, false);
        frames(2);
    };
    auto escape = [this] { player.press(eng::Key::Escape); };
    struct Way {
        const char* name;
        std::function<void()> in, out;
    };
    // Each row pairs a way in with a way out. The last one gives no position for Return, so it
    // also needs resume to be the selected button when the box opens.
    const Way ways[] = {
        {"Escape, then Escape again", escape, escape},
        {"the pad's start button, twice", startButton, startButton},
        {"the menu button, then resume", [this] { player.tap(gm().menuButtonRect()); },
         [this] { player.tap(box().layout().button1); }},
        {"Escape, then Return on resume", escape, [this] { player.press(eng::Key::Return); }},
    };
    for (const Way& w : ways) {
        SCOPED_TRACE(w.name);
        open("stadium1");
        ASSERT_TRUE(kickedOff());
        frames(120);
        w.in();
        act();
        ASSERT_TRUE(box().isVisible());
        EXPECT_EQ(box().title(), kWords[kPauseTitle]);
        EXPECT_TRUE(paused());
        const std::string state = matchState();
        // Comparing after every frame, not just at the end, names the first paused frame that
        // moved something and catches a change that later undoes itself.
        for (int i = 0; i < 300; ++i) {
            app.frame();
            ASSERT_EQ(matchState(), state) << "paused frame " << i;
        }
        player.tap(gm().menuButtonRect());  // under the box: nothing
        act();
        EXPECT_TRUE(box().isVisible());
        // Read before the way out is used, since the clock may already run during the frames act()
        // takes.
        const float clock = gm().zetime;
        w.out();
        act();
        EXPECT_FALSE(box().isVisible());
        EXPECT_FALSE(paused());
        frames(60);
        EXPECT_NE(matchState(), state);
        // The clock counts down. Sixty frames take 1 second and act() adds a few, so 0.95 to 1.15
        // is accepted; had the 300 paused frames counted, the difference would be near 6.
        EXPECT_NEAR(clock - gm().zetime, 1.05f, 0.1f) << "the clock runs on from where it stood";
        EXPECT_EQ(scene(), "stadium1");
    }
}

TEST_F(Pause, LeavingAsksOnceAndGoesToTheMenuWithNothingRecorded) {
    for (bool cup : {false, true}) {
        SCOPED_TRACE(cup ? "a cup match" : "a friendly");
        playFromTheTeamChoice(cup);
        ASSERT_TRUE(kickedOff());
        frames(60);
        GameManager::team1Score = 3;  // a win that full time would credit
        // Taken once the match is running, so whatever the screens wrote on the way in is in both
        // dumps and only leaving can make them differ.
        const std::string stored = storeDump();
        // Guards the comparison below: if the dump failed, two empty texts would be equal and
        // prove nothing.
        ASSERT_NE(stored.find("poolday"), std::string::npos) << stored;
        const int fulltimes = GameManager::fulltimes;
        const auto scores = eng::services::gameServices().topScores(10).size();

        player.tap(gm().menuButtonRect());
        act();
        player.tap(box().layout().button2);  // leave the match
        act();
        EXPECT_EQ(box().title(), kWords[kLeaveQuestion]);
        EXPECT_EQ(box().text(), kWords[kLeaveNotCounted]);
        EXPECT_TRUE(paused());
        // The buttons change their meaning with the question: the second one is "leave" in the
        // pause but "no" here, and "yes" is the first.
        player.tap(box().layout().button2);  // no
        act();
        EXPECT_EQ(box().title(), kWords[kPauseTitle]) << "back to the pause";
        EXPECT_TRUE(paused());
        EXPECT_EQ(scene(), "stadium1");
        player.tap(box().layout().button2);
        act();
        player.tap(box().layout().button1);  // yes
        act();

        EXPECT_EQ(scene(), "Menu");
        EXPECT_FALSE(paused());
        EXPECT_EQ(storeDump(), stored) << "no result, credits, score or competition day";
        EXPECT_EQ(GameManager::fulltimes, fulltimes);
        EXPECT_EQ(eng::services::gameServices().topScores(10).size(), scores);
        eng::unloadAll();
    }
}

TEST_F(Pause, TheBackKeyOverTheAdvertisementClosesItAndTheMatchGoesOn) {
    Ads::enabled = true;
    eng::ads::setFailing(false);
    open("stadium1");
    // The interstitial may not have been made yet while the test waits, hence the null check.
    auto advertised = [] { return Ads::instance->interstitial && Ads::instance->interstitial->isShowing(); };
    ASSERT_TRUE(until(advertised, 60 * 8));
    ASSERT_TRUE(paused());
    player.press(eng::Key::Escape);
    act();
    EXPECT_FALSE(advertised());
    EXPECT_FALSE(paused());
    EXPECT_FALSE(box().isVisible()) << "the back key closed the advertisement, nothing else";
    const double t = eng::time::now();
    frames(60);
    EXPECT_GT(eng::time::now(), t + 0.9);
    EXPECT_EQ(scene(), "stadium1");
    player.press(eng::Key::Escape);
    act();
    EXPECT_TRUE(box().isVisible()) << "and the next one pauses";
}

TEST_F(Pause, NoGoalBannerOutlivesItsMatch) {
    Ads::enabled = true;
    eng::ads::setFailing(false);
    struct Case {
        const char* name;
        int half;
        bool leave;  // through the pause, else the half runs out
        const char* next;
    };
    const Case cases[] = {
        {"full time", 1, false, "FullTime"},
        {"half time", 0, false, "stadium1"},
        {"left through the pause", 0, true, "Menu"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set before the scene is opened, so that the match loads as that half: with 1 its end
        // leads to full time, with 0 to the second half.
        GameManager::halftime = c.half;
        open("stadium1");
        gm().adShown = true;  // the interstitial is not the point here
        ASSERT_TRUE(kickedOff());
        frames(30);
        eng::Node* ball = gm().ball;
        // The trigger is called by hand, which scores at once without having to play the ball into
        // the goal.
        eng::activeScene().find("goal0")->get<CageGoalScipt>()->onTriggerEnter(*ball);
        ASSERT_GT(Ball::butcountdown, 0) << "a goal";
        ASSERT_TRUE(Ads::instance->bannerView->isShown());
        const int half = GameManager::halftime;
        if (c.leave) {
            player.tap(gm().menuButtonRect());
            act();
            player.tap(box().layout().button2);
            act();
            player.tap(box().layout().button1);
        } else {
            // Moving the start back by a second more than a half leaves the clock below zero, so
            // the half ends by its usual path.
            gm().zetimestart -= GameManager::halfLength + 1;
        }
        // Half time loads the same scene name again, so the name alone cannot show that the match
        // has moved on; the change of half does. At full time and on leaving, the name changes.
        ASSERT_TRUE(until([&] { return scene() != "stadium1" || GameManager::halftime != half; }, 60 * 20));
        frames(2);
        EXPECT_EQ(scene(), c.next);
        EXPECT_FALSE(Ads::instance->bannerView->isShown());
        eng::unloadAll();
    }
}

// A person's match played twice by the headless game, once with 300 frames of pause in the
// middle: the same steps, step for step, as if the pause had never been.
TEST(PausedMatch, APausedStretchLeavesThePersonsMatchAsItWas) {
    const fs::path dir = fs::temp_directory_path() / ("elevens-paused-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    struct Event {
        int frame;
        const char* what;
    };
    // The events lie on both sides of the pause at frame 800: the run and the first button press
    // come before it, the rest after.
    const Event person[] = {{700, "axis Horizontal 1"},  {760, "button Fire2 down"}, {763, "button Fire2 up"},
                            {900, "axis Horizontal 0"},  {900, "axis Vertical -1"},  {1100, "button Fire1 down"},
                            {1103, "button Fire1 up"},   {1300, "axis Vertical 0"},  {1500, "button Jump down"},
                            {1504, "button Jump up"},    {1700, "axis Horizontal -1"}};
    constexpr int kPausedAt = 800, kFor = 300;
    auto trace = [&](bool pause) {
        const std::string name = pause ? "paused" : "straight";
        std::ofstream script(dir / (name + ".txt"));
        // The second Escape, at frame 1100, ends the pause. These four lines stand ahead of the
        // person's earlier events, so the script's lines are not in frame order.
        if (pause)
            script << kPausedAt << " key down escape\n"
                   << kPausedAt + 2 << " key up escape\n"
                   << kPausedAt + kFor << " key down escape\n"
                   << kPausedAt + kFor + 2 << " key up escape\n";
        // Events after the pause move by its length, so that they meet the same step of the match:
        // 900 becomes 1200, while 760 stays.
        for (const Event& e : person) script << e.frame + (pause && e.frame > kPausedAt ? kFor : 0) << ' ' << e.what << '\n';
        script.close();
        shell(std::string(ELEVENS_HEADLESS_BIN) + " sim --seed 5 --human-script '" + (dir / (name + ".txt")).string() +
              "' --trace '" + (dir / (name + ".trace")).string() + "' --trace-players > /dev/null 2>&1");
        std::ifstream in(dir / (name + ".trace"));
        std::vector<std::string> lines;
        // Only the first 6000 steps are compared, and both runs must reach that many. A run that
        // failed or stopped early is caught by the size checks.
        for (std::string l; std::getline(in, l) && lines.size() < 6000;) lines.push_back(l);
        return lines;
    };
    const std::vector<std::string> straight = trace(false), paused = trace(true);
    // Removed before the checks, because a failed ASSERT returns at once and would leave the
    // folder behind.
    fs::remove_all(dir);
    ASSERT_EQ(straight.size(), 6000u);
    ASSERT_EQ(paused.size(), straight.size());
    // The clock is a float of real time less the time paused: it may round apart by a unit.
    auto zetime = [](const std::string& l) { return std::stod(l.substr(l.find("\"zetime\":") + 9)); };
    // Cuts out the clock's key and value but keeps the comma after it:
    // {"a":1,"zetime":149.5,"b":2} becomes {"a":1,,"b":2}. The field must not be the last one, or
    // no comma is found and substr throws.
    auto rest = [](const std::string& l) {
        const std::size_t a = l.find("\"zetime\":"), b = l.find(',', a);
        return l.substr(0, a) + l.substr(b);
    };
    for (std::size_t i = 0; i < straight.size(); ++i) {
        ASSERT_EQ(rest(paused[i]), rest(straight[i])) << "step " << i + 1;
        ASSERT_NEAR(zetime(paused[i]), zetime(straight[i]), 0.0015) << "step " << i + 1;
    }
}

TEST_F(Pause, TheKeysAndButtonsThatWorkTheBoxNeverReachTheMatch) {
    struct Case {
        const char* name;
        std::function<void()> whilePaused;
    };
    const Case cases[] = {
        {"the shot key pressed, then Escape", [this] {
             player.press(eng::Key::Space);
             act();
             player.press(eng::Key::Escape);
         }},
        {"the pad's A on resume, held a while", [this] {
             eng::input().buttonEvent(eng::Button::Fire1, true);
             frames(10);
             EXPECT_TRUE(box().isVisible()) << "the press is taken when it is let go";
             eng::input().buttonEvent(eng::Button::Fire1, false);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        open("stadium1");
        ASSERT_TRUE(kickedOff());
        frames(60);
        player.press(eng::Key::Escape);
        act();
        ASSERT_TRUE(paused());
        c.whilePaused();
        // Counted so that the loop cannot pass just because the match is still stopped: more than
        // five of its ten frames must have been steps. No act() comes before it, so the first
        // frames after the resume are watched too.
        const long long steps = eng::clock().stepCount();
        for (int i = 0; i < 10; ++i) {
            app.frame();
            ASSERT_FALSE(GameManager::shoot) << "frame " << i << " after the resume";
        }
        EXPECT_FALSE(box().isVisible());
        EXPECT_GT(eng::clock().stepCount(), steps + 5);
    }
}
