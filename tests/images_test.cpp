/*
 * Judges kits, glyph sheets and GUI pictures by their pixels, and checks the PNG writer by reading
 * a file back. Tests that start from a resource path go through load, where null means an unknown
 * path and a known one must not be marked as a fallback. kCatalogue is a second copy of the team
 * names and colour codes, so a change to the kit tables has to be repeated here. Shirts are
 * compared through frontBlocks and lookDistance, which average away fine detail and keep the
 * overall look.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include <stb/stb_image.h>

#include "content/images/canvas.h"
#include "content/images/glyphs.h"
#include "content/images/gui_images.h"
#include "content/images/images.h"
#include "content/images/kits.h"
#include "content/images/png.h"
#include "content/images/preview.h"
#include "engine/core/log.h"
#include "engine/render/texture.h"

namespace {

// The catalogue's names and shirt colour codes, as the front end stores them.
const std::pair<const char*, const char*> kCatalogue[32] = {
    {"paris", "b"},      {"real", "w"},       {"bruges", "b"},     {"galatasaray", "o"}, {"bayern", "r"},
    {"totenham", "b"},   {"olympiakos", "rs"}, {"belgrade", "rs"}, {"city", "c"},        {"doneskt", "w"},
    {"zagreb", "b"},     {"atalanta", "b"},   {"juventus", "bs"},  {"atletico", "rs"},   {"leverkusen", "r"},
    {"lokomotiv", "w"},  {"liverpool", "r"},  {"napoli", "c"},     {"salsburg", "w"},    {"genk", "b"},
    {"barcelona", "b"},  {"dortmund", "y"},   {"milano", "b"},     {"pragua", "w"},      {"zenit", "c"},
    {"benfica", "r"},    {"lyon", "w"},       {"leipzig", "w"},    {"chelsea", "b"},     {"ajax", "w"},
    {"valencia", "r"},   {"lille", "r"},
};

// Registers on every call, so that each test also works when run alone or in another order;
// registration must therefore bear being repeated.
eng::TextureRef load(const std::string& path) {
    content::registerContentImages();
    return eng::loadTexture(path);
}

// Pixels are four bytes each, stored row by row: in a picture 256 wide, (3, 2) starts at byte (2 *
// 256 + 3) * 4 = 2060. The caller keeps x and y inside the picture.
content::img::Rgba at(const eng::Image& im, int x, int y) {
    const std::uint8_t* p = &im.rgba[(static_cast<std::size_t>(y) * im.width + x) * 4];
    return {p[0] / 255.f, p[1] / 255.f, p[2] / 255.f, p[3] / 255.f};
}

// What one sees of a shirt from the front: the front half in 8 x 8 blocks of mean colour.
std::vector<content::img::Rgba> frontBlocks(const eng::Image& im) {
    std::vector<content::img::Rgba> out;
    // For a 256 x 256 shirt this takes columns 64 to 191, which makes each block 16 wide and 32
    // high, 512 pixels.
    int x0 = im.width / 4, w = im.width / 2, h = im.height;
    for (int by = 0; by < 8; ++by)
        for (int bx = 0; bx < 8; ++bx) {
            content::img::Rgba sum;
            int n = 0;
            // Multiplying before dividing makes one block end exactly where the next begins, even
            // when the size is no multiple of 8. The picture must be at least 16 wide and 8 high,
            // or a block is empty and the mean divides by zero.
            for (int y = by * h / 8; y < (by + 1) * h / 8; ++y)
                for (int x = x0 + bx * w / 8; x < x0 + (bx + 1) * w / 8; ++x, ++n) {
                    auto p = at(im, x, y);
                    sum = {sum.r + p.r, sum.g + p.g, sum.b + p.b, 1};
                }
            out.push_back({sum.r / n, sum.g / n, sum.b / n, 1});
        }
    return out;
}

// Both pictures give 64 blocks whatever their size, so block i covers the same part of each. A
// mean above 45 needs a total above 2880, so one block that differs by 90 adds only about 1.4.
float lookDistance(const eng::Image& a, const eng::Image& b) {
    auto x = frontBlocks(a), y = frontBlocks(b);
    float d = 0;
    for (std::size_t i = 0; i < x.size(); ++i) d += content::img::colourDistance(x[i], y[i]);
    return d / x.size();
}

bool isGlyphCell(int column, int row) {
    for (const auto& g : content::glyphs::kGlyphCells)
        if (content::glyphs::glyphColumn(g.index) == column && content::glyphs::glyphRow(g.index) == row) return true;
    return false;
}

void expectGlyphsInTheirCells(const eng::Image& sheet) {
    using namespace content::glyphs;
    // A failed ASSERT leaves only this helper, not the calling test. The size has to hold before
    // the loops below index the pixels by the sheet constants.
    ASSERT_EQ(sheet.width, kSheetWidth);
    ASSERT_EQ(sheet.height, kSheetHeight);
    for (int row = 0; row < kSheetHeight / kCellSize; ++row)
        for (int col = 0; col < kSheetWidth / kCellSize; ++col) {
            int x0 = col * kCellSize, y0 = row * kCellSize, lit = 0, edge = 0;
            for (int y = 0; y < kCellSize; ++y)
                for (int x = 0; x < kCellSize; ++x) {
                    // Byte 3 is alpha, and any value above zero counts as ink, so even a faint
                    // smoothed edge must stay inside its cell.
                    bool on = sheet.rgba[((static_cast<std::size_t>(y0) + y) * sheet.width + x0 + x) * 4 + 3] > 0;
                    lit += on;
                    // The border is two texels wide on each side: 0, 1, 126 and 127 in a cell of
                    // 128.
                    edge += on && (x < 2 || y < 2 || x >= kCellSize - 2 || y >= kCellSize - 2);
                }
            if (isGlyphCell(col, row)) {
                // 300 texels are under 2 percent of a 128 x 128 cell, so this only rules out empty
                // or nearly empty glyphs.
                EXPECT_GT(lit, 300) << "empty glyph cell at column " << col << " row " << row;
                EXPECT_EQ(edge, 0) << "glyph touches its cell border at column " << col << " row " << row;
            } else {
                EXPECT_EQ(lit, 0) << "ink outside the glyph cells at column " << col << " row " << row;
            }
        }
}

}  // namespace

TEST(KitImages, EveryKitPathOfEveryTeamResolves) {
    std::vector<std::string> paths;
    for (auto [name, code] : kCatalogue) {
        paths.push_back(std::string("Quelborn/Up/") + name + "_Shirt");
        paths.push_back(std::string("Quelborn/Mid/") + name + "_Shorts");
        paths.push_back(std::string("Quelborn/Low/") + name + "_Socks");
    }
    for (const char* p : {"Quelborn/Up/o0", "Quelborn/Up/o1", "Quelborn/Up/o2", "Quelborn/Up/o3", "Quelborn/Up/0",
                          "Quelborn/Up/1", "Quelborn/Up/Referee_Shirt", "Quelborn/Mid/Referee_Shorts",
                          "Quelborn/Low/Referee_Socks"})
        paths.emplace_back(p);
    for (int n = 0; n <= 8; ++n) paths.push_back("Quelborn/Shoe/" + std::to_string(n) + "_Shoe");
    // 32 teams with three pieces each make 96, then come 9 single paths and 9 shoes.
    ASSERT_EQ(paths.size(), 114u);
    auto generated = content::kitPaths();
    // Sets ignore the order, and equality works both ways: a generated path that is not listed
    // here fails just like a listed one that is not generated.
    EXPECT_EQ(std::set<std::string>(paths.begin(), paths.end()), std::set<std::string>(generated.begin(), generated.end()));
    for (const std::string& p : paths) {
        auto t = load(p);
        ASSERT_NE(t, nullptr) << p;
        EXPECT_FALSE(t->fallback) << p;
        EXPECT_EQ(t->width(), 256) << p;
        EXPECT_EQ(t->height(), 256) << p;
    }
    // Near misses have to give null, not a fallback picture: an unknown team, numbers one past the
    // last, a letter for a number, and socks asked for in the shorts' folder.
    for (const char* unknown : {"Quelborn/Up/nobody_Shirt", "Quelborn/Up/o4", "Quelborn/Shoe/9_Shoe",
                                "Quelborn/Shoe/x_Shoe", "Quelborn/Mid/paris_Socks"})
        EXPECT_EQ(load(unknown), nullptr) << unknown;
}

TEST(KitImages, ShirtColourFollowsTheCatalogueCode) {
    using content::img::Rgba;
    // A rule on 0 to 255 channels for the first letter of a code. A second letter plays no part
    // here, so "rs" is held to the rule for 'r'.
    struct Family {
        char letter;
        std::function<bool(int r, int g, int b)> holds;
    };
    const Family families[] = {
        {'b', [](int r, int g, int b) { return b > r + 60 && b > g + 40; }},
        {'w', [](int r, int g, int b) { return std::min({r, g, b}) > 200; }},
        {'r', [](int r, int g, int b) { return r > 110 && g < 80 && b < 80; }},
        {'o', [](int r, int g, int b) { return r > 190 && g > 60 && g < 180 && b < 80; }},
        {'c', [](int r, int g, int b) { return b > 180 && g > 110 && r < 180; }},
        {'y', [](int r, int g, int b) { return r > 220 && g > 170 && b < 90; }},
    };
    auto styles = content::kitStyles();
    ASSERT_EQ(styles.size(), 32u);
    for (std::size_t t = 0; t < 32; ++t) {
        const auto& k = styles[t];
        // Compared by position, so kitStyles must keep the catalogue's order.
        EXPECT_EQ(k.team, kCatalogue[t].first);
        EXPECT_EQ(k.code, kCatalogue[t].second) << k.team;
        // This goes one way only: a striped code demands stripes, while a plain code leaves the
        // pattern open.
        if (content::codeIsStriped(k.code)) {
            EXPECT_EQ(k.pattern, content::Pattern::Stripes) << k.team;
        }
        Rgba c = content::shirtColour(k);
        int r = std::lround(c.r * 255), g = std::lround(c.g * 255), b = std::lround(c.b * 255);
        // Without this flag a code whose letter has no family would skip the colour check and pass
        // unnoticed.
        bool found = false;
        for (const Family& f : families)
            if (f.letter == k.code[0]) {
                found = true;
                EXPECT_TRUE(f.holds(r, g, b)) << k.team << " (" << r << ", " << g << ", " << b << ")";
            }
        EXPECT_TRUE(found) << k.team;
        // The code's colour must also be what the shirt mostly shows.
        const eng::Image& im = load(content::teamShirtPath(k.team))->image();
        // Counts texels close to the plain colour. More than three tenths must be, which is over
        // 19660 of 65536 in a 256 x 256 shirt and leaves room for stripes and trim.
        int near = 0;
        for (int y = 0; y < im.height; ++y)
            for (int x = 0; x < im.width; ++x) near += content::img::colourDistance(at(im, x, y), c) < 40;
        EXPECT_GT(near, im.width * im.height * 3 / 10) << k.team;
    }
}

TEST(KitImages, ShirtsAreToldApartAndClashShirtsStandOut) {
    std::vector<std::pair<std::string, eng::Image>> shirts;
    for (auto [name, code] : kCatalogue) shirts.emplace_back(name, load(content::teamShirtPath(name))->image());
    // j starts after i, so each pair is compared once and no shirt with itself: 32 * 31 / 2 = 496
    // pairs.
    for (std::size_t i = 0; i < shirts.size(); ++i)
        for (std::size_t j = i + 1; j < shirts.size(); ++j)
            EXPECT_GT(lookDistance(shirts[i].second, shirts[j].second), 45.f)
                << shirts[i].first << " and " << shirts[j].first;
    // Clash shirts are measured against the team shirts, not against one another.
    for (int c = 0; c < content::kClashShirtCount; ++c) {
        const eng::Image& clash = load(content::clashShirtPath(c))->image();
        for (auto& [name, im] : shirts) EXPECT_GT(lookDistance(clash, im), 45.f) << "o" << c << " and " << name;
    }
    // The officials and both goalkeepers must not look like each other either.
    std::vector<std::string> others = {std::string(content::kGoalkeeper1ShirtPath),
                                       std::string(content::kGoalkeeper2ShirtPath),
                                       std::string(content::kRefereeShirtPath)};
    for (std::size_t i = 0; i < others.size(); ++i)
        for (std::size_t j = i + 1; j < others.size(); ++j)
            EXPECT_GT(lookDistance(load(others[i])->image(), load(others[j])->image()), 45.f) << others[i] << others[j];
}

TEST(GlyphSheets, CellGeometryMatchesTheSourceRectangles) {
    using namespace content::glyphs;
    // Cells are filled six to a row, though the picture has room for eight. Cell 27 is thus row 4,
    // column 3, which gives u = 3 / 8 = 0.375 and, as v counts up from the bottom, v = 1 - 5 / 8 =
    // 0.375.
    struct Case {
        char32_t ch;
        int cell;
        float u, v;
    };
    // u and v of the bottom-left corner in a 1024 x 1024 picture of 8 x 8 cells.
    const Case cases[] = {{U'a', 0, 0, 0.875f}, {U'f', 5, 0.625f, 0.875f}, {U'g', 6, 0, 0.75f},
                          {U'%', 27, 0.375f, 0.375f}, {U'0', 30, 0, 0.25f}, {U'9', 39, 0.375f, 0.125f},
                          {U':', 40, 0.5f, 0.125f}};
    for (const Case& c : cases) {
        auto it = std::find_if(kGlyphCells.begin(), kGlyphCells.end(), [&](const GlyphCell& g) { return g.ch == c.ch; });
        // Stops before the iterator is dereferenced if the character has no cell.
        ASSERT_NE(it, kGlyphCells.end());
        EXPECT_EQ(it->index, c.cell);
        const CellUv square = cellUv(c.cell, 1024, 1024);
        EXPECT_FLOAT_EQ(square.u, c.u);
        EXPECT_FLOAT_EQ(square.v, c.v);
        EXPECT_FLOAT_EQ(square.w, 0.125f);
        // The same texels, counted from the top left, in our sheet of two taller pages.
        const CellUv ours = cellUv(c.cell, kSheetWidth, kSheetHeight);
        EXPECT_FLOAT_EQ(ours.u * kSheetWidth, c.u * 1024);
        // 1 - v is the distance of the cell's lower edge from the top. For '%' both sides come to
        // 640 texels, the end of the fifth row, although the two sheets differ in height.
        EXPECT_NEAR((1 - ours.v) * kSheetHeight, (1 - c.v) * 1024, 1e-3);
        EXPECT_FLOAT_EQ(ours.h * kSheetHeight, kCellSize);
    }
}

TEST(GlyphSheets, EveryGlyphLandsInItsCellAndNowhereElse) {
    for (const auto& style : content::glyphs::sheetStyles()) {
        SCOPED_TRACE(std::string(style.path));
        auto t = load(std::string(style.path));
        ASSERT_NE(t, nullptr);
        ASSERT_FALSE(t->fallback);
        expectGlyphsInTheirCells(t->image());
        // Light letters inside a dark outline.
        int light = 0, dark = 0;
        for (std::size_t i = 0; i < t->image().rgba.size(); i += 4) {
            // Leaves out half-transparent edge texels, whose colour says little about the fill or
            // the outline.
            if (t->image().rgba[i + 3] < 250) continue;
            int lum = (t->image().rgba[i] + t->image().rgba[i + 1] + t->image().rgba[i + 2]) / 3;
            // Texels from 60 to 170 count as neither, so a sheet of middling grey fails both
            // limits.
            light += lum > 170;
            dark += lum < 60;
        }
        EXPECT_GT(light, 20000);
        EXPECT_GT(dark, 20000);
    }
    // No two glyphs are the same picture.
    const eng::Image& sheet = load(std::string(content::glyphs::kFont1Path))->image();
    // Compared as strings: GCC 12 at -O3 warns falsely inside a set of byte vectors.
    std::set<std::string> seen;
    for (const auto& g : content::glyphs::kGlyphCells) {
        std::vector<std::uint8_t> alpha;
        int cx = content::glyphs::glyphColumn(g.index) * 128, cy = content::glyphs::glyphRow(g.index) * 128;
        // Only alpha is compared, so two glyphs of the same shape count as equal even if their
        // colours differ.
        for (int y = cy; y < cy + 128; ++y)
            for (int x = cx; x < cx + 128; ++x)
                alpha.push_back(sheet.rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(sheet.width) + x) * 4 + 3]);
        // The insert reports false when an equal picture is already there. Building the string
        // from iterators keeps the zero bytes of the empty texels.
        EXPECT_TRUE(seen.insert(std::string(alpha.begin(), alpha.end())).second) << "glyph " << g.index;
    }
}

TEST(GlyphSheets, MissingFontGivesBlockLettersAndOneLogLine) {
    const std::string missing = "/nonexistent/elevens-test-font.ttf";
    // The count is compared with its value from before, since earlier tests in the same process
    // may have logged warnings.
    std::size_t before = eng::log::count(eng::log::Level::Warn);
    auto style = content::glyphs::sheetStyles()[0];
    eng::Image first = content::glyphs::makeGlyphSheet(style, missing);
    // The second sheet with the same missing font must add no warning, and must match the first
    // byte for byte.
    eng::Image second = content::glyphs::makeGlyphSheet(style, missing);
    EXPECT_EQ(eng::log::count(eng::log::Level::Warn), before + 1);
    expectGlyphsInTheirCells(first);
    EXPECT_EQ(first.rgba, second.rgba);
}

TEST(GuiImages, EveryTableImageResolvesAtItsSize) {
    std::set<std::string> titles;
    for (const auto& g : content::kGuiImages) {
        SCOPED_TRACE(std::string(g.path));
        auto t = load(std::string(g.path));
        ASSERT_NE(t, nullptr);
        EXPECT_FALSE(t->fallback);
        EXPECT_EQ(t->width(), g.width);
        EXPECT_EQ(t->height(), g.height);
        int opaque = 0;
        // Starts at byte 3 and steps by 4, so only alpha is read.
        for (std::size_t i = 3; i < t->image().rgba.size(); i += 4) opaque += t->image().rgba[i] > 200;
        if (g.path == "gui/empty")
            EXPECT_EQ(opaque, 0);
        else
            EXPECT_GT(opaque, g.width * g.height / 20);
        // The whole pixel data serves as the key. Two languages with the same title would collapse
        // into one entry and leave the set short.
        if (g.path.starts_with("gui/title")) titles.insert(std::string(t->image().rgba.begin(), t->image().rgba.end()));
    }
    EXPECT_EQ(titles.size(), static_cast<std::size_t>(content::kLanguageCount));
    EXPECT_EQ(load("gui/nothing"), nullptr);
}

TEST(GuiImages, FormationPitchLinesUpWithTheMarks) {
    // A mark of the diagram is centred on (943 + 7x, 180 + 12 depth) in panel pixels.
    const eng::Image& im = load("gui/panel_formation")->image();
    auto lum = [&](int x, int y) {
        auto p = at(im, x, y);
        return (p.r + p.g + p.b) / 3 * 255;
    };
    // The lead of 0.15 is about 38 steps of 255, so white lines and grey fail, however bright.
    auto greenish = [&](int x, int y) {
        auto p = at(im, x, y);
        return p.g > p.r + 0.15f && p.g > p.b + 0.15f;
    };
    EXPECT_GT(lum(943 + 100, 180), 180) << "halfway line";
    // Row 180 + 630 = 810. The penalty spot below lies 11 units nearer the middle, at depth 41.5,
    // which is row 678.
    EXPECT_GT(lum(943, 180 + 12 * 52.5f), 180) << "goal line";
    EXPECT_GT(lum(943 + 7 * 34, 400), 180) << "touchline";
    EXPECT_GT(lum(943, static_cast<int>(180 + 12 * 41.5f)), 180) << "penalty spot";
    EXPECT_TRUE(greenish(943 + 7 * 8, static_cast<int>(180 + 12 * 7.5f))) << "a forward's place";
    EXPECT_TRUE(greenish(943 - 7 * 23, 180 + 12 * 38)) << "a full back's place";
}

TEST(ImagePreviews, PngsReadBackAsWritten) {
    eng::Image im{3, 2, {}};
    // Red and blue change with every pixel and the picture is not square, so swapped channels,
    // rows or sides would show. The half-transparent alpha shows whether it is kept.
    for (int i = 0; i < 6; ++i) im.rgba.insert(im.rgba.end(), {std::uint8_t(40 * i), 200, std::uint8_t(255 - i), 128});
    std::string file = testing::TempDir() + "elevens-images-roundtrip.png";
    ASSERT_TRUE(content::img::writePng(im, file));
    int w = 0, h = 0, n = 0;
    // The last argument asks for four channels whatever the file holds, so the buffer has 3 * 2 *
    // 4 = 24 bytes, as many as im.rgba.
    unsigned char* back = stbi_load(file.c_str(), &w, &h, &n, 4);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(w, 3);
    EXPECT_EQ(h, 2);
    EXPECT_TRUE(std::equal(im.rgba.begin(), im.rgba.end(), back));
    // stb allocated the buffer, so it has to be released through stb.
    stbi_image_free(back);
}

// Contact sheets and screen mock-ups to look at: ELEVENS_PREVIEW_DIR=/tmp/images-preview.
TEST(ImagePreviews, WritesThePreviewsWhenAsked) {
    const char* dir = std::getenv("ELEVENS_PREVIEW_DIR");
    // An empty value counts as unset. The skip also ends the test here, so nothing is written.
    if (!dir || !*dir) GTEST_SKIP() << "set ELEVENS_PREVIEW_DIR to write the previews";
    auto files = content::writeImagePreviews(dir);
    EXPECT_GE(files.size(), 20u);
    for (const std::string& f : files) {
        int w = 0, h = 0, n = 0;
        // stbi_info reads only the header, which is enough to tell that the file exists and is a
        // picture.
        EXPECT_EQ(stbi_info(f.c_str(), &w, &h, &n), 1) << f;
    }
}
