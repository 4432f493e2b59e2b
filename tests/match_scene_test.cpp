// The match scene on the headless back end, seeded: set-up, walk-on, clock, halves.
#include <gtest/gtest.h>

#include <filesystem>

#include <cmath>
#include <functional>
#include <utility>

#include "engine/core/app.h"
#include "engine/core/clock.h"
#include "engine/core/paths.h"
#include "engine/core/prefs.h"
#include "engine/core/random.h"
#include "engine/gui/draw_backend.h"
#include "engine/physics/ball_body.h"
#include "engine/platform/headless/headless_backend.h"
#include "engine/render/components.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "engine/services/game_services.h"
#include "engine/services/later.h"
#include "game/laws/ball.h"
#include "game/league/cup.h"
#include "game/league/group_stage.h"
#include "game/league/saved_progress.h"
#include "game/match/camera_script.h"
#include "game/match/game_manager.h"
#include "game/match/match_start.h"
#include "game/match/match_stats.h"
#include "game/players/bplayer.h"
#include "game/screens/full_time_screen.h"
#include "game/screens/menu3d.h"
#include "game/screens/opponent_selection.h"
#include "game/screens/pools_screen.h"
#include "game/screens/team_selection.h"
#include "game/ui/ads.h"

namespace {

// The headless clock, but a frame may span time away: a hidden page runs no frames.
struct AwayBackend : eng::HeadlessBackend {
    double away = 0;
    double poll(eng::Input& in) override {
        return eng::HeadlessBackend::poll(in) + std::exchange(away, 0.0);
    }
};

class MatchScene : public ::testing::Test {
protected:
    AwayBackend backend;
    eng::App app{backend};
    bool adsWereEnabled = Ads::enabled;

    // An interstitial holds the match until someone closes it: only the test of the
    // advertising object lets it show.
    void SetUp() override { Ads::enabled = false; }
    void start(int home = 0, int away = 1) {
        eng::prefs().openInMemory();
        startOnStore(home, away);
    }
    // Keeps what the store holds: a competition in progress.
    void startOnStore(int home, int away) {
        eng::rng().seed(7);
        prepareMatch(home, away, 0);
        GameManager::configuration = GameManager::oppoconfiguration = 1;
        write(kFirstStart, 1);
        eng::loadScene("stadium1");
        eng::applyPendingLoad();
    }
    void TearDown() override {
        if (eng::clock().paused()) eng::App::setPaused(false);
        eng::unloadAll();
        Ads::enabled = adsWereEnabled;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) app.frame();
    }
    bool runUntil(const std::function<bool()>& done, int maxFrames) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            app.frame();
        }
        return done();
    }
    static GameManager& gm() { return *GameManager::instance; }
    static BPlayer& p1(int n) { return *GameManager::team1Players[n]; }
    static BPlayer& p2(int n) { return *GameManager::team2Players[n]; }
    static eng::Node& ballNode() { return *gm().ball; }
    bool kickOff() {
        return runUntil([] { return Ball::phase == GameManager::phasePlay; }, 900);
    }
    // The reloaded director may sit where the first half's was: tell the halves apart by state.
    static bool secondHalfLoaded() { return GameManager::halftime == 1 && GameManager::instance->unstarted; }
    // Ends the running half at once, as if its 150 seconds had passed.
    void endHalfNow() { gm().zetimestart -= GameManager::halfLength + 1; }
    // Kicks off both halves and ends the match with the given score.
    void playToFullTime(int score1, int score2) {
        ASSERT_TRUE(kickOff());
        endHalfNow();
        ASSERT_TRUE(runUntil(secondHalfLoaded, 900));
        ASSERT_TRUE(kickOff());
        GameManager::team1Score = score1;
        GameManager::team2Score = score2;
        int fulltimes = GameManager::fulltimes;
        endHalfNow();
        ASSERT_TRUE(runUntil([&] { return GameManager::fulltimes != fulltimes; }, 900));
    }
    void placeBall(float x, float z) {
        ballNode().setPosition({x, Ball::restHeight, z});
        ballNode().get<eng::BallBody>()->setVelocity({});
    }
};

TEST_F(MatchScene, FormationSlotsAndTunnelStartFollowTheSide) {
    start();
    EXPECT_FLOAT_EQ(p1(0).oriz, 51.7f);
    EXPECT_FLOAT_EQ(p1(0).startz, 50);
    EXPECT_FLOAT_EQ(p1(9).aimx, -3);
    EXPECT_FLOAT_EQ(p1(9).aimz, 1);
    EXPECT_FLOAT_EQ(p1(10).aimx, 3);
    EXPECT_TRUE(p1(9).engage && p1(10).engage && !p2(9).engage);
    EXPECT_FLOAT_EQ(p2(9).orix, -8);
    EXPECT_FLOAT_EQ(p2(9).oriz, -7.5f);
    EXPECT_EQ(p1(4).direction, -1);
    EXPECT_EQ(p2(4).direction, 1);
    // The tunnel beside the halfway line, where each player enters.
    EXPECT_FLOAT_EQ(p1(7).x, 7 - 36);
    EXPECT_FLOAT_EQ(p1(7).z, 3);
    EXPECT_FLOAT_EQ(p2(7).z, -3);
    EXPECT_EQ(GameManager::referees[0]->number, 20);
    EXPECT_EQ(GameManager::referees[2]->liftdirection, -1);
}

TEST_F(MatchScene, EverybodyReachesHisPlaceBeforeTheKickOff) {
    start();
    ASSERT_TRUE(kickOff());
    EXPECT_NEAR(gm().zetime, GameManager::halfLength, 0.1);
    for (auto* roster : {&GameManager::team1Players, &GameManager::team2Players})
        for (BPlayer* p : *roster) {
            eng::Vec3 q = p->node->position();
            EXPECT_LT(std::hypot(q.x - p->aimx, q.z - p->aimz), 1.5f) << p->node->name;
        }
}

TEST_F(MatchScene, TheBallStaysOnTheCentreSpotDuringTheWalkOn) {
    start();
    frames(60);
    ballNode().get<eng::BallBody>()->setVelocity({8, 3, 5});
    frames(120);
    eng::Vec3 b = ballNode().position();
    EXPECT_NEAR(b.x, 0, 1e-3);
    EXPECT_NEAR(b.z, 0, 1e-3);
    EXPECT_NEAR(b.y, Ball::restHeight, 1e-3);
    EXPECT_EQ(Ball::holded, 0);
}

// The board's texts are measured where they are drawn: a headless pass builds no font for them.
TEST_F(MatchScene, TheScoreBoardIsMeasuredOnlyWhenAWindowDrawsIt) {
    struct Counter : eng::gui::DrawBackend {
        int vertices = 0;
        ImTextureID texture(eng::Texture&) override { return reinterpret_cast<ImTextureID>(1); }
        void render(ImDrawList* const* lists, int count) override {
            for (int i = 0; i < count; ++i) vertices += lists[i]->VtxBuffer.Size;
        }
    };
    start();
    frames(3);
    EXPECT_FALSE(gm().scoreLines[0].made);
    Counter window;
    eng::gui::setDrawBackend(&window);
    frames(1);
    eng::gui::setDrawBackend(nullptr);
    EXPECT_EQ(gm().scoreLines[0].text, GameManager::team1 + " 0");
    EXPECT_EQ(gm().scoreLines[1].text, GameManager::team2 + " 0");
    EXPECT_GT(gm().scoreLines[1].nameWidth, 0);
    EXPECT_GT(window.vertices, 0);
}

TEST_F(MatchScene, ClashingShirtsDressTheSecondSideInANeutralShirt) {
    struct Case {
        int home, away;
        const char* shirt2;  // prefix of team 2's outfield shirt
    };
    for (Case c : {Case{0, 28, "Quelborn/Up/o"}, Case{0, 1, "Quelborn/Up/real_Shirt"}}) {
        start(c.home, c.away);
        auto shirt = [](BPlayer& p, int slot) { return p.skin->material(slot).mainTexture->path; };
        EXPECT_EQ(shirt(p2(5), 1).rfind(c.shirt2, 0), 0u) << shirt(p2(5), 1);
        EXPECT_EQ(shirt(p2(5), 4), shirt(p2(5), 1));
        EXPECT_EQ(shirt(p2(0), 1), "Quelborn/Up/1");
        EXPECT_EQ(shirt(p1(0), 1), "Quelborn/Up/0");
        EXPECT_EQ(shirt(p1(3), 1), "Quelborn/Up/paris_Shirt");
        EXPECT_EQ(shirt(p2(3), 5), std::string("Quelborn/Mid/") + (c.away == 1 ? "real" : "chelsea") + "_Shorts");
        eng::unloadAll();
    }
}

TEST_F(MatchScene, TimeInTheBackgroundDoesNotCount) {
    start();
    eng::App::setPaused(true);  // before the kick-off: must not lengthen the half
    frames(300);
    eng::App::setPaused(false);
    ASSERT_TRUE(kickOff());
    frames(600);
    float before = gm().zetime;
    eng::App::setPaused(true);
    frames(3600);
    eng::App::setPaused(false);
    frames(1);
    EXPECT_NEAR(gm().zetime, before - 1 / 60.f, 0.05f);
    EXPECT_NEAR(gm().zetime, GameManager::halfLength - 10, 0.1f);
}

TEST_F(MatchScene, TimeAwayWithNoFramesDoesNotCount) {
    start();
    ASSERT_TRUE(kickOff());
    frames(600);
    const float before = gm().zetime;
    eng::App::setPaused(true);
    backend.away = 7.2;
    eng::App::setPaused(false);
    frames(1);
    EXPECT_NEAR(gm().zetime, before, 1e-3f) << "the frame after the time away adds none";
    frames(60);
    EXPECT_NEAR(gm().zetime, before - 1, 0.02f);
}

TEST_F(MatchScene, HalfTimeReloadsWithSidesReversedAndTheScoreKept) {
    start();
    ASSERT_TRUE(kickOff());
    GameManager::team1Score = 2;
    GameManager::team2Score = 1;
    endHalfNow();
    ASSERT_TRUE(runUntil(secondHalfLoaded, 900));
    EXPECT_EQ(GameManager::halftime, 1);
    EXPECT_EQ(GameManager::team1Score, 2);
    EXPECT_EQ(GameManager::team2Score, 1);
    EXPECT_EQ(GameManager::direction[0], 1);
    EXPECT_FLOAT_EQ(p1(0).oriz, -51.7f);
    EXPECT_FLOAT_EQ(p1(9).aimz, -1);
    EXPECT_TRUE(p1(9).engage);
    EXPECT_FLOAT_EQ(p2(9).oriz, 7.5f);
    EXPECT_EQ(Ball::phase, 1);
}

// The director may run again in the frame that asked for the next scene, before the load:
// the half is still handed on once, and half time never turns into full time.
TEST_F(MatchScene, TheEndOfAHalfIsHandedOnOnceWhileTheNextSceneIsOnItsWay) {
    start();
    ASSERT_TRUE(kickOff());
    for (const char* next : {"stadium1", "FullTime"}) {
        SCOPED_TRACE(next);
        const int half = GameManager::halftime, fulltimes = GameManager::fulltimes;
        gm().zetimestart -= GameManager::halfLength + 11;  // past the walk-off
        gm().computeClock();
        for (int i = 0; i < 3; ++i) gm().update();
        EXPECT_EQ(eng::pendingScene(), next);
        EXPECT_EQ(GameManager::halftime, 1);
        EXPECT_EQ(GameManager::fulltimes, fulltimes + half);
        if (half == 0) {
            eng::applyPendingLoad();
            ASSERT_TRUE(kickOff());
        }
    }
}

TEST_F(MatchScene, TheGameCountsEachMatchFromNothingAndTheSecondHalfGoesOnFromTheFirst) {
    MatchStats::shots = {4, 2};
    MatchStats::fouls = {1, 3};
    MatchStats::goals = {MatchGoal{1, 9, 1, 20, false}};
    start();
    EXPECT_EQ(MatchStats::shots, (std::array<int, 2>{0, 0})) << "the last match's figures";
    EXPECT_EQ(MatchStats::fouls, (std::array<int, 2>{0, 0}));
    EXPECT_TRUE(MatchStats::goals.empty());
    // A goal for team 2 by its number 7 while nobody can touch the ball, on the walk-on.
    frames(2);
    Ball::lastscorer = Ball::lastTouched = 1;
    Ball::lastPlayerTouched = 7;
    GameManager::team2Score = 1;
    frames(2);
    ASSERT_EQ(MatchStats::goals.size(), 1u) << "the game counts its own match, as the sim does";
    EXPECT_EQ(MatchStats::goals[0].team, 2);
    EXPECT_EQ(MatchStats::goals[0].number, 7);
    EXPECT_EQ(MatchStats::goals[0].half, 1);
    EXPECT_FALSE(MatchStats::goals[0].ownGoal);
    ASSERT_TRUE(kickOff());
    frames(60);
    EXPECT_GT(MatchStats::openSteps, 0);
    MatchStats::shots = {4, 2};
    endHalfNow();
    ASSERT_TRUE(runUntil(secondHalfLoaded, 900));
    EXPECT_EQ(MatchStats::shots, (std::array<int, 2>{4, 2}));
    EXPECT_EQ(MatchStats::goals.size(), 1u);
}

TEST_F(MatchScene, FullTimeCreditsAWinAndStoresTheFriendlyResult) {
    start();
    ASSERT_TRUE(kickOff());
    endHalfNow();
    ASSERT_TRUE(runUntil(secondHalfLoaded, 900));
    ASSERT_TRUE(kickOff());
    GameManager::team1Score = 3;
    GameManager::team2Score = 1;
    int fulltimes = GameManager::fulltimes;
    endHalfNow();
    ASSERT_TRUE(runUntil([&] { return GameManager::fulltimes != fulltimes; }, 900));
    EXPECT_EQ(GameManager::fulltimes, fulltimes + 1);  // once, not once per frame
    EXPECT_EQ(read(kCredits), 5 + 3);
    EXPECT_EQ(read(kScoreTotal), 3 + 10);
    EXPECT_EQ(read(kFriendlyResult1), 3);
    EXPECT_EQ(read(kFriendlyResult2), 1);
    frames(5);
    EXPECT_EQ(GameManager::fulltimes, fulltimes + 1);
}

TEST_F(MatchScene, FullTimeInTheCompetitionHandsTheResultOnAndPostsTheTotal) {
    const std::string oldDir = eng::dataDir();
    const std::string dir = ::testing::TempDir() + "elevens-fulltime-" + std::to_string(::getpid());
    // A folder left by an earlier run with the same process id would bring its leaderboard.
    std::filesystem::remove_all(dir);
    ASSERT_TRUE(eng::prepareDataDir(dir));
    eng::setDataDir(dir);
    auto& services = eng::services::gameServices();
    // Signed in by an earlier test, the services would keep that test's leaderboard.
    services.signOut();
    bool signedIn = false;
    services.signIn([&](bool ok) { signedIn = ok; });
    for (int i = 0; i < 100 && !signedIn; ++i) eng::services::runDue(eng::services::now() + 0.1);
    ASSERT_TRUE(signedIn);
    Menu3D::playgame = true;

    eng::prefs().openInMemory();
    TeamSelection::buildTeamLists();
    writeFreshCompetition();
    const int player = 0;
    TeamSelection::choose(player);
    Menu3D::lost = Menu3D::win = false;
    auto competitionMatch = [&](int opponent) {
        startOnStore(player, opponent);
        Menu3D::worldcup = true;
    };
    // NEXT on the results and on the standings: the slots turn towards the next opponent.
    auto pressNextTwice = [] {
        Pools results;
        results.day = read(kPoolDay);
        results.next();
        Pools standings;
        standings.day = read(kPoolDay);
        standings.next();
    };

    // A group day: three points, the next day, the group screen.
    const int groupRival = groupOpponent(0);
    competitionMatch(groupRival);
    playToFullTime(2, 0);
    EXPECT_EQ(read(kPoolDay), 1);
    EXPECT_EQ(eng::prefs().getInt(pointsKey(player), -1), 3);
    EXPECT_EQ(eng::activeScene().name(), "FullTime");
    EXPECT_EQ(FullTimeScreen::then, "Pools");
    ASSERT_TRUE(services.playerBest());
    EXPECT_EQ(services.playerBest()->value, 2 + 10);

    // Two more wins outside the scene, then a knockout match: the winner goes through.
    pressNextTwice();
    GroupStage().calculatePoolScores(player, 3, groupOpponent(1), 0);
    pressNextTwice();
    GroupStage().calculatePoolScores(player, 3, groupOpponent(2), 0);
    ASSERT_EQ(read(kPoolDay), kFirstCupDay);
    ASSERT_FALSE(Menu3D::lost) << "nine points always qualify";
    pressNextTwice();
    const int cupRival = cupOpponent(kFirstCupDay, player);
    competitionMatch(cupRival);
    playToFullTime(1, 0);
    EXPECT_EQ(read(kPoolDay), kFirstCupDay + 1);
    EXPECT_EQ(eng::activeScene().name(), "FullTime");
    EXPECT_EQ(FullTimeScreen::then, "Cup");
    bool through = false;
    for (int j = 0; j < cupSlots(kFirstCupDay + 1); ++j) through |= getTeam2(kFirstCupDay + 1, j) == player;
    EXPECT_TRUE(through);
    EXPECT_EQ(services.playerBest()->value, 12 + 1 + 10);

    Menu3D::playgame = false;
    Menu3D::worldcup = false;
    services.signOut();
    eng::setDataDir(oldDir);
    std::filesystem::remove_all(dir);
}

TEST_F(MatchScene, OneAdvertisingObjectOutlivesTheReloadAndShowsOneInterstitial) {
    const bool wasEnabled = Ads::enabled;
    Ads::enabled = true;
    start();
    frames(1);
    Ads* ads = Ads::instance;
    ASSERT_NE(ads, nullptr);
    // The ad arrives 0.4 s after the request; the match asks for it 3 s in.
    frames(60 * 4);
    EXPECT_TRUE(ads->interstitial->isShowing());
    EXPECT_TRUE(gm().adShown);

    eng::loadScene("stadium1");
    frames(2);
    EXPECT_EQ(Ads::instance, ads);
    int count = 0;
    for (const auto& n : eng::activeScene().nodes()) count += n->name == "Ads" && !n->destroyed();
    EXPECT_EQ(count, 1);
    Ads::enabled = wasEnabled;
}

TEST_F(MatchScene, TheLinesStartTheRightRestartForTheRightSide) {
    struct Case {
        float x, z;
        int lastTouched;
        int state;  // the play state the line starts, 0 for a goal
        int team;   // the side of the taker
        int takerAction;
    };
    // Team 1 attacks z = -52.5 in the first half.
    const Case cases[] = {
        {34.6f, 10, 0, 10, 1, BPlayer::actionKickSidekick},  // touchline: the side that did not touch it
        {-34.6f, -20, 1, 10, 0, BPlayer::actionKickSidekick},
        {10, -53.2f, 1, 9, 0, BPlayer::actionKickCorner},    // off a defender: corner to the attackers
        {10, -53.2f, 0, 23, 1, BPlayer::actionKick6metre},   // off an attacker: goal kick, by the keeper
        {-10, 53.2f, 0, 9, 1, BPlayer::actionKickCorner},    // the other end, team 2 attacking
        {-10, 53.2f, 1, 23, 0, BPlayer::actionKick6metre},
        {2, 53.2f, 0, 0, 1, 0},                              // between the posts: a goal, no restart
    };
    start();
    ASSERT_TRUE(kickOff());
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.z));
        Ball::action = 1;
        for (auto* roster : {&GameManager::team1Players, &GameManager::team2Players})
            for (BPlayer* p : *roster) {
                p->action = 0;
                p->bdist = 100;
            }
        placeBall(c.x, c.z);
        Ball::lastTouched = c.lastTouched;
        Ball::nholded = 1000;  // no player takes it meanwhile
        int scored = GameManager::team1Score + GameManager::team2Score;
        frames(3);
        if (c.state == 0) {
            EXPECT_GT(Ball::butcountdown, 0);
            EXPECT_EQ(GameManager::team2Score + GameManager::team1Score, scored + 1);
            Ball::butcountdown = 0;
            continue;
        }
        EXPECT_EQ(Ball::action, c.state);
        const BPlayer& taker = c.team == 0 ? p1(Ball::kicknumber) : p2(Ball::kicknumber);
        EXPECT_EQ(taker.action, c.takerAction);
        EXPECT_EQ(taker.kickphase, 1);
        if (c.takerAction == BPlayer::actionKick6metre) {
            // The keeper of the side the goal kick is for, aiming at his own goal line.
            EXPECT_EQ(Ball::kicknumber, 0);
            EXPECT_FLOAT_EQ(taker.aimz, -51.5f * static_cast<float>(taker.direction));
        }
    }
}

TEST_F(MatchScene, TheCameraStaysInsideItsBox) {
    start();
    eng::Node* far = eng::activeScene().createNode("far");
    far->setPosition({200, 0, -300});
    eng::Node* cam = eng::activeScene().findWithTag("stadiumCamera");
    cam->get<CameraScript>()->target = far;
    frames(120);
    eng::Vec3 c = cam->position();
    EXPECT_LE(std::abs(c.x), 44.f);
    EXPECT_LE(std::abs(c.z), 63.5f);
    EXPECT_FLOAT_EQ(c.z, -63.5f);
}

}  // namespace
