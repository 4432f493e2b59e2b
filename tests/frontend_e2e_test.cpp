// The whole front end end to end: the game binary driven by an input script, and a
// competition played screen by screen in this process; the preferences are read back
// with the sqlite3 shell, as a player's profile would be inspected.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "test_support.h"
#include "engine/services/ads.h"
#include "frontend_fixture.h"
#include "game/laws/ball.h"
#include "game/league/catalogue.h"
#include "game/league/cup.h"
#include "game/league/group_stage.h"
#include "game/league/resume.h"
#include "game/league/saved_progress.h"
#include "game/match/game_manager.h"
#include "game/match/match_stats.h"
#include "game/screens/full_time_screen.h"

namespace fs = std::filesystem;

namespace {

using test_support::shell;

// One key of the store as the sqlite3 shell reads it; -99 when it is not there.
int pref(const fs::path& db, const std::string& key) {
    const std::string v = shell("sqlite3 '" + db.string() + "' \"select ival from prefs where key='" + key + "'\"");
    return v.empty() ? -99 : std::stoi(v);
}

// The scenes a run went through, in order, from its log.
std::vector<std::string> scenes(const std::string& log) {
    std::vector<std::string> out;
    std::regex line(R"(\[info\] scene (\S+))");
    for (auto it = std::sregex_iterator(log.begin(), log.end(), line); it != std::sregex_iterator(); ++it)
        out.push_back((*it)[1]);
    return out;
}

std::string join(const std::vector<std::string>& v) {
    std::string s;
    for (const auto& x : v) s += (s.empty() ? "" : " ") + x;
    return s;
}

struct GameRun {
    int status = -1;
    std::string log;
};

// The headless game on a 1280 x 720 screen with the profile in `dir` and a script (beside the
// profile: the game reads no file in its data folder), speaking lang (none: the system's,
// which is English here).
GameRun runGame(const fs::path& dir, const std::string& script, long long frames, const std::string& lang = "en") {
    fs::create_directories(dir);
    const fs::path file = dir.string() + "-script.txt";
    std::ofstream(file) << script;
    const std::string cmd = "env LC_ALL=C " + std::string(ELEVENS_HEADLESS_BIN) + " --seed 4 --size 1280x720" +
                            (lang.empty() ? "" : " --lang " + lang) + " --data-dir '" + dir.string() + "' --script '" +
                            file.string() + "' --frames " + std::to_string(frames) + " 2>&1";
    GameRun r;
    r.log = shell(cmd + "; echo \"status $?\"");
    fs::remove(file);
    std::smatch m;
    if (std::regex_search(r.log, m, std::regex(R"(status (\d+)\s*$)"))) r.status = std::stoi(m[1]);
    return r;
}

struct E2E : ::testing::Test {
    fs::path dir = fs::temp_directory_path() /
                   ("elevens-e2e-" + std::to_string(::getpid()) + "-" +
                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
    void SetUp() override { fs::remove_all(dir); }
    void TearDown() override { fs::remove_all(dir); }
};

// Where a player taps on a 1280 x 720 screen.
constexpr const char* kParis = "60 128";
constexpr const char* kReal = "222 128";
constexpr const char* kPlusSpeed = "725 149";
constexpr const char* kFriendly = "271 394";
constexpr const char* kCupButton = "595 394";
constexpr const char* kChangeTeam = "271 463";
constexpr const char* kCreditsButton = "595 463";
constexpr const char* kDifficultySwitch = "595 599";
constexpr const char* kLanguageSwitch = "595 668";
constexpr const char* kLeaderboard = "1099 49";
constexpr const char* k244 = "275 488";
constexpr const char* kStrategyPlay = "275 639";
constexpr const char* kOpponentPlay = "316 580";
constexpr const char* kCloseAd = "1042 112";

TEST_F(E2E, AFriendlyFromTheTeamChoiceToFullTimeAndBackToTheMenu) {
    std::ostringstream s;
    s << "10 tap " << kParis << "  # the team\n"
      << "40 tap " << kPlusSpeed << "  # speed up, paid with a credit\n"
      << "50 tap " << kDifficultySwitch << "  # Normal to Hard\n"
      << "70 tap " << kFriendly << "\n"
      << "100 tap " << kReal << "  # the opponent\n"
      << "130 tap " << k244 << "\n"
      << "150 tap " << kStrategyPlay << "\n"
      << "180 tap " << kOpponentPlay << "\n"
      << "250 button Fire1 down  # the instructions box\n"
      << "256 button Fire1 up\n";
    // Whenever the house advertisement covers the screen, its close button.
    for (int f = 300; f < 26000; f += 40) s << f << " tap " << kCloseAd << "\n";
    s << "27000 quit\n";
    const GameRun r = runGame(dir, s.str(), 30000);
    ASSERT_EQ(r.status, 0) << r.log;
    EXPECT_EQ(join(scenes(r.log)),
              "SelectPlayerTeam Menu SelectOppoTeam Strategy Opponent stadium1 stadium1 FullTime Menu");

    const fs::path db = dir / "prefs.sqlite";
    const int home = pref(db, "friendlyresult1"), away = pref(db, "friendlyresult2");
    ASSERT_GE(home, 0) << "the friendly reached full time";
    ASSERT_GE(away, 0);
    const bool won = home > away;
    EXPECT_EQ(pref(db, "cred"), 5 - 1 + (won ? 3 : 0)) << home << "-" << away;
    EXPECT_EQ(pref(db, "sc"), won ? home + 10 : home == away ? home + 3 : 0);
    EXPECT_EQ(pref(db, "parisf0"), pref(db, "paris" "s0")) << "the paid step made the new level the ceiling";
    EXPECT_EQ(pref(db, "firststart"), 1);
    EXPECT_EQ(pref(db, "difficulty"), 2);
}

// The menu's language switch is kept in the profile; --lang speaks for its own run only.
TEST_F(E2E, TheLanguageSwitchIsKeptAndTheCommandLineWinsForItsRun) {
    const fs::path db = dir / "prefs.sqlite";
    // A first run in German: the team, then the switch goes on to Italian.
    GameRun r =
        runGame(dir, std::string("10 tap ") + kParis + "\n40 tap " + kLanguageSwitch + "\n80 quit\n", 200, "de");
    ASSERT_EQ(r.status, 0) << r.log;
    EXPECT_EQ(pref(db, "language"), Italian);
    // The next run, with no --lang, opens on the menu in Italian: on to Portuguese.
    const std::string press = std::string("10 tap ") + kLanguageSwitch + "\n40 quit\n";
    r = runGame(dir, press, 200, "");
    ASSERT_EQ(r.status, 0) << r.log;
    EXPECT_EQ(join(scenes(r.log)), "Menu");
    EXPECT_EQ(pref(db, "language"), Portuguese);
    // --lang fr speaks French over the kept Portuguese: on to Spanish.
    r = runGame(dir, press, 200, "fr");
    ASSERT_EQ(r.status, 0) << r.log;
    EXPECT_EQ(pref(db, "language"), Spanish);
}

TEST_F(E2E, EscapeLeavesEveryScreenPausesTheMatchAndQuitsFromTheMenu) {
    std::ostringstream s;
    auto key = [&](int f, const char* name, int hold = 5) {
        s << f << " key down " << name << "\n" << f + hold << " key up " << name << "\n";
    };
    auto escape = [&](int f, int hold = 5) { key(f, "escape", hold); };
    s << "10 tap " << kParis << "\n" << "40 tap " << kFriendly << "\n";
    escape(70);  // opponent choice -> menu
    s << "100 tap " << kCupButton << "\n";
    escape(130);  // formation -> menu
    s << "160 tap " << kCupButton << "\n" << "190 tap " << kStrategyPlay << "\n";
    escape(220);  // pre-match -> menu
    s << "250 tap " << kFriendly << "\n" << "280 tap " << kReal << "\n" << "310 tap " << kStrategyPlay << "\n"
      << "340 tap " << kOpponentPlay << "\n";
    escape(400);        // the match pauses
    key(410, "right");  // "leave the match"
    key(420, "return");
    escape(430);        // "no": back to the pause
    escape(440);        // the match goes on
    escape(460);        // paused again
    key(470, "right");
    key(480, "return");
    key(490, "return");  // "yes" -> menu
    s << "600 tap " << kCreditsButton << "\n";
    escape(630);  // the credits screen closes; the menu stays
    s << "670 tap " << kLeaderboard << "\n";
    escape(700);  // the leaderboard closes; the menu stays
    s << "730 tap " << kChangeTeam << "\n";
    escape(760);  // the team choice goes back to the menu
    escape(790);  // the menu quits
    const GameRun r = runGame(dir, s.str(), 5000);
    ASSERT_EQ(r.status, 0) << r.log;
    EXPECT_EQ(join(scenes(r.log)),
              "SelectPlayerTeam Menu SelectOppoTeam Menu Strategy Menu Strategy Opponent Menu SelectOppoTeam Strategy "
              "Opponent stadium1 Menu SelectPlayerTeam Menu");
    EXPECT_NE(r.log.find("quit after 791 frames"), std::string::npos) << r.log;
    EXPECT_EQ(pref(dir / "prefs.sqlite", "poolday"), 0);
}

// ---- A competition played screen by screen -------------------------------------------

using frontend_test::FrontEnd;

class CompetitionRun : public FrontEnd {
protected:
    int matches = 0;
    std::vector<std::string> path;

    void pickTeam(int team) {
        open("SelectPlayerTeam");
        TeamSelection* ts = nullptr;
        eng::activeScene().forEach<TeamSelection>([&](TeamSelection& t) { ts = &t; });
        ASSERT_NE(ts, nullptr);
        player.tap(ts->grid.buttonBox(team, ts->size, ts->scl));
    }
    // Each frame the player looks at the screen and does what it asks, winning every match
    // in its last seconds, until stop() says so on a screen.
    void play(const std::function<bool(const std::string&)>& stop) {
        const float scl = 0.9f, x0 = (1280 - 1380 * scl) / 2, y0 = (720 - 900 * scl) / 2;
        int scoredIn = -1;  // the full-time count of the match last given its goal
        for (long long f = 0; f < 400000; ++f) {
            app.frame();
            const std::string s = scene();
            if (path.empty() || path.back() != s) path.push_back(s);
            if (!player.idle()) continue;
            if (stop(s)) break;
            if (s == "Menu") {
                if (Menu3D::instance && f % 20 == 0)
                    player.tap(Menu3D::instance->canvas->screenRect(Menu3D::instance->texts[1]));
            } else if (s == "Strategy") {
                if (f % 20 == 0) player.tap(x0 + 285 * scl, y0 + 340 * scl + 5 * 84 * scl);
            } else if (s == "Opponent") {
                if (f % 20 == 0) player.tap(1280 * 0.25f, 580);
            } else if (s == "stadium1") {
                GameManager* gm = GameManager::instance;
                if (Ads::instance && Ads::instance->interstitial && Ads::instance->interstitial->isShowing()) {
                    player.tap(eng::ads::interstitialCloseRect());
                } else if (gm && GameManager::halftime == 1 && !gm->unstarted && gm->zetime < 2) {
                    // One goal at a time, each counted before the next, as the match scores them.
                    const auto counted = static_cast<int>(MatchStats::goals.size());
                    if (GameManager::team1Score <= GameManager::team2Score &&
                        counted == GameManager::team1Score + GameManager::team2Score) {
                        Ball::lastscorer = Ball::lastTouched = 0;
                        ++GameManager::team1Score;
                    }
                    if (scoredIn != GameManager::fulltimes) {
                        scoredIn = GameManager::fulltimes;
                        ++matches;
                    }
                }
            } else if (s == "FullTime") {
                if (f % 20 == 0) player.press(eng::Key::Space);
            } else if (s == "Pools") {
                if (f % 20 == 0) player.tap(1000 * scl + 100, 40);
            } else if (s == "Cup") {
                if (f % 20 == 0) player.tap(700 * scl + 100, 40);
            }
        }
    }
};

TEST_F(CompetitionRun, ThreeGroupDaysAndAKnockoutRoundFromTheMenu) {
    Ads::enabled = true;
    eng::ads::setFailing(false);
    write(kFirstStart, 1);
    const int team = 5;  // totenham
    pickTeam(team);
    play([&](const std::string& s) { return s == "Menu" && matches == 4; });
    ASSERT_EQ(matches, 4) << join(path);
    EXPECT_EQ(scene(), "Menu");
    EXPECT_EQ(join(path),
              "SelectPlayerTeam Menu Strategy Opponent stadium1 FullTime Pools Menu Strategy Opponent stadium1 FullTime "
              "Pools Menu Strategy Opponent stadium1 FullTime Pools Cup Menu Strategy Opponent stadium1 FullTime Cup "
              "Menu");
    eng::prefs().commit();

    const fs::path db = dir / "prefs.sqlite";
    EXPECT_EQ(pref(db, "poolday"), kFirstCupDay + 1);
    EXPECT_EQ(pref(db, "class_team_5"), 9) << "three wins";
    EXPECT_EQ(pref(db, "cred"), 5 + 4 * 3);
    EXPECT_GE(pref(db, "sc"), 4 * 11);
    EXPECT_EQ(pref(db, "team_4"), team) << "first of its group";
    bool through = false;
    for (int j = 0; j < cupSlots(kFirstCupDay + 1); ++j) through |= pref(db, cupSlotKey(kFirstCupDay + 1, j)) == team;
    EXPECT_TRUE(through);
    EXPECT_EQ(shell("sqlite3 '" + db.string() + "' \"select sval from prefs where key='cupstage'\""), "1/8th of final\n");
}

TEST_F(CompetitionRun, FullTimeReportsTheMatchAsItWasCountedAndAKeyGoesOnToTheGroupScreen) {
    write(kFirstStart, 1);
    pickTeam(5);  // totenham, group B
    play([&](const std::string& s) { return s == "FullTime"; });
    ASSERT_EQ(scene(), "FullTime") << join(path);
    frames(3);
    ASSERT_EQ(scene(), "FullTime") << "the report waits";

    const MatchReport& r = FullTimeScreen::report;
    EXPECT_EQ(r.teams, (std::array<std::string, 2>{"totenham", TeamSelection::team2}));
    EXPECT_EQ(r.score, (std::array{GameManager::team1Score, GameManager::team2Score}));
    EXPECT_EQ(r.side, 0);
    EXPECT_EQ(r.shots, MatchStats::shots);
    EXPECT_EQ(r.onTarget, MatchStats::onTarget);
    EXPECT_EQ(r.passes, MatchStats::passes);
    EXPECT_EQ(r.fouls, MatchStats::fouls);
    EXPECT_EQ(r.yellow, MatchStats::yellow);
    EXPECT_EQ(r.red, MatchStats::red);
    EXPECT_GT(r.passes[0] + r.passes[1], 0);
    EXPECT_EQ(r.possession[0] + r.possession[1], 100) << "open play was counted in the game";
    EXPECT_EQ(r.possession[0], std::lround(MatchStats::possession(0)));
    ASSERT_EQ(r.goals[0].size() + r.goals[1].size(), MatchStats::goals.size());
    for (std::size_t side = 0; side < 2; ++side)
        EXPECT_EQ(static_cast<int>(r.goals[side].size()), r.score[side]) << "every goal has its scorer, side " << side;
    for (const MatchGoal& g : MatchStats::goals) {
        const auto& mine = r.goals[static_cast<std::size_t>(g.team - 1)];
        const MatchMinute m = matchMinute(g.half, g.clock);
        EXPECT_TRUE(std::any_of(mine.begin(), mine.end(), [&](const ReportGoal& x) {
            return x.when.minute == m.minute && x.when.added == m.added;
        }));
    }

    // What it says, in the player's words.
    const ReportWords w = reportWords(r);
    EXPECT_EQ(w.occasion, "Group B, day 1 of 3");
    EXPECT_EQ(w.score, std::to_string(r.score[0]) + " - " + std::to_string(r.score[1]));
    EXPECT_EQ(w.verdict, "You won");
    ASSERT_EQ(w.rows.size(), 7u);
    EXPECT_EQ(w.rows[0].shown[0], std::to_string(r.possession[0]) + " %");
    EXPECT_EQ(w.rows[1].label, "Shots");
    EXPECT_EQ(w.rows[1].shown[1], std::to_string(MatchStats::shots[1]));
    EXPECT_EQ(w.rows[3].shown[0], std::to_string(MatchStats::passes[0]));
    EXPECT_EQ(w.rows[4].values, MatchStats::fouls);

    // A key goes on to where full time went before the report.
    player.press(eng::Key::Return);
    act();
    EXPECT_EQ(scene(), "Pools");
    EXPECT_EQ(read(kPoolDay), 1);
}

TEST_F(CompetitionRun, ARunEndedOnTheGroupScreenIsTakenUpOnTheSameDayWithTheSameTeamAndOpponent) {
    write(kFirstStart, 1);
    pickTeam(5);  // totenham
    play([&](const std::string& s) { return s == "Pools" && matches == 2; });
    ASSERT_EQ(scene(), "Pools") << join(path);
    const std::array<int, 3> opponents = Menu3D::adversaires;
    eng::prefs().commit();

    // The system ends the game on the group screen, before its NEXT; a new run starts.
    eng::unloadAll();
    eng::prefs().open((dir / "prefs.sqlite").string());
    TeamSelection::team1.clear();
    TeamSelection::playerTeam = TeamSelection::t1 = 0;
    Menu3D::groupe = -1;
    Menu3D::adversaires = {};
    ASSERT_TRUE(resumeSavedTeam());
    EXPECT_EQ(TeamSelection::team1, "totenham");
    EXPECT_EQ(read(kPoolDay), 2);
    EXPECT_EQ(Menu3D::adversaires, opponents);
    EXPECT_EQ(getTeam(4 * Menu3D::groupe + 1), opponents[2]) << "the slots turned as NEXT would have";

    open("Menu");
    path.clear();
    play([&](const std::string& s) { return s == "stadium1"; });
    EXPECT_EQ(join(path), "Menu Strategy Opponent stadium1");
    EXPECT_EQ(TeamSelection::team1, "totenham");
    EXPECT_EQ(TeamSelection::team2, teamName(opponents[2])) << "the third day's opponent";
}

TEST_F(E2E, ALaterStartOpensTheMenuWithTheKeptCompetition) {
    const std::string quit = "key down escape\n";
    const GameRun first = runGame(dir, std::string("10 tap ") + kParis + "\n40 " + quit + "45 key up escape\n", 200);
    ASSERT_EQ(first.status, 0) << first.log;
    EXPECT_EQ(join(scenes(first.log)), "SelectPlayerTeam Menu");
    const fs::path db = dir / "prefs.sqlite";
    shell("sqlite3 '" + db.string() + "' \"update prefs set ival=1 where key='poolday'\"");  // a day played

    const GameRun second = runGame(dir, std::string("20 ") + quit + "25 key up escape\n", 200);
    ASSERT_EQ(second.status, 0) << second.log;
    EXPECT_EQ(join(scenes(second.log)), "Menu");
    EXPECT_EQ(pref(db, "poolday"), 1);
    EXPECT_EQ(pref(db, "playerteam"), 0);
}

}  // namespace
