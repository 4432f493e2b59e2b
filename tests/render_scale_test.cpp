// The match's resolution, chosen from how long the frames run.
#include <gtest/gtest.h>

#include "engine/render/render_scale.h"

namespace {

using eng::RenderScale;

// Feeds `windows` decisions' worth of frames of `seconds` each; returns the step after.
int run(RenderScale& r, double seconds, int windows) {
    for (int i = 0; i < windows * RenderScale::kWindow; ++i) r.frame(seconds);
    return r.step();
}

// 19 ms frames on a 60 Hz display run long, one step down a window.
constexpr double kSlow = 1.0 / 52, kFast = 1.0 / 60, kBetween = 1.0 / 56;

TEST(RenderScale, LongFramesStepDownToTheCheapestAndRoomStepsBackToTheBest) {
    RenderScale r(5);
    EXPECT_EQ(r.step(), 0) << "starts at the best";
    EXPECT_EQ(run(r, kSlow, 1), 1);
    EXPECT_EQ(run(r, kSlow, 20), 4) << "never past the cheapest";
    EXPECT_EQ(run(r, kBetween, 20), 4) << "frames that neither run long nor have room hold it";
    EXPECT_EQ(run(r, kFast, 3), 4) << "room must last four windows";
    EXPECT_EQ(run(r, kFast, 1), 3);
    EXPECT_EQ(run(r, kFast, 200), 0) << "never past the best";
}

TEST(RenderScale, FramesFarTooLongGoDownAsManyStepsAsTheirPixelsMustShrink) {
    struct Case {
        double overLong;  // the window's mean frame over RenderScale::kLong
        int step;         // after one window from the best
    };
    for (const Case& c : {Case{1.1, 1}, Case{1.5, 1}, Case{2, 2}, Case{3, 3}, Case{6, 6}, Case{100, 11}}) {
        RenderScale r(12);
        EXPECT_EQ(run(r, c.overLong * RenderScale::kLong, 1), c.step) << c.overLong;
    }
    // A second-long hitch among fast frames makes the window long, but by one step only.
    RenderScale r(12);
    for (int i = 1; i < RenderScale::kWindow; ++i) r.frame(kFast);
    EXPECT_EQ(r.frame(1.0), 1);
}

TEST(RenderScale, AStepUpThatRunsLongWaitsTwiceAsLongBeforeTheNext) {
    RenderScale r(5);
    ASSERT_EQ(run(r, kSlow, 2), 2);
    ASSERT_EQ(run(r, kFast, 4), 1);
    EXPECT_EQ(run(r, kSlow, 1), 2) << "the step up ran long: back down";
    EXPECT_EQ(run(r, kFast, 7), 2) << "now room must last eight windows";
    EXPECT_EQ(run(r, kFast, 1), 1);
}

TEST(RenderScale, TheLadderLowersTheSceneUnderAFullGuiFirstThenTheWholeCanvas) {
    struct Case {
        float ratio;
        eng::Resolution best;
        std::size_t sceneSteps;  // steps with the canvas at the screen's ratio
    };
    for (const Case& c : {Case{3, {2, 3}, 6}, Case{2, {2, 2}, 6}, Case{1.5f, {1.5f, 1.5f}, 4}, Case{1, {1, 1}, 1}}) {
        const std::vector<eng::Resolution> ladder = eng::resolutionLadder(c.ratio);
        ASSERT_FALSE(ladder.empty());
        EXPECT_FLOAT_EQ(ladder.front().scene, c.best.scene) << c.ratio;
        EXPECT_FLOAT_EQ(ladder.front().canvas, c.best.canvas) << c.ratio;
        EXPECT_FLOAT_EQ(ladder.back().scene, 1) << c.ratio;
        EXPECT_FLOAT_EQ(ladder.back().canvas, 1) << "the cheapest is one pixel per CSS pixel";
        std::size_t full = 0;
        for (std::size_t i = 0; i < ladder.size(); ++i) {
            full += ladder[i].canvas == c.ratio;
            if (i == 0) continue;
            EXPECT_LE(ladder[i].scene, ladder[i - 1].scene) << c.ratio << " step " << i;
            EXPECT_LE(ladder[i].canvas, ladder[i - 1].canvas) << c.ratio << " step " << i;
            EXPECT_GE(ladder[i].scene * ladder[i].canvas, 0.7f * ladder[i - 1].scene * ladder[i - 1].canvas)
                << "no step drops more than about 15 % on a side";
        }
        EXPECT_EQ(full, c.sceneSteps) << c.ratio;
    }
}

}  // namespace
