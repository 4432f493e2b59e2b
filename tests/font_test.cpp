// Fonts for generated text: a file that is no font, or a font that would lead the rasteriser
// astray, gives the block font with a warning, and an odd but sound font draws.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "content/images/font.h"
#include "content/images/glyphs.h"
#include "engine/core/log.h"
#include "tiny_font.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<unsigned char>;
using content::img::Font;

fs::path tempDir() {
    fs::path d = fs::path(testing::TempDir()) / ("elevens-fonts-" + std::to_string(::getpid()));
    fs::create_directories(d);
    return d;
}

TEST(Fonts, ASoundSmallFontDrawsItsLetters) {
    std::unique_ptr<Font> f = Font::fromBytes(tiny_font::build(tiny_font::standard()), "tiny.ttf");
    ASSERT_FALSE(f->isFallback());
    EXPECT_GT(f->glyph(U'A', 40).mask.width, 0);
    EXPECT_GT(f->glyph(U'B', 40).mask.width, f->glyph(U'A', 40).mask.width);  // two A's side by side
    EXPECT_GT(f->line(U"ABC", 40).width, 0);
}

// Each font here passes the rasteriser's own first look and then has it read outside the
// file, recurse for ever or index its metrics with a glyph the font does not have.
TEST(Fonts, AFontThatWouldLeadTheRasteriserAstrayGivesTheBlockFont) {
    std::mt19937 rng(3);
    Bytes noise(100000);
    for (auto& c : noise) c = static_cast<unsigned char>(rng());
    struct Case {
        const char* what;
        std::function<void(tiny_font::Spec&)> spec;
        std::function<void(Bytes&)> bytes;
    };
    const Case cases[] = {
        {"random bytes", {}, [&](Bytes& f) { f = noise; }},
        {"a glyph built of itself", [](tiny_font::Spec& s) { s.glyphs[2].parts[0].glyph = 2; }, {}},
        {"a glyph past the glyf table", {}, [](Bytes& f) { tiny_font::put16(f, tiny_font::tableAt(f, "loca") + 4, 0xFFF0); }},
        {"a letter mapped to a glyph that is not there", [](tiny_font::Spec& s) { s.characters[1].second = 60000; }, {}},
    };
    for (const Case& c : cases) {
        tiny_font::Spec s = tiny_font::standard();
        if (c.spec) c.spec(s);
        Bytes bytes = tiny_font::build(s);
        if (c.bytes) c.bytes(bytes);
        const auto warnings = eng::log::count(eng::log::Level::Warn);
        std::unique_ptr<Font> f = Font::fromBytes(bytes, c.what);
        EXPECT_TRUE(f->isFallback()) << c.what;
        EXPECT_EQ(eng::log::count(eng::log::Level::Warn) - warnings, 1u) << c.what;
        EXPECT_GT(f->line(U"ABC", 40).width, 0) << c.what;
    }
}

TEST(Fonts, AFolderOrDeviceInPlaceOfTheFontGivesTheBlockFont) {
    const fs::path dir = tempDir() / "DejaVuSans-Bold.ttf";
    fs::create_directories(dir);
    for (const std::string& file : {dir.string(), std::string("/dev/zero")}) {
        const auto warnings = eng::log::count(eng::log::Level::Warn);
        EXPECT_TRUE(Font::get(file).isFallback()) << file;
        EXPECT_EQ(eng::log::count(eng::log::Level::Warn) - warnings, 1u) << file;
    }
    fs::remove_all(dir.parent_path());
}

// Kerning that pulls letters back past their advance leaves a line of no width, not less.
TEST(Fonts, KerningBelowNothingGivesAnEmptyLine) {
    tiny_font::Spec s = tiny_font::standard();
    s.glyphs[1].advance = 0;
    s.kerning = {{1, 1, -3000}};
    std::unique_ptr<Font> f = Font::fromBytes(tiny_font::build(s), "tight.ttf");
    ASSERT_FALSE(f->isFallback());
    const content::img::Mask m = f->line(U"AAAA", 40);
    EXPECT_GE(m.width, 0);
    EXPECT_EQ(m.a.size(), static_cast<std::size_t>(m.width) * m.height);
}

// The sheet sizes its letters so that the tallest and deepest fill a cell: a font of letters
// a hundredth of an em tall is drawn no larger than a real one would be, not a hundred times.
TEST(Fonts, AGlyphSheetOfAFontOfTinyLettersKeepsItsSize) {
    tiny_font::Spec s = tiny_font::standard();
    s.glyphs[0].contours.clear();
    s.glyphs[1].contours = {{{0, 0}, {5, 10}, {10, 0}}};
    s.characters = {{U'A', 1}};
    std::unique_ptr<Font> font = Font::fromBytes(tiny_font::build(s), "tiny-letters.ttf");
    ASSERT_FALSE(font->isFallback());
    const float em = content::glyphs::sheetEm(*font, content::glyphs::sheetStyles()[0]);
    EXPECT_GT(em, 0);
    EXPECT_LE(em, 2 * content::glyphs::kCellSize);
}

}  // namespace
