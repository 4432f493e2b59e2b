// The mipmap levels the desktop renderer makes on the processor.
#include <gtest/gtest.h>

#include "engine/render/desktop/gl_texture.h"

namespace {

TEST(Mipmaps, ChainRunsDownToOneTexel) {
    struct Case {
        int w, h, levels;
    } cases[] = {{1, 1, 1}, {256, 256, 9}, {1024, 2048, 12}, {2048, 128, 12}, {120, 120, 7}, {5, 3, 3}};
    for (const Case& c : cases) EXPECT_EQ(eng::mipLevelCount(c.w, c.h), c.levels) << c.w << "x" << c.h;
}

TEST(Mipmaps, EachTexelIsTheRoundedMeanOfTheFourAbove) {
    // 3 x 2: the odd column is left out; one channel varies, the others stay put.
    std::vector<std::uint8_t> src;
    for (int v : {10, 20, 250, 31, 40, 250}) src.insert(src.end(), {static_cast<std::uint8_t>(v), 0, 255, 128});
    std::vector<std::uint8_t> out;
    eng::halveLevel(src, 3, 2, out);
    ASSERT_EQ(out.size(), 4u);
    EXPECT_EQ(out[0], 25);  // (10 + 20 + 31 + 40) / 4 = 25.25
    EXPECT_EQ(out[1], 0);
    EXPECT_EQ(out[2], 255);
    EXPECT_EQ(out[3], 128);

    // A one-texel-wide strip halves along its length only.
    std::vector<std::uint8_t> strip = {0, 0, 0, 0, 255, 255, 255, 255, 9, 9, 9, 9, 9, 9, 9, 9};
    eng::halveLevel(strip, 1, 4, out);
    EXPECT_EQ(out, (std::vector<std::uint8_t>{128, 128, 128, 128, 9, 9, 9, 9}));
}

TEST(Mipmaps, OpaqueTexelsPackToFiveSixFiveWithRounding) {
    struct Case {
        std::uint8_t r, g, b, a;
        std::uint16_t packed;
    } cases[] = {
        {255, 255, 255, 255, 0xffff}, {0, 0, 0, 255, 0x0000}, {255, 0, 0, 255, 0xf800},
        {0, 255, 0, 0, 0x07e0},  // alpha is dropped
        {0, 0, 255, 255, 0x001f},
        // Just under, then just over half a step in every channel.
        {4, 2, 4, 255, 0x0000},       {5, 3, 5, 255, 0x0821},
    };
    for (const Case& c : cases) {
        std::vector<std::uint16_t> out;
        eng::packRgb565({c.r, c.g, c.b, c.a}, out);
        ASSERT_EQ(out.size(), 1u);
        EXPECT_EQ(out[0], c.packed) << int(c.r) << " " << int(c.g) << " " << int(c.b);
    }
}

}  // namespace
