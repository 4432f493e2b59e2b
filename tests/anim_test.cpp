/*
 * Checks the animator by moving the global clock in whole physics steps and reading back the
 * current state, its normalized time, whether it blends and the yaw of one bone. The fixture gives
 * each test a fresh scene with a root, an arm and two tiny clips, and starts the loop. Moving the
 * clock does not itself write bones, so a test that reads the arm first calls applyPose, or
 * advanceAnimations for a whole scene. A last test checks the two name comparisons.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <string_view>

#include "engine/anim/animator.h"
#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/scene/scene.h"

namespace {

// Two states over one bone: a half-second loop and a one-second one-shot that turns it 90 degrees.
std::shared_ptr<eng::ClipSet> tinyClips() {
    auto set = std::make_shared<eng::ClipSet>();
    set->name = "tiny";
    set->bones = {"root", "arm"};
    set->defaultState = "loop";
    // One rotation for each entry of bones, in that order: the root stays at zero and only the arm
    // takes the yaw.
    auto pose = [](float yaw) { return eng::Pose{{{0, 0, 0}, {0, yaw, 0}}, {}}; };
    // Key times are fractions of the cycle, not seconds: the arm reaches 30 degrees halfway
    // through, 0.25 s into this half-second loop.
    set->states.push_back({"loop", 0.5f, true, {{0, pose(0)}, {0.5f, pose(30)}}});
    set->states.push_back({"once", 1.0f, false, {{0, pose(0)}, {1, pose(90)}}});
    set->triggers.emplace("wave", "once");
    return set;
}

// Frames of one physics step each, so game time moves in whole steps.
void advance(double seconds) {
    // Rounds to the nearest step because the division may land just under a whole number, and
    // truncating would then lose a step.
    int steps = static_cast<int>(std::lround(seconds / eng::Clock::kStep));
    for (int i = 0; i < steps; ++i) {
        int owed = eng::clock().beginFrame(eng::Clock::kStep);
        // Each owed step has to be entered before leaveSteps, since time read inside a step is
        // that step's time and not the frame's.
        for (int k = 0; k < owed; ++k) eng::clock().enterStep();
        eng::clock().leaveSteps();
    }
}

float armYaw(const eng::Node& arm) { return arm.localRotation().toEuler().y; }

struct AnimatorFixture : ::testing::Test {
    eng::Scene scene{"anim"};
    eng::Node* root = nullptr;
    eng::Node* arm = nullptr;
    eng::Animator* anim = nullptr;
    void SetUp() override {
        scene.finishBuilding();
        root = scene.createNode("root");
        arm = scene.createNode("arm", root);
        anim = root->add<eng::Animator>();
        // The clips come before play, which looks the state up by name among them.
        anim->clips = tinyClips();
        anim->play("loop");
    }
};

}  // namespace

TEST_F(AnimatorFixture, NormalizedTimeKeepsGrowingPastOneForLoopsAndOneShots) {
    struct Case {
        const char* state;
        double elapsed;
        float expected;
    };
    // Time counts cycles and is not wrapped: 1.26 s of a 0.5 s loop is 2.52, and the one-shot
    // reads 1.5 half a second after its end.
    for (Case c : {Case{"loop", 1.26, 2.52f}, Case{"once", 1.5, 1.5f}, Case{"once", 0.3, 0.3f}}) {
        anim->play(c.state);
        advance(c.elapsed);
        EXPECT_NEAR(anim->normalizedTime(), c.expected, 1e-3f) << c.state << " after " << c.elapsed;
    }
}

TEST_F(AnimatorFixture, CrossFadeIsCurrentAtOnceAndBlendsOverTheFractionOfTheNewLength) {
    advance(0.2);
    anim->crossFade("once", 0.2f);  // 0.2 of a 1 s clip
    EXPECT_EQ(anim->currentName(), "once");
    EXPECT_TRUE(anim->isName("once"));
    EXPECT_FLOAT_EQ(anim->normalizedTime(), 0);
    EXPECT_TRUE(anim->isBlending());
    // The blend lasts 0.2 s, so it is still running at 0.18 s and over at 0.22 s.
    advance(0.18);
    EXPECT_TRUE(anim->isBlending());
    advance(0.04);
    EXPECT_FALSE(anim->isBlending());
}

TEST_F(AnimatorFixture, PlaySwitchesAtOnceWithoutABlend) {
    anim->crossFade("once", 0.5f);
    advance(0.1);
    anim->play("loop");
    EXPECT_EQ(anim->currentName(), "loop");
    EXPECT_FLOAT_EQ(anim->normalizedTime(), 0);
    EXPECT_FALSE(anim->isBlending());
}

TEST_F(AnimatorFixture, ARequestForTheCurrentStateRestartsIt) {
    anim->play("once");
    advance(0.4);
    // The animator restarts even a state that is already current; BPlayer::ACrossFade is the layer
    // that leaves a repeated request running.
    anim->crossFade("once", 0.1f);
    EXPECT_FLOAT_EQ(anim->normalizedTime(), 0);
    EXPECT_TRUE(anim->isBlending());
}

TEST_F(AnimatorFixture, SwitchedOffFreezesPoseAndTimeAndResumesTheSameStateWhereItStood) {
    anim->play("once");
    advance(0.3);
    anim->applyPose();
    float shown = armYaw(*arm);
    anim->setOn(false);
    EXPECT_FALSE(anim->isOn());
    // A whole second passes while off and must not count: the time stays 0.3, and 0.2 s after
    // switching on it reads 0.5, not 1.5.
    advance(1.0);
    anim->applyPose();
    EXPECT_NEAR(anim->normalizedTime(), 0.3f, 1e-4f);
    EXPECT_FLOAT_EQ(armYaw(*arm), shown);

    anim->setOn(true);
    EXPECT_EQ(anim->currentName(), "once");
    advance(0.2);
    EXPECT_NEAR(anim->normalizedTime(), 0.5f, 1e-4f);
}

TEST_F(AnimatorFixture, ARequestWhileOffIsTakenButDoesNotAdvanceUntilOn) {
    anim->setOn(false);
    anim->crossFade("once", 0.1f);
    EXPECT_EQ(anim->currentName(), "once");
    advance(0.5);
    EXPECT_FLOAT_EQ(anim->normalizedTime(), 0);
    anim->setOn(true);
    advance(0.2);
    EXPECT_NEAR(anim->normalizedTime(), 0.2f, 1e-4f);
}

TEST_F(AnimatorFixture, AnUnknownStateIsLoggedOnceAndChangesNothing) {
    anim->play("once");
    advance(0.2);
    // Compares with the count taken here, so earlier warnings do not matter. Three requests for
    // the unknown name, by both routes, may add just one.
    std::size_t before = eng::log::count(eng::log::Level::Warn);
    anim->crossFade("l180", 0.05f);
    anim->play("l180");
    anim->crossFade("l180", 0.05f);
    EXPECT_EQ(eng::log::count(eng::log::Level::Warn), before + 1);
    EXPECT_EQ(anim->currentName(), "once");
    EXPECT_NEAR(anim->normalizedTime(), 0.2f, 1e-4f);
    EXPECT_FALSE(anim->isBlending());
}

TEST_F(AnimatorFixture, ReadsInsideAPhysicsStepUseThatStepsTime) {
    // A frame of 0.05 s owes two steps; frame time runs ahead of the second step's time.
    advance(0.02);
    int owed = eng::clock().beginFrame(0.05);
    ASSERT_GE(owed, 2);
    eng::clock().enterStep();
    // Starts at the first step's time, so the read in the second step gives one step, 0.02 s,
    // although the frame's own time is further on.
    anim->play("once");
    eng::clock().enterStep();
    EXPECT_NEAR(anim->normalizedTime(), 0.02f, 1e-5f);
    double stepTime = eng::time::now();
    eng::clock().leaveSteps();
    // Outside the steps time jumps on to the frame's, so the expected value is that jump plus the
    // 0.02 s already played.
    EXPECT_NEAR(anim->normalizedTime(), static_cast<float>(eng::time::now() - stepTime + 0.02), 1e-5f);
}

TEST_F(AnimatorFixture, ThePoseReachesTheBonesAndABlendStartsFromWhatWasShown) {
    anim->play("once");
    advance(1.2);
    anim->applyPose();
    EXPECT_NEAR(armYaw(*arm), 90, 0.01f);
    anim->crossFade("loop", 0.4f);  // 0.2 s
    // No time has passed since the cross-fade, so the arm must still show the old 90 degrees; a
    // jump here would be visible.
    anim->applyPose();
    EXPECT_NEAR(armYaw(*arm), 90, 0.01f);
    advance(0.1);
    anim->applyPose();
    float mid = armYaw(*arm);
    // Halfway through the blend the yaw must lie clear of both ends: the old pose holds 90 and the
    // loop alone would give about 10.6.
    EXPECT_LT(mid, 85);
    EXPECT_GT(mid, 15);
    advance(0.1);
    anim->applyPose();
    // The loop at 0.4 of its cycle, on the eased curve from 0 to 30 degrees.
    EXPECT_NEAR(armYaw(*arm), 30 * (3 * 0.64f - 2 * 0.512f), 0.5f);
}

TEST_F(AnimatorFixture, TriggersStartTheirMappedStateAndUnmappedOnesDoNothing) {
    anim->setTrigger("nothing");
    EXPECT_EQ(anim->currentName(), "loop");
    anim->setTrigger("wave");
    EXPECT_EQ(anim->currentName(), "once");
}

TEST(AnimatorCopies, ACopyOfATemplateMovesItsOwnBonesAndStartsAtTheDefaultState) {
    eng::Scene scene("copies");
    eng::Node* tmpl = scene.createTemplate("person");
    eng::Node* tmplArm = scene.createNode("arm", tmpl);
    auto* a = tmpl->add<eng::Animator>();
    a->clips = tinyClips();
    scene.finishBuilding();
    eng::Node* copy = scene.instantiate(*tmpl, {3, 0, 0}, {0, 0, 0});
    auto* ca = copy->get<eng::Animator>();
    EXPECT_EQ(ca->currentName(), "loop");
    ca->play("once");
    advance(1.0);
    // Poses the whole scene at once, which is what lets the template's arm be checked as well: it
    // must stay at 0.
    eng::advanceAnimations(scene);
    EXPECT_NEAR(armYaw(*copy->findChild("arm")), 90, 0.01f);
    EXPECT_NEAR(armYaw(*tmplArm), 0, 0.01f) << "templates are inert";
    EXPECT_EQ(copy->localPosition, (eng::Vec3{3, 0, 0})) << "clips never move the figure's node";
}

// Names of every length up to past the widest word: a copy is the same, a change at any one
// place is not, and what lies beyond either end (here, bytes that differ) is never looked at.
// Both compares give the same answers.
TEST(SameName, TellsNamesApartAtEveryPlaceAndLooksNoFurtherThanTheirEnds) {
    const std::string base = "abcdefghijklmnopqrstuvwxyz";
    for (auto same : {&eng::sameName, &eng::sameNameAtRunTime}) {
        for (std::size_t n = 0; n <= 20; ++n) {
            // The two strings hold the same letters in separate storage and differ just past n, so
            // a compare that reads one byte too far, or relies on equal addresses, fails.
            std::string a = base.substr(0, n) + "#", b = base.substr(0, n) + "$";
            std::string_view va(a.data(), n), vb(b.data(), n);
            EXPECT_TRUE(same(va, vb)) << n;
            if (n > 0) {
                EXPECT_FALSE(same(va, std::string_view(b.data(), n - 1))) << n;
            }
            for (std::size_t i = 0; i < n; ++i) {
                std::string c = b;
                // This character is not among the letters, so the change is a real difference at
                // whichever place it lands.
                c[i] = '!';
                EXPECT_FALSE(same(va, std::string_view(c.data(), n))) << n << " at " << i;
            }
        }
    }
}
