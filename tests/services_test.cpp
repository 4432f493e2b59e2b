/*
 * Exercises the ad, sign-in and leaderboard services against a clock that the tests move by hand.
 * A request such as load or signIn queues its answer, and moving the clock on delivers it, so a
 * test can check that nothing is reported inside the call itself. The fixture puts back state that
 * outlives a test: the ad provider, the session and the data folder. The leaderboard tests keep
 * their database in a temporary folder. Clicks on overlays go through an otherwise empty GUI pass,
 * which is where their close buttons react.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>
#include <vector>

#include "engine/core/paths.h"
#include "engine/core/screen.h"
#include "engine/gui/gui.h"
#include "engine/input/input.h"
#include "engine/services/ads.h"
#include "engine/services/game_services.h"
#include "engine/services/later.h"

namespace fs = std::filesystem;
namespace gui = eng::gui;
namespace services = eng::services;

namespace {

// Owns a folder for the life of the object and deletes it with its contents. The process id tells
// parallel runs apart, and the address tells apart objects alive at the same time in one run.
struct TempDir {
    fs::path path;
    TempDir() {
        path = fs::temp_directory_path() / ("elevens-services-" + std::to_string(::getpid()) + "-" +
                                            std::to_string(reinterpret_cast<std::uintptr_t>(this)));
        fs::create_directories(path);
    }
    ~TempDir() { fs::remove_all(path); }
};

// Moves the service clock on, delivering what falls due on the way.
void advance(double seconds, double step = 0.1) {
    double end = services::now() + seconds;
    // Small steps let an answer that queues another one have that delivered within the same call
    // too. The final runDue lands exactly on end, which the sum of the steps may miss.
    for (double t = services::now(); t < end; t += step) services::runDue(t);
    services::runDue(end);
}

// One GUI pass in which the mouse goes down or up at (x, y).
void mouse(float x, float y, bool down) {
    eng::input().beginFrame();
    eng::input().pointerEvent(0, x, y, down);
    gui::beginPass();
    gui::endPass();
}

struct Services : ::testing::Test {
    std::string oldDir = eng::dataDir();
    void SetUp() override {
        eng::screen() = {1280, 720};
        eng::ads::setFailing(false);
        // A success clears any failure streak an earlier test left.
        eng::ads::Interstitial settle("settle");
        settle.load({});
        // 300 seconds in steps of 5 leave room for a retry delay that has grown over several
        // failures; a shorter wait could end with the load still pending.
        advance(300, 5);
    }
    void TearDown() override {
        services::gameServices().signOut();
        eng::setDataDir(oldDir);
    }
};

}  // namespace

TEST_F(Services, AdCallbacksArriveLaterAndNeverInsideTheCall) {
    eng::ads::Banner banner("banner");
    eng::ads::Interstitial inter("inter");
    int bannerLoaded = 0, loaded = 0, closed = 0;
    banner.setOnLoaded([&] { ++bannerLoaded; });
    inter.setOnLoaded([&] { ++loaded; });
    inter.setOnClosed([&] { ++closed; });
    banner.load({});
    inter.load({});
    inter.load({});  // a second load of the same interstitial is ignored
    EXPECT_EQ(loaded + bannerLoaded, 0);
    EXPECT_FALSE(inter.isLoaded());
    advance(1);
    EXPECT_EQ(loaded, 1);
    EXPECT_EQ(bannerLoaded, 1);

    inter.show();
    ASSERT_TRUE(inter.isShowing());
    EXPECT_TRUE(gui::modalOpen());
    gui::Rect x = eng::ads::interstitialCloseRect();
    mouse(x.x + 4, x.y + 4, true);
    mouse(x.x + 4, x.y + 4, false);
    EXPECT_FALSE(inter.isShowing());
    EXPECT_FALSE(gui::modalOpen());
    EXPECT_EQ(closed, 0) << "closing reports later";
    advance(0.1);
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(inter.isLoaded()) << "an interstitial shows once";
}

TEST_F(Services, AFailingProviderIsRetriedWithAGrowingDelayNotAStorm) {
    eng::ads::setFailing(true);
    int before = eng::ads::loadAttempts();
    // Retry at once on every failure, loading each new interstitial twice.
    std::unique_ptr<eng::ads::Interstitial> inter;
    std::vector<double> failures;
    std::size_t mostPending = 0;
    // A failure replaces the interstitial from within its own callback, so loadInter() has to
    // remain the last statement there: the object the callback was set on is gone by then.
    std::function<void()> loadInter = [&] {
        inter = std::make_unique<eng::ads::Interstitial>("inter");
        inter->setOnFailedToLoad([&](const std::string&) {
            failures.push_back(services::now());
            loadInter();
        });
        inter->load({});
        inter->load({});
    };
    loadInter();
    EXPECT_TRUE(failures.empty()) << "no failure is reported inside the load";
    for (int i = 0; i < 3000; ++i) {
        services::runDue(services::now() + 0.1);
        mostPending = std::max(mostPending, services::pendingCalls());
    }
    ASSERT_GE(failures.size(), 4u);
    EXPECT_LE(failures.size(), 9u) << "300 s of failures";
    // Attempts match failures one to one: the doubled load adds none, and neither does the last
    // request, which is still waiting for its turn.
    EXPECT_EQ(eng::ads::loadAttempts() - before, static_cast<int>(failures.size()));
    EXPECT_LE(mostPending, 1u);
    // Comparing two gaps takes three times, so i starts at 2; the four failures asserted above
    // guarantee at least two comparisons.
    for (std::size_t i = 2; i < failures.size(); ++i)
        EXPECT_GT(failures[i] - failures[i - 1], failures[i - 1] - failures[i - 2]) << "gap " << i;

    eng::ads::setFailing(false);
    bool ok = false;
    inter->setOnLoaded([&] { ok = true; });
    advance(200, 1);
    EXPECT_TRUE(ok) << "the pending retry succeeds once the provider recovers";
}

TEST_F(Services, SignInFailsLaterWhenTheDataFolderIsUnusable) {
    TempDir tmp;
    fs::path blocker = tmp.path / "file";
    std::ofstream(blocker) << "x";
    struct Case {
        std::string dir;
        bool ok;
    };
    for (const Case& c : {Case{(blocker / "sub").string(), false}, Case{"", false}, Case{(tmp.path / "profile").string(), true}}) {
        services::gameServices().signOut();
        eng::setDataDir(c.dir);
        int calls = 0;
        // Starting from the opposite of the expected answer keeps a callback that does not come
        // from passing by chance.
        bool result = !c.ok;
        services::gameServices().signIn([&](bool ok) {
            ++calls;
            result = ok;
        });
        EXPECT_EQ(calls, 0) << c.dir;
        advance(0.1);
        EXPECT_EQ(calls, 1) << c.dir;
        EXPECT_EQ(result, c.ok) << c.dir;
        EXPECT_EQ(services::gameServices().signedIn(), c.ok) << c.dir;
    }
}

TEST_F(Services, ADamagedLeaderboardFileFailsTheSignInCleanly) {
    TempDir tmp;
    std::ofstream(tmp.path / "leaderboard.sqlite") << std::string(4096, 'z');
    eng::setDataDir(tmp.path.string());
    // -1 marks a callback that has not come; false arrives as 0 and true as 1, so silence and a
    // refusal stay apart.
    int result = -1;
    services::gameServices().signIn([&](bool ok) { result = ok; });
    advance(0.1);
    EXPECT_EQ(result, 0);
}

// Rows another program left in the leaderboard, with no player or a time out of any
// calendar's range, are not shown; the good ones are.
TEST_F(Services, ALeaderboardRowWithNoPlayerOrAnImpossibleTimeIsNotShown) {
    TempDir tmp;
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open((tmp.path / "leaderboard.sqlite").c_str(), &db), SQLITE_OK);
        // Both bad rows score higher than the good one, so if either got through it would show in
        // the count and at the top.
        ASSERT_EQ(sqlite3_exec(db,
                               "CREATE TABLE scores (id INTEGER PRIMARY KEY, player TEXT, score INTEGER, at INTEGER);"
                               "INSERT INTO scores (player, score, at) VALUES (NULL, 900, 0), "
                               "('me', 800, 9223372036854775807), ('me', 120, 1700000000);",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(db);
    }
    eng::setDataDir(tmp.path.string());
    auto& gs = services::gameServices();
    gs.signIn({});
    auto top = gs.topScores(10);
    ASSERT_EQ(top.size(), 1u);
    EXPECT_EQ(top[0].value, 120);
    gs.showLeaderboard();
    gs.signOut();
}

TEST_F(Services, SubmittedScoresSurviveARestartWithTheirDates) {
    TempDir tmp;
    eng::setDataDir(tmp.path.string());
    auto& gs = services::gameServices();
    gs.submitScore(999);  // not signed in yet: ignored
    gs.signIn({});
    for (long long s : {120, 450, 300}) gs.submitScore(s);
    gs.signOut();

    // Signing out and in again with the same folder plays the part of the restart. Three scores
    // have to come back, not four, since 999 was sent before the first sign-in.
    gs.signIn({});
    auto top = gs.topScores(10);
    ASSERT_EQ(top.size(), 3u);
    EXPECT_EQ(top[0].value, 450);
    EXPECT_EQ(top[1].value, 300);
    EXPECT_EQ(top[2].value, 120);
    EXPECT_TRUE(std::regex_match(top[0].date, std::regex(R"(\d{4}-\d{2}-\d{2})"))) << top[0].date;
    ASSERT_TRUE(gs.playerBest());
    EXPECT_EQ(gs.playerBest()->value, 450);

    gs.showLeaderboard();
    EXPECT_TRUE(gui::modalOpen());
    gui::Rect close = gs.leaderboardCloseRect();
    mouse(close.x + 3, close.y + 3, true);
    mouse(close.x + 3, close.y + 3, false);
    EXPECT_FALSE(gs.leaderboardVisible());
    EXPECT_FALSE(gui::modalOpen());
}
