// The instant replay: the ring that records the drawing, a goal's replay that leaves the
// match exactly as it would have been, stands the clock and gives way to a tap, a key or a
// button, and the pause's way to see the goal again.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/app.h"
#include "engine/core/clock.h"
#include "engine/core/prefs.h"
#include "engine/core/random.h"
#include "engine/physics/ball_body.h"
#include "engine/platform/headless/headless_backend.h"
#include "engine/scene/scene_manager.h"
#include "frontend_fixture.h"
#include "game/laws/ball.h"
#include "game/laws/cage_goal.h"
#include "game/league/saved_progress.h"
#include "game/match/camera_script.h"
#include "game/match/game_manager.h"
#include "game/match/highlights.h"
#include "game/match/match_start.h"
#include "game/match/match_stats.h"
#include "game/match/replay.h"
#include "game/players/bplayer.h"
#include "game/screens/full_time_screen.h"

namespace {

// A sample recognised by its x, which the tests read back to tell which frame and slot they were
// given.
ReplaySample marked(float id) {
    ReplaySample s;
    s.position = {id, 0, 0};
    s.source = 0;
    return s;
}

// Everything of the match that moves or counts, the poses of every bone included.
std::string matchState() {
    // Writes the state as text, so two runs can be compared step by step with a plain ==. It needs
    // a loaded stadium with its ball, players and tagged camera, since it follows their pointers
    // unchecked, apart from empty places in the rosters.
    std::ostringstream s;
    // Nine significant digits are enough to tell any two different floats apart.
    s.precision(9);
    auto vec = [&](eng::Vec3 v) { s << v.x << ' ' << v.y << ' ' << v.z << ' '; };
    // A std::function because the lambda calls itself. It writes a node before its children, so
    // equal trees give equal text.
    std::function<void(const eng::Node&)> bones = [&](const eng::Node& n) {
        const eng::Quat q = n.localRotation();
        s << q.x << ' ' << q.y << ' ' << q.z << ' ' << q.w << ' ';
        vec(n.localPosition);
        for (const eng::Node* c : n.children()) bones(*c);
    };
    GameManager* gm = GameManager::instance;
    bones(*gm->ball);
    vec(gm->ball->get<eng::BallBody>()->velocity());
    s << Ball::action << ' ' << Ball::phase << ' ' << Ball::holded << ' ' << Ball::butcountdown << '\n';
    for (const auto* roster : {&GameManager::team1Players, &GameManager::team2Players, &GameManager::referees})
        for (const BPlayer* p : *roster) {
            if (!p) continue;
            bones(*p->node);
            s << p->action << ' ' << p->naction << ' ' << p->animator->currentName() << ' '
              << p->animator->normalizedTime() << '\n';
        }
    s << gm->zetime << ' ' << eng::time::now() << ' ' << GameManager::team1Score << ' ' << GameManager::team2Score;
    bones(*eng::activeScene().findWithTag("stadiumCamera"));
    // Draws from a copy, so the match's own generator doesn't move. The number still gives away a
    // run that has drawn more or fewer than the other.
    eng::Random next = eng::rng();
    s << next.unit();
    return s.str();
}

// Remembers the two static switches when made and puts them back when destroyed, also after an
// ASSERT has left the test early. It has to be made before a test changes them.
struct Restore {
    bool autoplay = Replay::autoplay, recording = Replay::recording;
    ~Restore() {
        Replay::autoplay = autoplay;
        Replay::recording = recording;
    }
};

}  // namespace

TEST(ReplayBuffer, HoldsTheNewestFramesOldestFirst) {
    struct Case {
        int pushed, capacity, asked;
        std::vector<float> expected;  // the ids of the clip's frames
    };
    // With 7 pushed into 4 places the ring holds frames 3 to 6, and the last 3 of them are 4, 5
    // and 6. Asking for 9 gives no more than the 4 it holds, and an empty ring gives an empty
    // clip.
    const Case cases[] = {
        {0, 4, 3, {}},
        {2, 4, 3, {0, 1}},
        {4, 4, 4, {0, 1, 2, 3}},
        {7, 4, 3, {4, 5, 6}},
        {9, 4, 9, {5, 6, 7, 8}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.pushed << " pushed into " << c.capacity);
        ReplayBuffer ring(2, static_cast<std::size_t>(c.capacity));
        for (int i = 0; i < c.pushed; ++i) {
            // The second slot's id lies 100 above the first's, so swapped slots or mixed frames
            // would show.
            const ReplaySample f[2] = {marked(static_cast<float>(i)), marked(100.f + static_cast<float>(i))};
            ring.push(f);
        }
        const ReplayClip clip = ring.last(static_cast<std::size_t>(c.asked));
        ASSERT_EQ(clip.frames(), c.expected.size());
        for (std::size_t i = 0; i < clip.frames(); ++i) {
            EXPECT_EQ(clip.frame(i)[0].position.x, c.expected[i]);
            EXPECT_EQ(clip.frame(i)[1].position.x, 100 + c.expected[i]) << "each frame keeps its own slots";
        }
    }
    // 936 bytes a step: the ring's 10 s, and each goal's clip, under half a megabyte.
    EXPECT_EQ(sizeof(ReplaySample), 36u);
    // 936 bytes are 26 slots of 36 bytes, and 468000 bytes are 500 such steps.
    EXPECT_EQ(ReplayBuffer(kReplaySlots, kReplayRingFrames).bytes(), 468000u);
}

// The same seeded first half twice, once with every goal replayed: step for step the same
// match, and the replays were watched.
TEST(ReplayedMatch, WatchingTheReplaysLeavesTheMatchAsItWas) {
    Restore restore;
    struct Run {
        std::vector<std::string> steps;
        // Frames in which the clock took no physics step, as in a replay. Some occur without any
        // replay, so the two runs' counts are compared with each other.
        long long heldFrames = 0;
        std::size_t goals = 0;
    };
    // Plays from a fixed start and returns the record. Preferences, random seed, clock, camera,
    // statistics and last touches are static or global and would carry over from the run before,
    // so each is set anew before the scene loads; that leaves the replays as the only difference.
    auto play = [](bool replays) {
        Run r;
        eng::prefs().openInMemory();
        eng::rng().seed(1);
        eng::clock() = eng::Clock{};
        CameraScript::mult = 8;
        MatchStats::clear();
        Ball::lastTouched = Ball::lastPlayerTouched = 0;
        prepareMatch(0, 1, 0);
        GameManager::difficulty = difficultyNormal;
        GameManager::configuration = GameManager::oppoconfiguration = 1;
        skipMatchInterruptions();
        Replay::recording = true;
        Replay::autoplay = replays;
        eng::HeadlessBackend backend;
        eng::App app(backend);
        eng::loadScene("stadium1");
        eng::applyPendingLoad();
        // -1 stands for no goal yet. The end is counted in steps, not frames, because a replay
        // uses up frames without steps: both runs stop at the same point of the match.
        long long steps = eng::clock().stepCount(), firstGoal = -1;
        // On to a while after the first goal's replay.
        for (int f = 0; f < 13000 && (firstGoal < 0 || steps < firstGoal + 1000); ++f) {
            app.frame();
            if (GameManager::halftime != 0) break;
            if (firstGoal < 0 && !MatchStats::goals.empty()) firstGoal = eng::clock().stepCount();
            // A frame without a step adds no state. Otherwise a replay would fill the list with
            // extra entries and the two runs could no longer be compared by index.
            if (eng::clock().stepCount() == steps) {
                ++r.heldFrames;
                continue;
            }
            steps = eng::clock().stepCount();
            r.steps.push_back(matchState());
        }
        r.goals = MatchStats::goals.size();
        // Unloads the scene while the app and its backend still exist, and leaves nothing of this
        // match to the next run.
        eng::unloadAll();
        return r;
    };
    const Run straight = play(false), replayed = play(true);
    ASSERT_GE(straight.goals, 1u) << "the seed's first half has a goal";
    EXPECT_EQ(replayed.goals, straight.goals);
    // The straight run's held frames are the base, and each goal must add at least 400 to it;
    // without this the comparison below could pass with no replay shown.
    EXPECT_GE(replayed.heldFrames, straight.heldFrames + static_cast<long long>(straight.goals) * 400)
        << "every goal was replayed";
    // Equal lengths first, since the loop uses one index for both lists.
    ASSERT_EQ(replayed.steps.size(), straight.steps.size());
    for (std::size_t i = 0; i < straight.steps.size(); ++i)
        ASSERT_TRUE(replayed.steps[i] == straight.steps[i]) << "the match differs from step " << i;
}

namespace {

using frontend_test::FrontEnd;

// A front end ready for a friendly, with recording and replays switched on. The Restore member is
// built before SetUp runs, so it holds the switches as they were before the test.
class InstantReplay : public FrontEnd {
protected:
    Restore restore;
    void SetUp() override {
        FrontEnd::SetUp();
        readyForAFriendly();
        Replay::recording = true;
        Replay::autoplay = true;
    }
    static GameManager& gm() { return *GameManager::instance; }
    static Replay& replay() { return *Replay::instance; }
    // A match past its kick-off that has just scored.
    void scoreAGoal() {
        open("stadium1");
        gm().adShown = true;
        ASSERT_TRUE(until([] { return !GameManager::instance->unstarted; }, 60 * 20));
        frames(60 * 10);  // more than a clip's length of play first
        gm().ball->setPosition({0, 1, 53});
        // The ball is put in place and the goal's trigger called by hand, so no shot is needed. If
        // goal1 doesn't count it, the countdown hasn't started and goal0 is tried.
        eng::activeScene().find("goal1")->get<CageGoalScipt>()->onTriggerEnter(*gm().ball);
        if (Ball::butcountdown <= 0) eng::activeScene().find("goal0")->get<CageGoalScipt>()->onTriggerEnter(*gm().ball);
        ASSERT_GT(Ball::butcountdown, 0) << "a goal";
    }
};

}  // namespace

TEST_F(InstantReplay, TheClockStandsWhileItPlaysAndATapAKeyOrAButtonSkipsIt) {
    struct Way {
        const char* name;
        std::function<void()> skip;
    };
    const Way ways[] = {
        {"a tap", [this] { player.tap(640, 400); }},
        {"a key", [this] { player.press(eng::Key::Space); }},
        {"a pad button",
         [this] {
             // The button stays down over two frames, so that a frame sees it held before it is
             // let go.
             eng::input().buttonEvent(eng::Button::Fire1, true);
             frames(2);
             eng::input().buttonEvent(eng::Button::Fire1, false);
         }},
    };
    for (const Way& w : ways) {
        SCOPED_TRACE(w.name);
        scoreAGoal();
        ASSERT_TRUE(until([] { return Replay::instance->playing(); }, 120)) << "the celebration brings the replay";
        // Taken once the replay is already playing: the match's clock, time and step count must
        // still be the same 120 frames later.
        const float clock = gm().zetime;
        const double now = eng::time::now();
        const long long steps = eng::clock().stepCount();
        const eng::Vec3 shown = gm().ball->position();
        frames(120);
        ASSERT_TRUE(replay().playing());
        EXPECT_EQ(gm().zetime, clock);
        EXPECT_EQ(eng::time::now(), now);
        EXPECT_EQ(eng::clock().stepCount(), steps) << "no physics step";
        // At 60 frames a second, 120 frames are 2 s; the limit lies a little below that.
        EXPECT_GT(replay().elapsed(), 1.9);
        // This is the match's own ball, not a copy: the replay poses the real objects, so it must
        // put them back when it ends.
        EXPECT_NE(gm().ball->position().z, shown.z) << "the recorded ball moves";
        w.skip();
        act();
        EXPECT_FALSE(replay().playing());
        EXPECT_FALSE(eng::clock().paused());
        frames(10);
        EXPECT_GT(eng::clock().stepCount(), steps) << "the match goes on";
        EXPECT_GT(Ball::butcountdown, 0) << "the celebration with it";
        // Each way starts from a match of its own, as scoreAGoal opens the stadium again.
        eng::unloadAll();
    }
}

TEST_F(InstantReplay, ThePauseAfterAGoalShowsItAgainAndComesBack) {
    // Turned off after SetUp turned it on, so the pause is the only thing left to start a replay.
    Replay::autoplay = false;
    scoreAGoal();
    // As many frames as the test above allows for a replay to begin, so none by now means none is
    // coming.
    frames(120);
    ASSERT_FALSE(replay().playing()) << "no replay of its own";
    player.press(eng::Key::Escape);
    act();
    eng::gui::MessageBox& box = *gm().pauseBox;
    ASSERT_TRUE(box.isVisible());
    // The place to tap is worked out from the box's present layout, so the test follows the button
    // if it moves.
    player.tap(replayButtonRect(box.layout()));
    act();
    ASSERT_TRUE(replay().playing());
    EXPECT_FALSE(box.isVisible());
    EXPECT_TRUE(eng::clock().paused());
    ASSERT_TRUE(until([] { return !Replay::instance->playing(); }, 60 * 12)) << "it ends by itself";
    EXPECT_TRUE(box.isVisible()) << "back to the pause";
    // A replay started from the pause gives back a standing clock, where one that broke into play
    // sets it running again.
    EXPECT_TRUE(eng::clock().paused());
}

namespace {

// A goal's clip with the ball rolling along x, one step a frame.
Highlight rollingBall(std::size_t frames) {
    // Samples lie in one flat list, all slots of a frame together and then the next frame, so the
    // loop over frames must be the outer one. Slot 0 moves 0.1 a frame, reaching 3 at frame 30,
    // while every other slot stays at an x equal to its own number.
    Highlight h;
    h.clip.slots = kReplaySlots;
    for (std::size_t f = 0; f < frames; ++f)
        for (std::size_t slot = 0; slot < kReplaySlots; ++slot) {
            ReplaySample s = marked(slot == 0 ? static_cast<float>(f) * 0.1f : static_cast<float>(slot));
            h.clip.samples.push_back(s);
        }
    h.looks.resize(kReplaySlots);
    return h;
}

}  // namespace

TEST_F(InstantReplay, TheHighlightsPlayEveryGoalInTurnAndGoBackToTheReport) {
    // The clips are put straight into the static list, so no match has to be played for them.
    Replay::goals = {rollingBall(100), rollingBall(100), rollingBall(100)};
    showFullTimeReport(MatchReport{}, "Menu");
    eng::applyPendingLoad();
    frames(2);
    player.tap(FullTimeScreen::highlightsBox());
    act();
    ASSERT_EQ(scene(), "Highlights") << "the report's button, not the way on";
    HighlightsReel& reel = *eng::activeScene().find("Highlights")->get<HighlightsReel>();
    EXPECT_EQ(reel.showing(), 0u);
    frames(30);
    // An x above 1 means the reel is past the clip's tenth frame.
    EXPECT_GT(reel.cast.roots[0]->localPosition.x, 1.f) << "the clip's ball rolls";
    EXPECT_EQ(reel.cast.roots[5]->localPosition.x, 5.f) << "each man where his slot puts him";
    player.tap(640, 360);
    act();
    EXPECT_EQ(reel.showing(), 1u) << "a tap: the next goal";
    // Enough to run out the second clip's 100 frames, and the reel moves on without a tap.
    frames(130);
    EXPECT_EQ(reel.showing(), 2u) << "a goal's end: the next";
    player.press(eng::Key::Escape);
    act();
    EXPECT_EQ(scene(), "FullTime");
    // The list is static and would otherwise hand these clips to the tests that follow.
    Replay::goals.clear();
}
