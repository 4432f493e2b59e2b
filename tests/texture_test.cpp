// Textures by path: a generated one costs nothing until its pixels are read, and the
// size it announces is the size it draws.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "content/images/glyphs.h"
#include "content/images/gui_images.h"
#include "content/images/images.h"
#include "content/images/kits.h"
#include "content/stadium/stadium_images.h"
#include "engine/core/file_bytes.h"
#include "engine/core/log.h"
#include "engine/render/texture.h"

#include <stb/stb_image_write.h>

namespace {

// Registers small generators under test-only path prefixes, then loads textures through them and
// counts how often their draw functions run. A generator answers a path with a recipe, a size plus
// a draw function, so width and height are known before any pixels exist and image() does the
// drawing. Later tests put the real kit, interface and stadium images through the same route, and
// the last one lets PNG files on disk compete with a generator. Loaded textures stay cached by
// path across tests, so generators and override files must be in place before a path is first
// loaded.
TEST(Texture, AGeneratedTextureDrawsOnceOnFirstRead) {
    // Static, so the captureless lambdas below can count in it.
    static int draws = 0;
    eng::registerImageGenerator("lazytest/", [](std::string_view path) -> eng::ImageRecipe {
        // An empty recipe means the path is unknown, which is what makes loadTexture return null
        // further down.
        if (path != "lazytest/known") return {};
        return {3, 2, [] {
                    ++draws;
                    return eng::Image{3, 2, std::vector<std::uint8_t>(3 * 2 * 4, 7)};
                }};
    });
    eng::TextureRef t = eng::loadTexture("lazytest/known");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->width(), 3);
    EXPECT_EQ(t->height(), 2);
    EXPECT_EQ(draws, 0);
    // The first image() call draws 3 * 2 pixels of 4 bytes, 24 in all; the second reads the pixels
    // already held, so the count stops at 1.
    EXPECT_EQ(t->image().rgba.size(), 24u);
    EXPECT_EQ(t->image().rgba[5], 7);
    EXPECT_EQ(draws, 1);
    // The cache outlives scenes: the same texture, not drawn again.
    EXPECT_EQ(eng::loadTexture("lazytest/known"), t);
    EXPECT_EQ(draws, 1);
    // A path the generator does not know: nothing, or a visible fallback.
    EXPECT_EQ(eng::loadTexture("lazytest/unknown"), nullptr);
    eng::TextureRef f = eng::loadTextureOrFallback("lazytest/unknown");
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(f->fallback);
    EXPECT_FALSE(f->image().empty());
}

TEST(Texture, PixelsLetGoOnceUploadedAreDrawnAgainWhenAsked) {
    static int draws = 0;
    eng::registerImageGenerator("releasetest/", [](std::string_view) -> eng::ImageRecipe {
        return {2, 2, [] {
                    ++draws;
                    return eng::Image{2, 2, std::vector<std::uint8_t>(2 * 2 * 4, 9)};
                }};
    });
    eng::TextureRef t = eng::loadTexture("releasetest/a");
    ASSERT_NE(t, nullptr);
    // A copy, because the buffer behind image() is about to be released.
    std::vector<std::uint8_t> first = t->image().rgba;
    t->releasePixels();
    // Releasing draws nothing by itself; the next image() call brings the count to 2.
    EXPECT_EQ(draws, 1);
    EXPECT_EQ(t->image().rgba, first);
    EXPECT_EQ(draws, 2);
    EXPECT_EQ(t->width(), 2);
    // A loaded image has nothing to draw it again with: it keeps its pixels.
    eng::Texture loaded("releasetest/loaded", eng::Image{1, 1, {1, 2, 3, 4}});
    loaded.releasePixels();
    EXPECT_EQ(loaded.image().rgba, (std::vector<std::uint8_t>{1, 2, 3, 4}));
}

TEST(Texture, KitsDrawnTogetherAreTheKitsDrawnOneByOne) {
    content::registerKitImages();
    std::vector<std::string> paths = content::kitPaths();
    // Guards the resize below, which would pad a shorter list with empty paths.
    ASSERT_GE(paths.size(), 8u);
    paths.resize(8);
    // Borrowed pointers: they count on the cache to keep the textures after the loop's own
    // reference is gone.
    std::vector<eng::Texture*> together;
    std::vector<std::vector<std::uint8_t>> alone;
    for (const std::string& p : paths) {
        eng::TextureRef t = eng::loadTexture(p);
        ASSERT_NE(t, nullptr) << p;
        alone.push_back(t->image().rgba);
        // Without the release there would be nothing left for drawTogether to draw.
        t->releasePixels();
        EXPECT_TRUE(t->drawsBesideOthers()) << p;
        together.push_back(t.get());
    }
    eng::drawTogether(together);
    for (std::size_t i = 0; i < together.size(); ++i) {
        // Asked before image(), which would draw a skipped texture itself and hide the omission.
        EXPECT_FALSE(together[i]->drawsBesideOthers()) << paths[i] << " is drawn";
        EXPECT_EQ(together[i]->image().rgba, alone[i]) << paths[i];
    }
}

TEST(Texture, EveryGeneratedPathDrawsAtTheSizeItAnnounces) {
    content::registerContentImages();
    content::registerStadiumImages();
    std::vector<std::string> paths = content::kitPaths();
    for (const auto& g : content::kGuiImages) paths.emplace_back(g.path);
    for (const auto& s : content::glyphs::sheetStyles()) paths.emplace_back(s.path);
    for (const char* p : {"Stadium/Pitch", "Stadium/Boards", "Stadium/Crowd", "Stadium/Concrete", "Stadium/Seats"})
        paths.emplace_back(p);
    for (const std::string& p : paths) {
        eng::TextureRef t = eng::loadTexture(p);
        ASSERT_NE(t, nullptr) << p;
        EXPECT_GT(t->width(), 0) << p;
        // width() comes from the recipe and image().width from the drawn result, so this catches a
        // generator whose two sizes drifted apart.
        EXPECT_EQ(t->image().width, t->width()) << p;
        EXPECT_EQ(t->image().height, t->height()) << p;
        EXPECT_EQ(t->image().rgba.size(), std::size_t(t->width()) * t->height() * 4) << p;
    }
}

}  // namespace

// An override image beyond the cap, or no PNG at all, is refused with a warning (from its
// first bytes, undecoded) and the generated image stands; one within the cap replaces it.
TEST(Texture, AnOverrideImageAboveTheCapOrNoPngLeavesTheGeneratedOne) {
    namespace fs = std::filesystem;
    // The process id keeps test runs in parallel out of each other's directory.
    const fs::path assets = fs::path(testing::TempDir()) / ("elevens-assets-" + std::to_string(::getpid()));
    fs::create_directories(assets / "captest");
    eng::registerImageGenerator("captest/", [](std::string_view) -> eng::ImageRecipe {
        return {16, 16, [] { return eng::Image{16, 16, std::vector<std::uint8_t>(16 * 16 * 4, 7)}; }};
    });
    // One buffer serves all three files: cap + 1 pixels fill a single wide row or a column of
    // one-pixel rows.
    const std::vector<std::uint8_t> row(static_cast<std::size_t>(eng::kMaxOverrideSide + 1) * 4, 200);
    auto write = [&](const char* name, int w, int h) {
        // A failed assertion here leaves only the lambda, not the test.
        ASSERT_TRUE(stbi_write_png((assets / "captest" / name).c_str(), w, h, 4, row.data(), 0));
    };
    write("wide.png", eng::kMaxOverrideSide + 1, 1);
    write("tall.png", 1, eng::kMaxOverrideSide + 1);
    write("fits.png", eng::kMaxOverrideSide, 1);
    // A PNM header the image library's own decoder reads past the end of.
    const char pnm[] = "P55\n5555\n555\n4\0P5\0\0";
    // The explicit length keeps the embedded zero bytes and drops only the literal's terminator.
    // The temporary stream closes at the end of the statement, so the file is complete before it
    // is loaded.
    std::ofstream(assets / "captest" / "pnm.png", std::ios::binary).write(pnm, sizeof pnm - 1);
    std::ofstream(assets / "captest" / "cut.png", std::ios::binary).write("\x89PNG\r\n\x1a\n\0\0", 10);
    ::setenv("ELEVENS_ASSETS", assets.c_str(), 1);
    // The size tells which image won: 16 by 16 is the generated one.
    struct Case {
        const char* path;
        int width, height;
        bool warns;
    };
    const Case cases[] = {
        {"captest/wide", 16, 16, true},
        {"captest/tall", 16, 16, true},
        {"captest/fits", eng::kMaxOverrideSide, 1, false},
        {"captest/pnm", 16, 16, true},
        {"captest/cut", 16, 16, true},
    };
    for (const Case& c : cases) {
        // The warning count is cumulative, so each case compares against its own starting value.
        const auto warnings = eng::log::count(eng::log::Level::Warn);
        eng::TextureRef t = eng::loadTexture(c.path);
        ASSERT_TRUE(t) << c.path;
        EXPECT_EQ(t->image().width, c.width) << c.path;
        EXPECT_EQ(t->image().height, c.height) << c.path;
        EXPECT_EQ(eng::log::count(eng::log::Level::Warn) - warnings, c.warns ? 1u : 0u) << c.path;
    }
    ::unsetenv("ELEVENS_ASSETS");
    fs::remove_all(assets);
}

namespace {

std::vector<unsigned char> pngOf(int w, int h) {
    std::vector<unsigned char> png;
    const std::vector<std::uint8_t> pixels(static_cast<std::size_t>(w) * h * 4, 90);
    stbi_write_png_to_func(
        [](void* to, void* data, int size) {
            auto* out = static_cast<std::vector<unsigned char>*>(to);
            out->insert(out->end(), static_cast<unsigned char*>(data), static_cast<unsigned char*>(data) + size);
        },
        &png, w, h, 4, pixels.data(), 0);
    return png;
}

}  // namespace

// What is no image file is refused unread, and the generated image stands: a folder with an
// image's name, a device that never ends, a pipe nobody writes to, a file past the size cap.
TEST(Texture, AnOverrideThatIsNoRegularFileLeavesTheGeneratedOne) {
    namespace fs = std::filesystem;
    const fs::path assets = fs::path(testing::TempDir()) / ("elevens-files-" + std::to_string(::getpid()));
    fs::create_directories(assets / "filetest" / "folder.png");
    eng::registerImageGenerator("filetest/", [](std::string_view) -> eng::ImageRecipe {
        return {16, 16, [] { return eng::Image{16, 16, std::vector<std::uint8_t>(16 * 16 * 4, 7)}; }};
    });
    fs::create_symlink("/dev/zero", assets / "filetest" / "zero.png");
    ASSERT_EQ(::mkfifo((assets / "filetest" / "pipe.png").c_str(), 0600), 0);
    const std::vector<unsigned char> png = pngOf(2, 2);
    std::ofstream(assets / "filetest" / "huge.png", std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    fs::resize_file(assets / "filetest" / "huge.png", eng::kMaxFileBytes + 1);  // sparse: nothing is written
    ::setenv("ELEVENS_ASSETS", assets.c_str(), 1);
    for (const char* path : {"filetest/folder", "filetest/zero", "filetest/pipe", "filetest/huge"}) {
        const auto warnings = eng::log::count(eng::log::Level::Warn);
        eng::TextureRef t = eng::loadTexture(path);
        ASSERT_TRUE(t) << path;
        EXPECT_EQ(t->image().width, 16) << path;
        EXPECT_EQ(eng::log::count(eng::log::Level::Warn) - warnings, 1u) << path;
    }
    ::unsetenv("ELEVENS_ASSETS");
    fs::remove_all(assets);
}

// Override images draw on one budget of pixels: one that would bring more than is left is
// refused from its header, and what is refused takes nothing from the budget.
TEST(Texture, OverrideImagesPastThePixelBudgetAreRefused) {
    struct Case {
        int width, height;
        bool taken;
        std::size_t left;
    };
    const Case cases[] = {{10, 10, true, 150}, {10, 10, true, 50}, {10, 10, false, 50}, {5, 10, true, 0},
                          {1, 1, false, 0}};
    std::size_t pixelsLeft = 250;
    for (const Case& c : cases) {
        const std::vector<unsigned char> png = pngOf(c.width, c.height);
        const auto warnings = eng::log::count(eng::log::Level::Warn);
        const eng::Image img = eng::decodeOverrideImage(png.data(), png.size(), "budget.png", pixelsLeft);
        EXPECT_EQ(!img.empty(), c.taken) << c.width << "x" << c.height;
        EXPECT_EQ(eng::log::count(eng::log::Level::Warn) - warnings, c.taken ? 0u : 1u);
        EXPECT_EQ(pixelsLeft, c.left);
    }
}

// The budget leaves room for every image the game makes to be replaced, and larger.
TEST(Texture, TheGamesOwnImagesFitThePixelBudgetTwiceOver) {
    content::registerContentImages();
    content::registerStadiumImages();
    std::vector<std::string> paths = content::kitPaths();
    for (const auto& g : content::kGuiImages) paths.emplace_back(g.path);
    for (const auto& s : content::glyphs::sheetStyles()) paths.emplace_back(s.path);
    for (const char* p : {"Stadium/Pitch", "Stadium/Boards", "Stadium/Crowd", "Stadium/Concrete", "Stadium/Seats"})
        paths.emplace_back(p);
    std::size_t pixels = 0;
    for (const std::string& p : paths) {
        eng::TextureRef t = eng::loadTexture(p);
        ASSERT_NE(t, nullptr) << p;
        pixels += static_cast<std::size_t>(t->width()) * t->height();
    }
    EXPECT_LE(2 * pixels, eng::kOverridePixelBudget);
}

// An empty image-data chunk is a PNG the image library reads into a null pointer: refused,
// whole or with its checksum cut off.
TEST(Texture, AnOverridePngWithAnEmptyDataChunkIsRefused) {
    const std::vector<unsigned char> png = pngOf(2, 2);
    ASSERT_GT(png.size(), 33u);
    const std::vector<unsigned char> empty = {0, 0, 0, 0, 'I', 'D', 'A', 'T', 0x35, 0xaf, 0x06, 0x1e};
    std::vector<unsigned char> inside = png, cut(png.begin(), png.begin() + 33);
    inside.insert(inside.begin() + 33, empty.begin(), empty.end());  // after the header chunk
    cut.insert(cut.end(), empty.begin(), empty.begin() + 10);
    for (const auto& bytes : {inside, cut}) {
        std::size_t pixelsLeft = 100;
        // Refused before the library decodes it, which a cut file would also fail in the end.
        testing::internal::CaptureStderr();
        EXPECT_TRUE(eng::decodeOverrideImage(bytes.data(), bytes.size(), "empty-idat.png", pixelsLeft).empty());
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_NE(log.find("empty data chunk"), std::string::npos) << log;
        EXPECT_EQ(pixelsLeft, 100u);
    }
}
