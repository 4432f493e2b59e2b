/*
 * Drives the engine's frame loop on a headless backend and judges it by a journal that the
 * recorders in the scenes share. A test asks for a scene, has it built by applyPendingLoad() or by
 * a frame, runs more frames and then counts or compares the journal's entries. The fixture clears
 * the journal, the scenes and the global clock before each test, because all of them are shared
 * between tests. The last tests step a Clock of their own, with no app or scene.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/app.h"
#include "engine/core/clock.h"
#include "engine/platform/headless/headless_backend.h"
#include "engine/scene/scene_manager.h"

namespace {

std::vector<std::string>& journal() {
    static std::vector<std::string> j;
    return j;
}

// Records every callback it receives, tagged with its node's name.
struct Recorder : eng::ComponentOf<Recorder> {
    std::string loadOnStep;  // scene to ask for in the first physics step
    int steps = 0, frames = 0;
    void awake() override { journal().push_back("awake " + node->name); }
    void start() override { journal().push_back("start " + node->name); }
    void fixedUpdate() override {
        ++steps;
        journal().push_back("step " + node->name);
        if (!loadOnStep.empty()) {
            eng::loadScene(loadOnStep);
            eng::loadScene("B");  // the last one asked for wins
            loadOnStep.clear();
        }
    }
    void update() override {
        ++frames;
        journal().push_back("frame " + node->name);
    }
    void onGUI() override { journal().push_back("gui " + node->name); }
    void onApplicationPause(bool p) override { journal().push_back(p ? "pause" : "resume"); }
};

// Registers the scenes while globals are initialised, so they are known before the first test
// runs. The returned value serves only to give the constant an initialiser. Only "A" sets
// `loadOnStep`, so its first step asks for "C" and then "B".
const bool kScenes = [] {
    eng::registerScene("A", [](eng::Scene& s) {
        auto* n = s.createNode("a");
        n->add<Recorder>()->loadOnStep = "C";
    });
    eng::registerScene("B", [](eng::Scene& s) { s.createNode("b")->add<Recorder>(); });
    eng::registerScene("C", [](eng::Scene& s) { s.createNode("c")->add<Recorder>(); });
    eng::registerScene("Tmpl", [](eng::Scene& s) {
        auto* t = s.createTemplate("tmpl");
        t->add<Recorder>();
        s.createNode("child", t)->tag = "team0";
    });
    return true;
}();

// Counts whole entries, so "start tmpl" does not include "start tmpl(Clone)".
int count(const std::string& what) {
    int n = 0;
    for (auto& s : journal()) n += s == what;
    return n;
}

struct SceneFixture : ::testing::Test {
    eng::HeadlessBackend backend;
    eng::App app{backend};
    void SetUp() override {
        journal().clear();
        eng::unloadAll();
        eng::clock() = eng::Clock{};  // the step timing below counts from a fresh start
    }
    void TearDown() override { eng::unloadAll(); }
};

}  // namespace

TEST_F(SceneFixture, ALoadAskedInAStepTakesEffectAtTheEndOfThatFrameAndNothingOldRunsAfter) {
    eng::loadScene("A");
    ASSERT_TRUE(eng::applyPendingLoad());
    // Building the scene wakes its components at once; "start" waits for a frame.
    EXPECT_EQ(journal(), (std::vector<std::string>{"awake a"}));
    // The first frame (1/60 s) owes no step; the first step asks for C, then B.
    for (int i = 0; i < 5 && eng::activeScene().name() == "A"; ++i) app.frame();
    EXPECT_EQ(eng::activeScene().name(), "B");
    // A step is 0.02 s. The first frame brings 0.0167 s and owes none; the second makes 0.0333 s
    // and owes one, which asks for the load. That second frame then skips the old scene's update
    // and GUI, which is why both are counted once.
    EXPECT_EQ(count("step a"), 1) << "no further step of the old scene in that frame";
    EXPECT_EQ(count("frame a"), 1) << "only the frame before the one that asked";
    EXPECT_EQ(count("gui a"), 1);
    EXPECT_EQ(count("awake c"), 0) << "only the last scene asked for is loaded";
    app.frame();
    app.frame();
    EXPECT_EQ(count("step a"), 1);
    EXPECT_GT(count("frame b"), 0);
    // Start runs before the first step or frame of a component.
    auto first = std::find(journal().begin(), journal().end(), "start b");
    auto step = std::find(journal().begin(), journal().end(), "step b");
    ASSERT_NE(first, journal().end());
    EXPECT_LT(first - journal().begin(), step - journal().begin());
}

TEST_F(SceneFixture, TemplatesAreInertAndCopiesAwakeDuringTheCopy) {
    eng::loadScene("Tmpl");
    eng::applyPendingLoad();
    app.frame();
    EXPECT_TRUE(journal().empty()) << "a template's components never run";
    auto& s = eng::activeScene();
    EXPECT_EQ(s.findWithTag("team0"), nullptr) << "nothing inside a template is found by tag";
    eng::Node* tmpl = s.find("tmpl");
    // Moves the template away from the place asked for below, so x = 1 shows that the copy takes
    // the given position and not the template's 5.
    tmpl->localPosition = {5, 0, 0};
    eng::Node* copy = s.instantiate(*tmpl, {1, 2, 3}, {0, 90, 0});
    EXPECT_EQ(journal(), (std::vector<std::string>{"awake tmpl(Clone)"}));
    EXPECT_FLOAT_EQ(copy->position().x, 1);
    ASSERT_NE(copy->findChild("child"), nullptr);
    EXPECT_EQ(s.findWithTag("team0"), copy->findChild("child"));
    // A turn of 90 degrees about y swings forward from the z axis onto x.
    EXPECT_FLOAT_EQ(copy->forward().x, 1.0f);
    app.frame();
    EXPECT_EQ(count("start tmpl(Clone)"), 1);
    EXPECT_EQ(count("start tmpl"), 0);
}

TEST_F(SceneFixture, PersistentObjectsSurviveLoadsAndDestroyedOnesStopAtOnce) {
    eng::loadScene("B");
    eng::applyPendingLoad();
    auto& s = eng::activeScene();
    eng::Node* keep = s.createNode("keep");
    keep->add<Recorder>();
    // Called before the load, which would otherwise take "keep" away with scene "B".
    eng::dontDestroyOnLoad(keep);
    eng::Node* gone = s.createNode("gone");
    gone->add<Recorder>();
    app.frame();
    s.destroy(gone);
    eng::loadScene("C");
    app.frame();
    EXPECT_EQ(eng::activeScene().name(), "C");
    // Only the frame after the load is judged. "keep" had its start in the first frame, so another
    // one now would be a second start.
    journal().clear();
    app.frame();
    EXPECT_EQ(count("frame keep"), 1);
    EXPECT_EQ(count("frame gone"), 0);
    EXPECT_EQ(count("frame b"), 0);
    EXPECT_EQ(count("start keep"), 0) << "a persistent object is not started again";
}

TEST_F(SceneFixture, PauseFreezesGameTimeAndResumeDoesNotBurst) {
    eng::loadScene("C");
    eng::applyPendingLoad();
    auto* rec = eng::activeScene().find("c")->get<Recorder>();
    for (int i = 0; i < 60; ++i) app.frame();
    double t = eng::time::now(), real = eng::time::realtimeSinceStartup();
    int steps = rec->steps;
    // 60 frames of 1/60 s make 1 s, and 1 / 0.02 = 50.
    EXPECT_EQ(steps, 50) << "one second of frames owes 50 physics steps";
    eng::App::setPaused(true);
    for (int i = 0; i < 120; ++i) app.frame();
    EXPECT_DOUBLE_EQ(eng::time::now(), t);
    EXPECT_EQ(rec->steps, steps);
    EXPECT_NEAR(eng::time::realtimeSinceStartup() - real, 2.0, 1e-6) << "real time counts the background";
    eng::App::setPaused(false);
    app.frame();
    // The 2 s spent paused would owe 100 steps if they were made up; a single frame of 1/60 s can
    // owe at most one.
    EXPECT_LE(rec->steps - steps, 1);
    EXPECT_EQ(count("pause"), 1);
    EXPECT_EQ(count("resume"), 1);
}

TEST_F(SceneFixture, TheGamesOwnPausesAndTheBackgroundHoldTheClockTogether) {
    eng::loadScene("C");
    eng::applyPendingLoad();
    auto* rec = eng::activeScene().find("c")->get<Recorder>();
    for (int i = 0; i < 60; ++i) app.frame();
    // Only the addresses matter, as the owners' identities; the values are not used.
    const int a = 0, b = 0;  // two owners: an advertisement and the pause, say
    struct Step {
        const char* what;
        std::function<void()> act;
        bool paused;
    };
    // The steps run in order, each from the state the last one left. A hold belongs to its owner
    // and is not a count: when `a` lets go twice, two holds less two releases would make zero, yet
    // `b` still holds and the clock must stay paused.
    const Step steps[] = {
        {"a holds", [&] { eng::App::setHeld(&a, true); }, true},
        {"to the background", [] { eng::App::setPaused(true); }, true},
        {"a lets go in the background", [&] { eng::App::setHeld(&a, false); }, true},
        {"back from the background", [] { eng::App::setPaused(false); }, false},
        {"a and b hold", [&] { eng::App::setHeld(&a, true), eng::App::setHeld(&b, true); }, true},
        {"a lets go twice", [&] { eng::App::setHeld(&a, false), eng::App::setHeld(&a, false); }, true},
        {"b lets go", [&] { eng::App::setHeld(&b, false); }, false},
    };
    for (const Step& st : steps) {
        SCOPED_TRACE(st.what);
        st.act();
        EXPECT_EQ(eng::clock().paused(), st.paused);
        const int frames = rec->frames, stepsBefore = rec->steps, guis = count("gui c");
        for (int i = 0; i < 30; ++i) app.frame();
        EXPECT_EQ(rec->frames > frames, !st.paused) << "no frame routine runs while paused";
        EXPECT_EQ(rec->steps > stepsBefore, !st.paused);
        EXPECT_EQ(count("gui c"), guis + 30) << "the GUI pass runs either way";
    }
    // Told only when the combined state changes: it pauses at the first and fifth steps and
    // resumes at the fourth and last. The holds in between add nothing.
    EXPECT_EQ(count("pause"), 2);
    EXPECT_EQ(count("resume"), 2);
}

// A hidden page or an app in the background runs no frames, or only paused ones: the frame
// that follows the pause spans the time away, and it adds no game or awake time.
TEST(Clock, TheFrameThatEndsAPauseAddsNoTime) {
    struct Case {
        int pausedFrames;
        double gap;
    };
    for (const Case& k : {Case{0, 7.2}, Case{0, 600}, Case{30, 0.5}, Case{0, 1.0 / 60}}) {
        eng::Clock c;
        for (int i = 0; i < 60; ++i) c.beginFrame(1.0 / 60);
        const double game = c.frameTime(), awake = c.awakeTime(), real = c.realtime();
        c.setPaused(true);
        // Marks the pause as time away, so the first frame after it is left out of game and awake
        // time. The clock at the end of this test pauses without the mark, and its next frame
        // counts.
        c.markAway();
        for (int i = 0; i < k.pausedFrames; ++i) c.beginFrame(1.0 / 60);
        c.setPaused(false);
        // The result is the number of physics steps owed, none even after a gap of 600 s.
        EXPECT_EQ(c.beginFrame(k.gap), 0) << k.gap;
        EXPECT_DOUBLE_EQ(c.frameTime(), game) << k.gap;
        EXPECT_DOUBLE_EQ(c.awakeTime(), awake) << k.gap;
        // For 30 paused frames and a gap of 0.5 s this is 0.5 + 0.5 = 1 s.
        EXPECT_NEAR(c.realtime() - real, k.pausedFrames / 60.0 + k.gap, 1e-9) << "real time counts the time away";
        // Longer than the cap on purpose, to tell the two times apart: awake time takes the whole
        // 0.25 s, game time only kMaxFrameDelta.
        c.beginFrame(0.25);
        EXPECT_NEAR(c.awakeTime() - awake, 0.25, 1e-9) << "the next frame counts whole, uncapped";
        EXPECT_NEAR(c.frameTime() - game, eng::Clock::kMaxFrameDelta, 1e-9);
    }
    // The game's own hold runs frames all along: the frame after it counts as usual.
    eng::Clock held;
    held.beginFrame(1.0 / 60);
    held.setPaused(true);
    held.beginFrame(1.0 / 60);
    held.setPaused(false);
    const double before = held.frameTime();
    held.beginFrame(1.0 / 60);
    EXPECT_NEAR(held.frameTime() - before, 1.0 / 60, 1e-9);
}

TEST(Clock, AFrameDeltaIsCappedSoALongStallOwesFewSteps) {
    eng::Clock c;
    EXPECT_EQ(c.beginFrame(5.0), 5) << "at most 0.1 s, five steps";
    EXPECT_NEAR(c.frameTime(), 0.1, 1e-9);
    // Inside a step the clock shows the step's own time: the first of the five ends at 0.02 s,
    // though the frame has reached 0.1 s. leaveSteps() brings back the frame's time.
    c.enterStep();
    EXPECT_NEAR(c.time(), 0.02, 1e-9);
    EXPECT_DOUBLE_EQ(c.deltaTime(), 0.02);
    c.leaveSteps();
    EXPECT_NEAR(c.time(), 0.1, 1e-9);
}
