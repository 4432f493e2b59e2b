// The front-end screens in this process: team choice, menu, formation, pre-match, and
// what they hand to the match and the services.
#include <algorithm>
#include <cmath>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/audio/audio.h"
#include "engine/gui/layout.h"
#include "engine/gui/overlay.h"
#include "engine/render/components.h"
#include "engine/services/ads.h"
#include "engine/services/later.h"
#include "frontend_fixture.h"
#include "game/league/catalogue.h"
#include "game/league/choices.h"
#include "game/league/cup.h"
#include "game/league/group_stage.h"
#include "game/league/saved_progress.h"
#include "game/match/difficulty.h"
#include "game/match/formations.h"
#include "game/match/game_manager.h"
#include "game/players/bplayer.h"
#include "game/screens/full_time_screen.h"
#include "game/screens/menu_player.h"
#include "game/screens/opponent.h"
#include "game/screens/opponent_selection.h"
#include "game/screens/pools_screen.h"
#include "game/screens/strategy3d.h"
#include "game/ui/screen_kit.h"

namespace {

using frontend_test::FrontEnd;
namespace gui = eng::gui;

// The comparisons are strict, so boxes that only share an edge do not overlap: one from x 0 to 10
// and one that starts at x 10 give 10 < 10, which is false.
bool overlap(const gui::Rect& a, const gui::Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// Half a pixel of slack on the four sides keeps rounding in the scaled layouts from counting as
// off the screen.
bool inside(const gui::Rect& r) {
    const float W = static_cast<float>(eng::screen().width), H = static_cast<float>(eng::screen().height);
    return r.x >= -0.5f && r.y >= -0.5f && r.x + r.w <= W + 0.5f && r.y + r.h <= H + 0.5f;
}

struct ScreenSize {
    int w, h;
};
// Two landscape and two portrait shapes, as several layouts choose between the two by comparing
// height with width.
constexpr ScreenSize kSizes[] = {{1280, 720}, {2400, 1080}, {800, 1280}, {390, 844}};

// Gives null when the active scene has no team choice, so callers assert on the result before they
// use it.
TeamSelection* teamScreen() {
    TeamSelection* ts = nullptr;
    eng::activeScene().forEach<TeamSelection>([&](TeamSelection& t) { ts = &t; });
    return ts;
}

// The menu's retained UI, found in the scene.
gui::Overlay& canvasOf() { return *Menu3D::instance->canvas; }

// ---- Team choice ---------------------------------------------------------------------

// The match writes the choices under their own names and the screens read them under
// theirs: a field a screen declared again would quietly be a second variable.
TEST(ScreenChoices, EachScreensClassWideNameIsTheChoiceTheMatchReads) {
    // Compares addresses and not values: two separate variables that happen to hold the same value
    // would still fail. The pointers are void because the fields have different types.
    const std::vector<std::pair<const void*, const void*>> same{
        {&TeamSelection::t1force, &TeamChoice::t1force},   {&TeamSelection::t2force, &TeamChoice::t2force},
        {&TeamSelection::t1speed, &TeamChoice::t1speed},   {&TeamSelection::t2speed, &TeamChoice::t2speed},
        {&TeamSelection::t1, &TeamChoice::t1},             {&TeamSelection::t2, &TeamChoice::t2},
        {&TeamSelection::team1, &TeamChoice::team1},       {&TeamSelection::team2, &TeamChoice::team2},
        {&TeamSelection::playerTeam, &TeamChoice::playerTeam}, {&TeamSelection::ilang, &TeamChoice::ilang},
        {&TeamSelection::teams, &TeamChoice::teams},       {&TeamSelection::runLanguage, &TeamChoice::runLanguage},
        {&Menu3D::nplayer, &MenuChoice::nplayer},          {&Menu3D::worldcup, &MenuChoice::worldcup},
        {&Menu3D::npoint, &MenuChoice::npoint},            {&Menu3D::debug, &MenuChoice::debug},
        {&Menu3D::runDifficulty, &MenuChoice::runDifficulty}, {&Menu3D::groupe, &MenuChoice::groupe},
        {&OpponentSelection::opponentTeam, &OpponentChoice::opponentTeam},
        {&FullTimeScreen::report, &FullTimeHandOver::report}, {&FullTimeScreen::then, &FullTimeHandOver::then},
    };
    for (std::size_t i = 0; i < same.size(); ++i) EXPECT_EQ(same[i].first, same[i].second) << "pair " << i;
}

TEST_F(FrontEnd, TheTeamChoiceKeepsTheCompetitionUntilAShirtMakesTheTeamAndANewOne) {
    // A competition already under way, written before the screen opens, so that the first check
    // can tell opening the screen apart from picking a shirt.
    write(kPoolDay, 2);
    open("SelectPlayerTeam");
    EXPECT_EQ(read(kPoolDay), 2) << "only a pick may discard the competition";
    TeamSelection* ts = teamScreen();
    ASSERT_NE(ts, nullptr);
    // The box comes from the grid with the screen's own size and scale, so the tap follows the
    // layout if that changes.
    player.tap(ts->grid.buttonBox(13, ts->size, ts->scl));
    act();
    EXPECT_EQ(scene(), "Menu");
    EXPECT_EQ(read(kPoolDay), 0) << "the new team's competition is a fresh one";
    EXPECT_EQ(read(kPlayerTeam), 13) << "later runs open with it";
    EXPECT_EQ(TeamSelection::team1, "atletico");
    EXPECT_EQ(TeamSelection::playerTeam, 13);
    // Teams 13 and 12 have changed places, which puts the picked team in the first slot of its
    // group of four. Slots 12 to 15 form group 3, counted from 0 (12 / 4 = 3), and the three other
    // teams in it are the opponents checked below.
    EXPECT_EQ(getTeam(12), 13);
    EXPECT_EQ(getTeam(13), 12);
    EXPECT_EQ(Menu3D::groupe, 3);
    EXPECT_EQ(teamName(Menu3D::adversaires[0]), "juventus");
    EXPECT_EQ(teamName(Menu3D::adversaires[1]), "leverkusen");
    EXPECT_EQ(teamName(Menu3D::adversaires[2]), "lokomotiv");
}

TEST_F(FrontEnd, EveryShirtHasItsOwnButtonAndNameOnLandscapeAndPortraitScreens) {
    std::vector<ScreenSize> sizes(std::begin(kSizes), std::end(kSizes));
    sizes.push_back({800, 480});  // a landscape screen too narrow for the grid at its own scale
    for (ScreenSize sz : sizes) {
        SCOPED_TRACE(std::to_string(sz.w) + "x" + std::to_string(sz.h));
        eng::screen() = {sz.w, sz.h};
        open("SelectPlayerTeam");
        TeamSelection* ts = teamScreen();
        ASSERT_NE(ts, nullptr);
        const bool portrait = sz.h > sz.w;
        // Portrait picks its label font from the size class of the longer side, landscape from the
        // size the screen chose for itself. The label boxes below are only right when measured
        // with the same font.
        const int font = portrait ? labelFont(gui::sizeClass(std::max(sz.w, sz.h), kTeamSelectionSizes.widths))
                                  : selectionLabelFont(ts->size);
        for (int a = 0; a < 32; ++a) {
            const gui::Rect ba = ts->grid.buttonBox(a, ts->size, ts->scl);
            const gui::Rect la = ts->grid.labelBox(a, ts->size, ts->scl, font);
            EXPECT_TRUE(inside(ba)) << teamName(a);
            // The column width is the distance between the left edges of buttons 0 and 1, which
            // takes the two to be neighbours in one row. A name wider than that would run into the
            // next one.
            EXPECT_LE(gui::textWidth(teamName(a), gui::makeStyle(font, gui::Align::Center, gui::white)),
                      ts->grid.buttonBox(1, ts->size, ts->scl).x - ts->grid.buttonBox(0, ts->size, ts->scl).x)
                << teamName(a) << " is wider than its column";
            // The finger-size rule is held to portrait screens only; in landscape the buttons just
            // have to be on the screen and apart from one another.
            if (portrait) {
                EXPECT_GE(std::min(ba.w, ba.h), touchMinimum()) << teamName(a);
            }
            // Starting at a + 1 compares every pair once and no box with itself: 32 * 31 / 2 = 496
            // pairs for a screen size.
            for (int b = a + 1; b < 32; ++b) {
                EXPECT_FALSE(overlap(ba, ts->grid.buttonBox(b, ts->size, ts->scl))) << teamName(a) << "/" << teamName(b);
                EXPECT_FALSE(overlap(la, ts->grid.labelBox(b, ts->size, ts->scl, font))) << teamName(a) << "/" << teamName(b);
            }
        }
    }
}

TEST_F(FrontEnd, EscapeQuitsFromTheFirstTeamChoiceAndGoesBackFromTheOtherScreens) {
    // The store is new and empty here, so no team has been chosen, and that is what makes Escape
    // quit.
    open("SelectPlayerTeam");
    player.press(eng::Key::Escape);
    act();
    EXPECT_TRUE(eng::quitRequested()) << "no team yet: the team choice is the game's first screen";
    // Takes back the request made just above; left standing, it would fail the checks in the loop
    // below.
    eng::clearQuit();

    TeamSelection::buildTeamLists();
    TeamSelection::choose(0);
    for (const char* s : {"SelectPlayerTeam", "SelectOppoTeam", "Strategy", "Opponent"}) {
        open(s);
        player.press(eng::Key::Escape);
        // The two frames act() adds after the release matter here: they give the menu the chance
        // to see the same Escape, which must not reach it as a second press.
        act();
        EXPECT_EQ(scene(), "Menu") << s;
        EXPECT_FALSE(eng::quitRequested()) << s << ": the Escape that left it must not quit the menu";
    }
}

// ---- Main menu -----------------------------------------------------------------------

class Menu : public FrontEnd {
protected:
    // The fixture's own set-up has to run first, because it opens the empty store that the
    // competition and the team are then written to. Team 0 is paris, the name the attribute
    // helpers below use in their keys.
    void SetUp() override {
        FrontEnd::SetUp();
        TeamSelection::buildTeamLists();
        writeFreshCompetition();
        TeamSelection::choose(0);
        open("Menu");
        // A fatal failure here keeps the test body from running, so the bodies may use menu()
        // without a check of their own.
        ASSERT_NE(Menu3D::instance, nullptr);
    }
    // Level and ceiling are stored under separate keys for attribute 0. This writes the store
    // only; a menu already open shows the new values once an operation or a reopening makes it
    // read them.
    static void setAttribute(int level, int ceiling) {
        eng::prefs().setInt(attributeKey("paris", 0), level);
        eng::prefs().setInt(ceilingKey("paris", 0), ceiling);
    }
    // The default of -1 tells a value that was not stored apart from a real level of 0.
    static int level() { return eng::prefs().getInt(attributeKey("paris", 0), -1); }
    static int ceiling() { return eng::prefs().getInt(ceilingKey("paris", 0), -1); }
    // An operation as a press after the debounce has passed.
    static void now(void (Menu3D::*op)(int), int arg = 0) {
        menu().btime = -1;
        (menu().*op)(arg);
    }
    // The overload for operations without an argument; the type of the member pointer decides
    // which of the two is called.
    static void now(void (Menu3D::*op)()) {
        menu().btime = -1;
        (menu().*op)();
    }
};

TEST_F(Menu, AttributeStepsAreFreeUpToTheCeilingThenCostACredit) {
    struct Case {
        const char* what;
        int level, ceiling, credits;
        bool plus;
        int wantLevel, wantCeiling, wantCredits;
        bool click;
    };
    // A step up from 60 of 60 with 2 credits raises level and ceiling together to 61 and leaves 1
    // credit. A step down lowers the level alone. The refused steps at 0, at 100 and without
    // credits change nothing and make no sound.
    const Case cases[] = {
        {"free below the ceiling", 50, 60, 0, true, 51, 60, 0, true},
        {"paid at the ceiling", 60, 60, 2, true, 61, 61, 1, true},
        {"refused without credits", 60, 60, 0, true, 60, 60, 0, false},
        {"100 is the top", 100, 100, 5, true, 100, 100, 5, false},
        {"down keeps the ceiling", 60, 60, 0, false, 59, 60, 0, true},
        {"0 is the bottom", 0, 50, 0, false, 0, 50, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        setAttribute(c.level, c.ceiling);
        write(kCredits, c.credits);
        // The count runs on from case to case, so a click shows as an increase over this value and
        // not as a fixed number.
        const std::size_t sounds = eng::playedSoundCount();
        now(c.plus ? &Menu3D::Plus : &Menu3D::Minus, 0);
        EXPECT_EQ(level(), c.wantLevel);
        EXPECT_EQ(ceiling(), c.wantCeiling);
        EXPECT_EQ(read(kCredits), c.wantCredits);
        EXPECT_EQ(eng::playedSoundCount() > sounds, c.click);
        if (c.click) {
            EXPECT_EQ(canvasOf().text(menu().texts[10]), std::to_string(c.wantLevel) + " %");
            // The bars are three units wide per percent: level 51 gives 153 and ceiling 60 gives
            // 180. Refused steps are left out, since they give the menu nothing new to show.
            EXPECT_FLOAT_EQ(canvasOf().barWidth(menu().sliders[0]), static_cast<float>(c.wantLevel) * 3);
            EXPECT_FLOAT_EQ(canvasOf().barWidth(menu().sliders[1]), static_cast<float>(c.wantCeiling) * 3);
        }
    }
    // Down then up again with one credit: back where it was, the credit kept.
    setAttribute(60, 60);
    // The step down leaves the ceiling at 60, so the step back from 59 is below it and free. A
    // ceiling that sank with the level would cost the credit here.
    write(kCredits, 1);
    now(&Menu3D::Minus, 0);
    now(&Menu3D::Plus, 0);
    EXPECT_EQ(level(), 60);
    EXPECT_EQ(read(kCredits), 1);
    EXPECT_EQ(canvasOf().text(menu().texts[15]), "1 Credits");
}

TEST_F(Menu, ATapOnPlusRaisesTheBarAndSpendsTheCredit) {
    // Level and ceiling are equal, so this step up has to be paid for.
    setAttribute(50, 50);
    write(kCredits, 5);
    // Opened again so that the menu starts from the values just stored.
    open("Menu");
    gui::Overlay& ov = canvasOf();
    // Plus of the first attribute is the button right of its bars.
    gui::Rect plus{};
    const gui::Rect bar = ov.screenRect(menu().sliders[0]);
    // Several buttons carry the same "+", so the search goes by position: it stops at the one
    // whose middle is within 2 pixels of the middle of the first bar in height. The leaderboard
    // entry is passed over by its id.
    for (int id = 0; id < ov.count(); ++id)
        if (id != menu().lead && ov.isVisible(id) && ov.text(id) == "+") {
            plus = ov.screenRect(id);
            if (std::abs(plus.y + plus.h / 2 - (bar.y + bar.h / 2)) < 2) break;
        }
    player.tap(plus);
    act();
    EXPECT_EQ(level(), 51);
    EXPECT_EQ(read(kCredits), 4);
    EXPECT_EQ(ov.text(menu().texts[15]), "4 Credits");
}

TEST_F(Menu, TheSwitchesSurviveARestartAndReallyTurnShadowsAndSoundOff) {
    now(&Menu3D::Shadow);
    now(&Menu3D::Sound);
    // A second press within a quarter second changes nothing.
    menu().Shadow();
    // The second call came without the reset of btime that now() does, so it falls within the
    // debounce. Had it counted, the switch would have gone back on and the value would not be 0.
    EXPECT_EQ(read(kShadow), 0);
    EXPECT_EQ(read(kSound), 0);
    EXPECT_EQ(canvasOf().text(menu().texts[3]), "shadows off");
    EXPECT_EQ(canvasOf().text(menu().texts[4]), "sound fx off");

    // Restart: the store is closed and opened again, the menu built anew.
    eng::unloadAll();
    // The old scene is gone before the store closes, so nothing of it can still read or write
    // there. Opening the same file again shows what really reached the disk.
    eng::prefs().close();
    eng::prefs().open((dir / "prefs.sqlite").string());
    open("Menu");
    EXPECT_EQ(read(kShadow), 0);
    EXPECT_EQ(read(kSound), 0);
    EXPECT_EQ(canvasOf().text(menu().texts[3]), "shadows off");
    EXPECT_EQ(canvasOf().text(menu().texts[4]), "sound fx off");

    // The match draws no shadow map and plays nothing.
    write(kFirstStart, 1);
    TeamSelection::team2 = "real";
    // Forgets the sounds played so far, so that the final count of 0 speaks for the match alone.
    eng::clearPlayedSounds();
    open("stadium1");
    eng::Light* light = nullptr;
    eng::activeScene().forEach<eng::Light>([&](eng::Light& l) { light = &l; });
    ASSERT_NE(light, nullptr);
    EXPECT_EQ(light->shadows, eng::Light::Shadows::None);
    // 960 frames, or 16 seconds of game time. A shorter run could end before the whistle and prove
    // nothing about the sound.
    frames(60 * 16);  // through the kick-off whistle
    EXPECT_EQ(eng::playedSoundCount(), 0u);
}

TEST_F(Menu, TheDifficultySwitchShowsTheKeptLevelAndADamagedOneAsNormal) {
    struct Case {
        int stored, run;  // run: the level of the run's --difficulty, -1 without one
        int lang;
        const char* shown;
        int plays;
    };
    // The stored 7 and -3 are outside the three levels and play as Normal. In the last row the
    // run's level 2 wins over the kept 0. The rows use different languages, so the word shown
    // proves the translation along with the level.
    const Case cases[] = {
        {0, -1, English, "Easy", difficultyEasy},
        {2, -1, German, "Schwer", difficultyHard},
        {1, -1, Italian, "Normale", difficultyNormal},
        {7, -1, English, "Normal", difficultyNormal},
        {-3, -1, Portuguese, "Normal", difficultyNormal},
        {0, 2, Spanish, "Difícil", difficultyHard},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.stored) + " kept, " + std::to_string(c.run) + " for the run");
        write(kDifficulty, c.stored);
        Menu3D::runDifficulty = c.run;
        TeamSelection::ilang = c.lang;
        // Reopened for every row, because the menu takes up the stored level, the run's level and
        // the language as it starts.
        open("Menu");
        EXPECT_EQ(canvasOf().text(menu().texts[17]), c.shown);
        EXPECT_EQ(GameManager::difficulty, c.plays);
        EXPECT_EQ(read(kDifficulty), c.stored) << "only a press writes the kept level";
    }
    TeamSelection::ilang = 0;
}

TEST_F(Menu, TappingTheDifficultySwitchCyclesTheLevelPlaysItAndKeepsIt) {
    // A run started with --difficulty easy on a profile that keeps Hard.
    write(kDifficulty, difficultyHard);
    Menu3D::runDifficulty = difficultyEasy;
    open("Menu");
    EXPECT_EQ(canvasOf().text(menu().texts[17]), "Easy");
    struct Step {
        int taps;
        int level;
        const char* shown;
    };
    // Two taps within a quarter second are one press.
    const Step steps[] = {{2, difficultyNormal, "Normal"}, {1, difficultyHard, "Hard"}, {1, difficultyEasy, "Easy"}};
    for (const Step& st : steps) {
        SCOPED_TRACE(st.shown);
        for (int i = 0; i < st.taps; ++i) player.tap(canvasOf().screenRect(menu().texts[17]));
        act();
        // A third of a second, enough to carry the next step's tap past the quarter-second
        // debounce.
        frames(20);
        EXPECT_EQ(read(kDifficulty), st.level);
        EXPECT_EQ(GameManager::difficulty, st.level);
        EXPECT_EQ(canvasOf().text(menu().texts[17]), st.shown);
    }

    // Restart: the pressed level is the kept one, and the run's own level is given up.
    eng::unloadAll();
    eng::prefs().close();
    eng::prefs().open((dir / "prefs.sqlite").string());
    open("Menu");
    EXPECT_EQ(read(kDifficulty), difficultyEasy);
    EXPECT_EQ(canvasOf().text(menu().texts[17]), "Easy");
}

TEST_F(Menu, TheLanguageSwitchSpeaksEachLanguageInTurnAtOnceAndKeepsIt) {
    struct Step {
        int lang;
        const char* name;
        const char* friendly;
        const char* credits;
    };
    // The menu starts in English, so the first tap brings French and the sixth comes round to
    // English again.
    const Step steps[] = {{French, "Français", "amical", "5 crédits"},
                          {Spanish, "Español", "amistoso", "5 créditos"},
                          {German, "Deutsch", "Freundschaftsspiel", "5 Credits"},
                          {Italian, "Italiano", "amichevole", "5 crediti"},
                          {Portuguese, "Português", "amigável", "5 créditos"},
                          {English, "English", "friendly", "5 Credits"}};
    EXPECT_EQ(canvasOf().text(menu().texts[20]), "English");
    for (const Step& st : steps) {
        SCOPED_TRACE(st.name);
        // The box is looked up anew in every round, since the switch has a different word in it
        // after each press.
        player.tap(canvasOf().screenRect(menu().texts[20]));
        act();
        // Lets the debounce run out before the next round taps the same switch.
        frames(20);
        EXPECT_EQ(TeamSelection::ilang, st.lang);
        EXPECT_EQ(read(kLanguage), st.lang);
        // The same menu, every word in the new language.
        EXPECT_EQ(canvasOf().text(menu().texts[20]), st.name);
        // Labels are compared with the table's row for the language, so a text left over from the
        // previous round shows up as a mismatch.
        EXPECT_EQ(canvasOf().text(menu().texts[19]), menuTexts()[st.lang][kLanguageEntry]);
        EXPECT_EQ(canvasOf().text(menu().texts[0]), st.friendly);
        EXPECT_EQ(canvasOf().text(menu().texts[15]), st.credits);
        EXPECT_EQ(canvasOf().text(menu().texts[18]), menuTexts()[st.lang][kDifficultyEntry + 3]);
        EXPECT_EQ(canvasOf().text(menu().lead), menuTexts()[st.lang][kLeaderboardEntry]);
        // The board is opened to see that it is given its title in the current language, not the
        // one the menu started with.
        now(&Menu3D::ShowLeader);
        EXPECT_EQ(eng::services::gameServices().boardTexts().title, leaderboardTexts()[st.lang][0]);
        // Closed again so that the next round's tap meets the menu and not the board.
        eng::services::gameServices().hideLeaderboard();
    }
}

TEST_F(FrontEnd, TheLanguageIsTheRunsElseTheKeptOneElseTheDevices) {
    struct Case {
        int run, kept;
        const char* device;
        int lang;
    };
    // A value of -1 stands for no choice. The rows go through the order of precedence: the
    // device's language when nothing else is set, the kept one before it, the run's before both. A
    // kept 9 is not one of the six languages, so the device's Spanish is used, and an unknown
    // device language ends at English.
    const Case cases[] = {{-1, -1, "fr", French},     {-1, German, "fr", German}, {Italian, German, "fr", Italian},
                          {-1, 9, "es", Spanish},      {-1, -1, "xx", English}};
    for (const Case& c : cases) {
        TeamSelection::runLanguage = c.run;
        write(kLanguage, c.kept);
        eng::input().language = c.device;
        TeamSelection::chooseLanguage();
        EXPECT_EQ(TeamSelection::ilang, c.lang) << c.run << " for the run, " << c.kept << " kept, " << c.device;
    }
}

TEST_F(Menu, APressedLanguageGivesUpTheRunsAndOutlivesARestart) {
    // A run started with --lang de on a profile that keeps French.
    write(kLanguage, French);
    TeamSelection::runLanguage = German;
    // Called by hand because ilang is a static: the run's language has to be worked out before the
    // menu opens and reads it.
    TeamSelection::chooseLanguage();
    open("Menu");
    EXPECT_EQ(canvasOf().text(menu().texts[20]), "Deutsch");
    // German is followed by Italian, so a single tap is enough. The press must also clear
    // runLanguage, which would otherwise go on winning over the language just stored.
    player.tap(canvasOf().screenRect(menu().texts[20]));
    act();
    EXPECT_EQ(TeamSelection::ilang, Italian);
    EXPECT_EQ(TeamSelection::runLanguage, -1);

    eng::unloadAll();
    eng::prefs().close();
    eng::prefs().open((dir / "prefs.sqlite").string());
    // Statics survive the unloading, unlike in a real restart. Setting English by hand makes sure
    // that the Italian found below was read from the store.
    TeamSelection::ilang = English;
    open("SelectPlayerTeam");
    EXPECT_EQ(TeamSelection::ilang, Italian) << "the team choice speaks the kept language";
    open("Menu");
    EXPECT_EQ(canvasOf().text(menu().texts[20]), "Italiano");
    EXPECT_EQ(canvasOf().text(menu().texts[0]), "amichevole");
}

TEST_F(FrontEnd, TheHalfMessagesSpeakThePlayersLanguage) {
    // Kept and put back at the end, because halftime is a static that the fixture does not reset.
    const int halftime = GameManager::halftime;
    // No match scene is opened in this test, so the words are put in place by hand.
    GameManager::textes = overlayTexts(3);
    TeamSelection::ilang = French;
    GameManager::halftime = 0;
    // With false the message names the half being played, with true the break or end that follows
    // it. In half 0 these are the first half and half-time, in half 1 the second half and the end
    // of the match.
    EXPECT_EQ(GameManager::halfWords(false), "1re mi-temps");
    EXPECT_EQ(GameManager::halfWords(true), "mi-temps");
    GameManager::halftime = 1;
    EXPECT_EQ(GameManager::halfWords(false), "2e mi-temps");
    EXPECT_EQ(GameManager::halfWords(true), "fin du match");
    GameManager::halftime = halftime;
    TeamSelection::ilang = English;
}

TEST_F(Menu, EveryMenuButtonIsAFingerTallOnEveryScreen) {
    for (ScreenSize sz : kSizes) {
        SCOPED_TRACE(std::to_string(sz.w) + "x" + std::to_string(sz.h));
        eng::screen() = {sz.w, sz.h};
        open("Menu");
        // The places in texts that are buttons. The other entries are labels and values, which
        // need no room for a finger.
        for (int pos : {0, 1, 2, 3, 4, 5, 17, 20})
            EXPECT_GE(canvasOf().screenRect(menu().texts[static_cast<std::size_t>(pos)]).h, touchMinimum()) << pos;
        EXPECT_GE(canvasOf().screenRect(menu().lead).h, touchMinimum()) << "leaderboard";
    }
}

TEST_F(Menu, TheCupButtonSaysWhetherTheCompetitionHasBegun) {
    EXPECT_EQ(canvasOf().text(menu().texts[1]), "cup");
    write(kPoolDay, 1);
    // A new menu is needed, since the one from the set-up was opened before the competition had a
    // day.
    open("Menu");
    EXPECT_EQ(canvasOf().text(menu().texts[1]), "cup: next match");
}

TEST_F(Menu, EveryWordFitsItsBoxInEveryLanguageAndOrientation) {
    for (ScreenSize sz : kSizes)
        for (int lang = 0; lang < 6; ++lang) {
            // Four screen sizes, six languages and two screens make 48 layouts, so the trace names
            // the size and language, and the messages below the screen and the words.
            SCOPED_TRACE(std::to_string(sz.w) + "x" + std::to_string(sz.h) + " language " + std::to_string(lang));
            eng::screen() = {sz.w, sz.h};
            TeamSelection::ilang = lang;
            for (const char* s : {"Menu", "Opponent"}) {
                open(s);
                gui::Overlay* ov = nullptr;
                eng::activeScene().forEach<gui::Overlay>([&](gui::Overlay& o) { ov = &o; });
                ASSERT_NE(ov, nullptr);
                std::vector<gui::Rect> boxes;
                for (int id = 0; id < ov->count(); ++id) {
                    const gui::Rect r = ov->screenRect(id);
                    const std::string& t = ov->text(id);
                    // Empty and hidden elements are left out, as they may lie over others without
                    // anyone seeing it.
                    if (t.empty() || !ov->isVisible(id)) continue;
                    EXPECT_TRUE(inside(r)) << s << ": \"" << t << "\"";
                    // Measured in the font the element is drawn with; one fixed font would say
                    // nothing about a canvas that scales its text.
                    EXPECT_LE(gui::textWidth(t, gui::makeStyle(ov->fontFor(id), gui::Align::Center, gui::white)), r.w)
                        << s << ": \"" << t << "\"";
                    boxes.push_back(r);
                }
                // Compares the boxes gathered from one canvas, every pair once. The numbers in the
                // message count the visible texts and are not element ids.
                for (std::size_t a = 0; a < boxes.size(); ++a)
                    for (std::size_t b = a + 1; b < boxes.size(); ++b)
                        EXPECT_FALSE(overlap(boxes[a], boxes[b])) << s << " " << a << "/" << b;
            }
        }
    TeamSelection::ilang = 0;
}

// The board's words are sized with its own line spacing, also when the menu sized itself for
// another screen (a phone turned, a page whose canvas grew after start): before, a landscape
// menu left its larger words on a portrait board and the two lines ran into each other.
TEST_F(FrontEnd, TheScoreBoardWordsFollowTheScreenTheMatchIsOn) {
    // Opens the menu at one size and the match at another, then reads the font the match settled
    // on. The order matters: the menu has to size itself first for anything of it to be left over.
    auto boardFont = [&](ScreenSize menuScreen, ScreenSize matchScreen) {
        eng::screen() = {menuScreen.w, menuScreen.h};
        open("Menu");
        eng::screen() = {matchScreen.w, matchScreen.h};
        open("stadium1");
        return GameManager::instance->style1.font;
    };
    for (ScreenSize sz : kSizes) {
        // The reference is a menu and a match on the same screen. The inner loop then tries all
        // four menu sizes before a match of size sz, and the font must not change.
        const int own = boardFont(sz, sz);
        for (ScreenSize menuScreen : kSizes)
            EXPECT_EQ(boardFont(menuScreen, sz), own) << menuScreen.w << "x" << menuScreen.h << " then " << sz.w
                                                      << "x" << sz.h;
    }
}

TEST_F(Menu, TheFigureStandsByTheScreenShapeAndAWindowWithNoHeightIsNoFault) {
    EXPECT_FLOAT_EQ(figureX(1280, 720), 4.45f);
    EXPECT_FLOAT_EQ(figureX(2400, 1080), 8.9f);
    EXPECT_FLOAT_EQ(figureX(800, 1280), 0);
    // A height of 0 leaves no width-to-height ratio to place the figure by, so it stands at 0, as
    // it does in portrait.
    EXPECT_FLOAT_EQ(figureX(1280, 0), 0);
    eng::screen() = {1280, 0};
    // The same empty window with the real menu: it has to start and run its frames without the
    // layout or the figure bringing it down.
    open("Menu");
    frames(5);
    EXPECT_EQ(scene(), "Menu");
}

TEST_F(Menu, TheFigureTurnsAndAlternatesRestAndRandomActions) {
    MenuPlayer* fig = menu().player;
    ASSERT_NE(fig, nullptr);
    std::vector<std::string> seen;
    auto* anim = fig->node->get<eng::Animator>();
    ASSERT_NE(anim, nullptr);
    // The starting place, to be compared after all the actions; a clip that carried its own
    // movement into the node would show as a drift in x.
    const eng::Vec3 at = fig->node->localPosition;
    const float yrot = menu().yrot;
    for (int i = 0; i < 60 * 30; ++i) {
        frames(1);
        // Records a name only when it changes, so seen holds the order of the clips and not one
        // entry per frame.
        if (seen.empty() || seen.back() != anim->currentName()) seen.push_back(anim->currentName());
    }
    // A quarter of a degree, 50 times a second, for 30 seconds makes 375 degrees. From a start at
    // 0 that wraps round to 15. The tolerance of 1 degree allows for a few steps more or less.
    EXPECT_NEAR(menu().yrot, std::fmod(yrot + 0.25f * 50 * 30, 360.0f), 1.0f);
    EXPECT_FLOAT_EQ(fig->node->localPosition.x, at.x) << "the actions never move it";
    // Without at least a few changes of clip, the loop below would pass with little or nothing to
    // check.
    ASSERT_GE(seen.size(), 4u);
    for (std::size_t i = 1; i < seen.size(); ++i) {
        const bool rest = seen[i] == "still" || seen[i] == "stand";
        const bool prevRest = seen[i - 1] == "still" || seen[i - 1] == "stand";
        EXPECT_NE(rest, prevRest) << seen[i - 1] << " then " << seen[i];
        // "stand" is the rest that gets the figure up again, so it may only come after "fall".
        if (seen[i] == "stand") {
            EXPECT_EQ(seen[i - 1], "fall");
        }
    }
}

TEST_F(Menu, TheCreditsScreenClosesWithItsButtonOrEscapeAndTheMenuStays) {
    now(&Menu3D::Credits);
    // Step 10 is the credits screen and step 0 the menu itself. The canvas is hidden in between,
    // but the scene stays the same.
    EXPECT_EQ(menu().step, 10);
    EXPECT_FALSE(canvasOf().visible);
    player.press(eng::Key::Escape);
    act();
    EXPECT_EQ(menu().step, 0);
    EXPECT_TRUE(canvasOf().visible);
    EXPECT_FALSE(eng::quitRequested());
    now(&Menu3D::Credits);
    // 40 frames, two thirds of a second, pass before the tap, so it is not taken for a repeat of
    // the press that opened the credits.
    frames(40);
    // On the fixture's 1280 x 720 screen this is the middle across and 480 + 30 = 510 down.
    player.tap(640, 4 * 720 / 6 + 30);  // the exit button
    act();
    EXPECT_EQ(menu().step, 0);
    EXPECT_EQ(scene(), "Menu");
}

TEST_F(Menu, ChangeTeamAsksBeforeItEndsACompetitionInProgressAndEscapeKeepsIt) {
    now(&Menu3D::ChangeTeam);
    // Nothing is queued, so act() only runs its two closing frames, in which the scene change or
    // the question comes about.
    act();
    EXPECT_EQ(scene(), "SelectPlayerTeam") << "nothing played yet: nothing to ask";
    open("Menu");

    write(kPoolDay, 1);
    now(&Menu3D::ChangeTeam);
    act();
    ASSERT_NE(menu().confirmBox, nullptr);
    ASSERT_TRUE(menu().confirmBox->isVisible());
    EXPECT_EQ(scene(), "Menu");
    // The second button is the no and the first one, tapped further down, the yes.
    player.tap(menu().confirmBox->layout().button2);
    act();
    EXPECT_FALSE(menu().confirmBox->isVisible());
    EXPECT_EQ(scene(), "Menu") << "no keeps the competition";
    now(&Menu3D::ChangeTeam);
    act();
    ASSERT_TRUE(menu().confirmBox->isVisible());
    player.press(eng::Key::Escape);
    act();
    EXPECT_FALSE(menu().confirmBox->isVisible()) << "Escape is the question's no";
    EXPECT_EQ(scene(), "Menu");
    EXPECT_FALSE(eng::quitRequested());

    now(&Menu3D::ChangeTeam);
    act();
    // Yes only opens the team choice. The competition is given up by picking a shirt there, which
    // is why the day is still 1 and the team still paris after the Escape below.
    player.tap(menu().confirmBox->layout().button1);
    act();
    EXPECT_EQ(scene(), "SelectPlayerTeam");
    player.press(eng::Key::Escape);
    act();
    EXPECT_EQ(scene(), "Menu") << "the team choice reached from the menu goes back to it";
    EXPECT_FALSE(eng::quitRequested());
    EXPECT_EQ(read(kPoolDay), 1) << "left without a pick, the competition goes on";
    EXPECT_EQ(TeamSelection::team1, "paris");
}

// ---- Leaderboard and advertising -----------------------------------------------------

TEST_F(Menu, TheLeaderboardButtonShowsOnlyOnceSignedInAndEscapeClosesOnlyTheBoard) {
    // Signed out (a data folder the services cannot use): no button, no submission.
    eng::unloadAll();
    eng::services::gameServices().signOut();
    eng::setDataDir("");
    open("Menu");
    frames(5);
    EXPECT_FALSE(Menu3D::playgame);
    EXPECT_FALSE(canvasOf().isVisible(menu().lead));
    // A score handed over while signed out must be dropped, not stored for later: the board is
    // still empty on the next line.
    Menu3D::SetScore(40);
    EXPECT_TRUE(eng::services::gameServices().topScores(10).empty());

    // With the folder back, a newly opened menu signs in within its first frames, and only then
    // does the button appear.
    eng::setDataDir(dir.string());
    open("Menu");
    frames(5);
    EXPECT_TRUE(Menu3D::playgame);
    ASSERT_TRUE(canvasOf().isVisible(menu().lead));
    player.tap(canvasOf().screenRect(menu().lead));
    act();
    EXPECT_TRUE(eng::services::gameServices().leaderboardVisible());
    // Board and menu both listen for Escape. The board has to use the press up, so that the menu
    // below it neither quits nor changes the scene.
    player.press(eng::Key::Escape);
    act();
    EXPECT_FALSE(eng::services::gameServices().leaderboardVisible());
    EXPECT_FALSE(eng::quitRequested()) << "Escape closed the board, not the game";
    EXPECT_EQ(scene(), "Menu");
}

TEST_F(FrontEnd, FiveMenuVisitsKeepOneAdvertisingComponent) {
    // The fixture turns advertising off for the other tests. Its tear-down puts the old value
    // back, so nothing is undone here.
    Ads::enabled = true;
    TeamSelection::buildTeamLists();
    TeamSelection::choose(0);
    open("SelectPlayerTeam");
    Ads* first = Ads::instance;
    ASSERT_NE(first, nullptr);
    // Ten scene changes, and one more after the loop. The component has to come through them as
    // the same object, and a screen that adds its own must notice the one already there.
    for (int i = 0; i < 5; ++i) {
        open("Menu");
        open("SelectOppoTeam");
    }
    open("Menu");
    EXPECT_EQ(Ads::instance, first);
    int count = 0;
    // Adds 1 for a match and 0 otherwise. Destroyed nodes can still be in the list for a while and
    // must not be counted.
    for (const auto& n : eng::activeScene().nodes()) count += n->name == "Ads" && !n->destroyed();
    EXPECT_EQ(count, 1);
}

// ---- Formation, pre-match and the match -----------------------------------------------

TEST_F(FrontEnd, TheFormationAndTheFreshHalfGoIntoTheMatch) {
    TeamSelection::buildTeamLists();
    writeFreshCompetition();
    TeamSelection::choose(0);
    OpponentSelection::opponentTeam = 1;
    TeamSelection::team2 = "real";
    Menu3D::worldcup = false;
    Menu3D::gameType = 0;
    GameManager::halftime = 1;  // as a match left at full time leaves it
    write(kFirstStart, 1);
    // Two attributes get different values, so that a mix-up of places on the pre-match screen
    // would show.
    eng::prefs().setInt(attributeKey("paris", 0), 62);
    eng::prefs().setInt(attributeKey("paris", 2), 71);
    open("Strategy");
    // The buttons stand at (X0 + 75, Y0 + 300 + 84k) in the design frame.
    const float scl = 0.9f, x0 = (1280 - 1380 * scl) / 2, y0 = (720 - 900 * scl) / 2;
    // 285 is 75 + 210 and 340 is 300 + 40, a point within the button. Row 3 is tapped at about
    // (275, 488) and row 5, play, at the same x and y 639.
    player.tap(x0 + 285 * scl, y0 + 340 * scl + 3 * 84 * scl);  // "2 4 4"
    player.tap(x0 + 285 * scl, y0 + 340 * scl + 5 * 84 * scl);  // play
    act();
    // The screen counts formations from 0 and the match from 1, so row 3 becomes configuration 4.
    // The opponent's pair below differs by the same one.
    EXPECT_EQ(Strategy3D::strategy, 3);
    EXPECT_EQ(GameManager::configuration, 4);
    ASSERT_EQ(scene(), "Opponent");
    EXPECT_EQ(Opponent::strategy + 1, GameManager::oppoconfiguration);

    Opponent* o = nullptr;
    eng::activeScene().forEach<Opponent>([&](Opponent& x) { o = &x; });
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->canvas->text(o->texts[1]), "REAL");
    EXPECT_EQ(o->canvas->text(o->texts[2]), "friendly");
    // The player's own strengths stand beside the opponent's.
    EXPECT_EQ(o->canvas->text(o->texts[11]), "PARIS");
    EXPECT_EQ(o->canvas->text(o->texts[12]), "62 %");
    // Three units per percent, as in the menu: 71 gives 213.
    EXPECT_FLOAT_EQ(o->canvas->barWidth(o->sliders[5]), 3.0f * 71);
    player.tap(o->canvas->screenRect(o->texts[4]));
    act();
    ASSERT_EQ(scene(), "stadium1");
    // The 1 set at the top must have been cleared on the way here, or the new match would begin in
    // its second half.
    EXPECT_EQ(GameManager::halftime, 0);
    const std::vector<Formation> table = formationTable();
    int defenders = 0;
    // Entry 0 is left out; entries 1 to 10 are the ten players that "2 4 4" shares out.
    for (int i = 1; i <= 10; ++i) {
        ASSERT_NE(GameManager::team1Players[static_cast<std::size_t>(i)], nullptr);
        // Row 4 of the table is the chosen configuration. Column 0 is a player's starting x and
        // column 3 the line he belongs to, where 1 is the defence.
        EXPECT_FLOAT_EQ(GameManager::team1Players[static_cast<std::size_t>(i)]->orix, table[4][static_cast<std::size_t>(i)][0]);
        defenders += table[4][static_cast<std::size_t>(i)][3] == 1;
    }
    EXPECT_EQ(defenders, 2) << "2 4 4 has two on the defensive line";
}

TEST_F(FrontEnd, ThePreMatchScreenNamesTheDaysGroupOpponentAndSeedsItsAttributesOnce) {
    TeamSelection::buildTeamLists();
    writeFreshCompetition();
    TeamSelection::choose(0);
    Menu3D::worldcup = true;
    Menu3D::gameType = 1;
    // After day 1 the standings' NEXT moved slot 2 into slot 1.
    GroupStage().calculatePoolScores(0, 1, Menu3D::adversaires[0], 0);
    rotateGroupSlots(1);
    open("Opponent");
    EXPECT_EQ(OpponentSelection::opponentTeam, Menu3D::adversaires[1]);
    EXPECT_EQ(TeamSelection::team2, teamName(Menu3D::adversaires[1]));
    Opponent* o = nullptr;
    eng::activeScene().forEach<Opponent>([&](Opponent& x) { o = &x; });
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->canvas->text(o->texts[2]), "Group A, day 2 of 3") << "a group match, not the cup";
    // A default of -1 shows whether anything was stored at all. The second opening must find this
    // value and leave it as it is; new random values would change the opponent's strength between
    // two looks at the same match.
    const int seeded = eng::prefs().getInt(opponentAttributeKey(TeamSelection::team2, 0), -1);
    EXPECT_GE(seeded, 0);
    open("Opponent");
    EXPECT_EQ(eng::prefs().getInt(opponentAttributeKey(TeamSelection::team2, 0), -1), seeded);
    for (int i = 0; i < 3; ++i) {
        // The rating is half the catalogue strength, moved by -5 to +4. A strength of 80 allows 35
        // to 44. The default of -99 is below the range, so a missing rating fails as well.
        const int of = eng::prefs().getInt(opponentRatingKey(i), -99);
        EXPECT_GE(of, catalogueStrength(OpponentSelection::opponentTeam) / 2 - 5);
        EXPECT_LE(of, catalogueStrength(OpponentSelection::opponentTeam) / 2 + 4);
    }
    // Put back by hand, because the fixture's set-up does not reset these two statics.
    Menu3D::worldcup = false;
    Menu3D::gameType = 0;
}

TEST_F(FrontEnd, TheGroupAndCupScreensReachTheMenuAndNextActsOnce) {
    TeamSelection::buildTeamLists();
    writeFreshCompetition();
    TeamSelection::choose(0);
    GroupStage().calculatePoolScores(0, 1, Menu3D::adversaires[0], 0);
    Pools::phase = 1;
    // Read before the screen opens, so that the exchange of the two slots can be checked against
    // the teams they held.
    const int slot1 = getTeam(1), slot2 = getTeam(2);
    open("Pools");
    // NEXT stands at (1000 scl, 0), 250 x 100 scl.
    player.tap(1000 * 0.9f + 100, 40);
    act();
    EXPECT_EQ(scene(), "Menu");
    EXPECT_EQ(getTeam(1), slot2) << "the slots turned once";
    EXPECT_EQ(getTeam(2), slot1);

    // A day in the cup part of the competition, which the cup screen needs in order to have a
    // round to show.
    write(kPoolDay, 11);
    open("Cup");
    player.tap(700 * 0.9f + 100, 40);
    act();
    EXPECT_EQ(scene(), "Menu");
}

TEST_F(FrontEnd, EscapeOnTheGroupAndCupScreensGoesOnAsNextDoes) {
    TeamSelection::buildTeamLists();
    struct Case {
        std::string scene;
        int phase;
        bool lost;
        std::string then;
    };
    const Case cases[] = {
        {"Pools", 0, false, "Pools"},  // the results, on to the standings
        {"Pools", 1, false, "Menu"},   // the day's standings, the slots turned for the next day
        {"Pools", 1, true, "Menu"},    // the final table after going out, then a fresh competition
        {"Cup", 0, false, "Menu"},
        {"Cup", 0, true, "Menu"},
    };
    // Each case is set up twice alike and left once by NEXT and once by Escape.
    auto leave = [&](const Case& c, bool escape) {
        // The same seed, a fresh competition and the same result on both calls leave the way out
        // as the only difference. Without the seed the random results could differ between NEXT
        // and Escape.
        eng::rng().seed(3);
        writeFreshCompetition();
        TeamSelection::choose(0);
        GroupStage().calculatePoolScores(0, 1, Menu3D::adversaires[0], 0);
        // The cup screen is opened one day after the first cup day, so that a round has been
        // played.
        if (c.scene == "Cup") write(kPoolDay, kFirstCupDay + 1);
        Pools::phase = c.phase;
        Menu3D::lost = c.lost;
        open(c.scene);
        if (escape)
            player.press(eng::Key::Escape);
        else
            player.tap(c.scene == "Pools" ? 1000 * 0.9f + 100 : 700 * 0.9f + 100, 40);
        act();
        // Returns all that leaving may change: the scene, the view, the day and the two slots that
        // turn. Comparing the whole tuple finds an Escape that reaches the right scene but skips
        // the work NEXT does.
        return std::tuple{scene(), Pools::phase, read(kPoolDay), getTeam(1), getTeam(2)};
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene + " view " + std::to_string(c.phase) + (c.lost ? " lost" : ""));
        const auto byNext = leave(c, false);
        // NEXT is checked against the table and Escape only against NEXT, so the two cannot be
        // wrong together about the scene.
        EXPECT_EQ(std::get<0>(byNext), c.then);
        EXPECT_EQ(leave(c, true), byNext);
    }
    // These statics would otherwise carry the last case over into whatever test runs next in this
    // process.
    Menu3D::lost = false;
    Pools::phase = 0;
}

TEST_F(FrontEnd, AFullTimeTotalOfNothingIsNeverSubmitted) {
    TeamSelection::buildTeamLists();
    writeFreshCompetition();
    TeamSelection::choose(0);
    TeamSelection::team2 = "real";
    OpponentSelection::opponentTeam = 1;
    write(kFirstStart, 1);
    write(kScoreTotal, 0);
    open("Menu");
    frames(5);
    // Being signed in is a condition of the test: signed out, the board would be empty at the end
    // for a different reason.
    ASSERT_TRUE(Menu3D::playgame);
    GameManager::halftime = 0;
    open("stadium1");
    // Ends the running half as if its time had passed; true once the next scene is there.
    auto endHalf = [&](const std::function<bool()>& next) {
        // Waits up to 20 seconds for the kick-off, because the half's clock has to be running
        // before its start can be moved.
        until([] { return !GameManager::instance->unstarted; }, 1200);
        // Moves the start back by a whole half and one second more, so the next frames find the
        // time used up and end the half in the usual way.
        GameManager::instance->zetimestart -= GameManager::halfLength + 1;
        const bool done = until(next, 1200);
        frames(2);
        return done;
    };
    ASSERT_TRUE(endHalf([] { return GameManager::halftime == 1; }));
    ASSERT_EQ(scene(), "stadium1");
    // Set only now that the second half is there. A 0 to 1 defeat brings no points, so the total
    // should stay at 0.
    GameManager::team1Score = 0;
    GameManager::team2Score = 1;
    // The counter is compared with its old value, so the wait ends at this match's full time
    // whatever earlier tests have added to it.
    const int fulltimes = GameManager::fulltimes;
    ASSERT_TRUE(endHalf([&] { return GameManager::fulltimes != fulltimes; }));
    EXPECT_EQ(scene(), "FullTime");
    player.tap(640, 360);
    act();
    EXPECT_EQ(scene(), "Menu");
    EXPECT_EQ(read(kScoreTotal), 0);
    EXPECT_TRUE(eng::services::gameServices().topScores(10).empty());
}

TEST_F(FrontEnd, AShowingInterstitialPausesTheMatchInBothHalvesAndSpeaksTheLanguage) {
    Ads::enabled = true;
    // Makes the advertisements available, whatever an earlier test has set.
    eng::ads::setFailing(false);
    TeamSelection::buildTeamLists();
    TeamSelection::choose(0);
    TeamSelection::team2 = "real";
    TeamSelection::ilang = German;
    write(kFirstStart, 1);
    GameManager::halftime = 0;
    open("stadium1");
    for (int half = 0; half < 2; ++half) {
        SCOPED_TRACE(half == 0 ? "first half" : "second half");
        // Up to 8 seconds. The component and its interstitial may not exist yet in the first
        // frames, hence the checks before isShowing().
        ASSERT_TRUE(until([] { return Ads::instance && Ads::instance->interstitial && Ads::instance->interstitial->isShowing(); },
                          60 * 8));
        EXPECT_EQ(eng::ads::houseTexts().continueCaption, "weiter");
        EXPECT_EQ(eng::ads::houseTexts().tag, "ANZEIGE");
        GameManager* gm = GameManager::instance;
        const double t = eng::time::now();
        // Both the game time and the match clock are noted. They must stand still for the five
        // seconds of frames that follow, so that a player loses no playing time to the
        // advertisement.
        const float clock = gm->zetime;
        frames(60 * 5);
        EXPECT_TRUE(eng::clock().paused());
        EXPECT_DOUBLE_EQ(eng::time::now(), t);
        EXPECT_FLOAT_EQ(gm->zetime, clock);
        player.tap(eng::ads::interstitialCloseRect());
        act();
        EXPECT_FALSE(eng::clock().paused());
        frames(60);
        // 60 frames are about one second; asking for 0.9 leaves room for a few frames lost as the
        // pause ends.
        EXPECT_GT(eng::time::now(), t + 0.9);
        if (half == 0) {
            until([] { return !GameManager::instance->unstarted; }, 60 * 20);
            // gm still belongs to the running half here. The next round fetches the instance
            // again, because the second half comes with a new director.
            gm->zetimestart -= GameManager::halfLength + 1;
            // The second half is a new scene (its director may reuse the old one's address).
            ASSERT_TRUE(until([] { return GameManager::halftime == 1; }, 1200));
            frames(2);
        }
    }
    TeamSelection::ilang = English;
}

}  // namespace
