// A window larger than the GPU draws into is refused with its limit, not drawn in part.
#include <gtest/gtest.h>

#include "engine/platform/desktop/sdl_backend.h"

TEST(WindowSize, ADrawableBeyondTheGpusViewportOrRenderBufferIsRefused) {
    struct Case {
        int width, height;
        eng::GpuLimits limits;
        const char* says;  // empty: it fits
    };
    const Case cases[] = {
        {1280, 720, {16384, 16384, 16384}, ""},
        {16384, 16384, {16384, 16384, 16384}, ""},
        {16385, 720, {16384, 16384, 16384}, "at most 16384x16384"},
        {720, 16385, {16384, 16384, 16384}, "at most 16384x16384"},
        {9000, 720, {16384, 16384, 8192}, "at most 8192x8192"},      // the render buffer is the smaller
        {720, 9000, {16384, 8192, 16384}, "at most 16384x8192"},     // so is the viewport's height
        {9000, 8192, {16384, 8192, 16384}, ""},
    };
    for (const Case& c : cases) {
        const std::string why = eng::whyBeyondGpu(c.width, c.height, c.limits);
        if (*c.says == 0)
            EXPECT_EQ(why, "") << c.width << "x" << c.height;
        else
            EXPECT_NE(why.find(c.says), std::string::npos) << c.width << "x" << c.height << " -> " << why;
    }
}
