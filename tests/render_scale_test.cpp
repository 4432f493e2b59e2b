// The scene's share of the screen's resolution, chosen from how long the frames run.
#include <gtest/gtest.h>

#include "engine/render/render_scale.h"

namespace {

using eng::RenderScale;

// Feeds `windows` decisions' worth of frames of `seconds` each; returns the scale after.
float run(RenderScale& r, double seconds, int windows) {
    for (int i = 0; i < windows * RenderScale::kWindow; ++i) r.frame(seconds);
    return r.scale();
}

constexpr double kSlow = 1.0 / 30, kFast = 1.0 / 60, kBetween = 1.0 / 53;

TEST(RenderScale, LongFramesStepDownToTheLowestAndRoomStepsBackToTheCap) {
    RenderScale r(0.667f, 0.333f);
    EXPECT_FLOAT_EQ(r.scale(), 0.667f) << "starts at the cap";
    EXPECT_FLOAT_EQ(run(r, kSlow, 1), 0.667f * RenderScale::kStep);
    EXPECT_FLOAT_EQ(run(r, kSlow, 20), 0.333f) << "never below the lowest";
    EXPECT_FLOAT_EQ(run(r, kBetween, 20), 0.333f) << "frames that neither run long nor have room hold it";
    EXPECT_FLOAT_EQ(run(r, kFast, 3), 0.333f) << "room must last four windows";
    EXPECT_GT(run(r, kFast, 1), 0.333f);
    EXPECT_FLOAT_EQ(run(r, kFast, 200), 0.667f) << "never above the cap";
}

TEST(RenderScale, AStepUpThatRunsLongWaitsTwiceAsLongBeforeTheNext) {
    RenderScale r(1, 0.5f);
    const float low = run(r, kSlow, 2);
    const float up = run(r, kFast, 4);
    ASSERT_GT(up, low);
    EXPECT_FLOAT_EQ(run(r, kSlow, 1), low) << "the step up ran long: back down";
    EXPECT_FLOAT_EQ(run(r, kFast, 7), low) << "now room must last eight windows";
    EXPECT_FLOAT_EQ(run(r, kFast, 1), up);
}

TEST(RenderScale, ACapAtTheLowestNeverMoves) {
    RenderScale r(1, 1);
    EXPECT_FLOAT_EQ(run(r, kSlow, 10), 1);
    EXPECT_FLOAT_EQ(run(r, kFast, 10), 1);
}

}  // namespace
