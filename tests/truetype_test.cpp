// The check a TrueType file passes before the rasteriser, which trusts every offset in it,
// is given the file: real fonts pass, and each way a file can lead it astray is named.
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

#include "engine/core/file_bytes.h"
#include "engine/render/truetype_check.h"
#include "tiny_font.h"

namespace {

using Bytes = std::vector<unsigned char>;
using tiny_font::put16;
using tiny_font::put32;
using tiny_font::tableAt;

// Runs the font check over whole font files held in memory and compares the text it returns, where
// an empty string means the font was accepted. Good input comes from installed fonts and from a
// small font built out of a Spec. Bad input comes from changing that Spec before building,
// patching or truncating the built bytes, or filling a buffer at random. The tests all pass
// through this one helper and share no state, so they can run in any order.
std::string problem(const Bytes& font) { return eng::truetypeProblem(font.data(), font.size()); }

TEST(TrueTypeCheck, RealFontsPass) {
    for (const char* f : {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                          "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"}) {
        eng::FileBytes file = eng::readFileBytes(f);
        // Ends the test when the font can't be read, so the machine running it needs the DejaVu
        // fonts at these paths.
        ASSERT_EQ(file.error, "") << f;
        EXPECT_EQ(problem(file.bytes), "") << f;
    }
    tiny_font::Spec s = tiny_font::standard();
    EXPECT_EQ(problem(tiny_font::build(s)), "");
    // The same spec is built a second time with both options on, so the check has to accept the
    // optional layouts as well as the plain one.
    s.positioning = true;
    s.fullCharacterMap = true;
    EXPECT_EQ(problem(tiny_font::build(s)), "");
}

// One way to spoil the standard font. Either edit may be left empty, and both may be set when a
// patch needs a layout that the spec must first switch on.
struct Fault {
    const char* what;
    std::function<void(tiny_font::Spec&)> spec;
    // Runs on the finished file, so its offsets depend on how the builder lays out its tables.
    std::function<void(Bytes&)> bytes;
    // Only a part of the expected message, so the rest of the wording can change freely.
    const char* reason;
};

TEST(TrueTypeCheck, EachFaultIsNamed) {
    using tiny_font::Part;
    // Patches to cmap at + 12 count on its first subtable following a 4-byte header and one 8-byte
    // record. A further + 12 or + 10 is then a field inside that subtable.
    const Fault faults[] = {
        {"a collection of fonts", {}, [](Bytes& f) { put32(f, 0, 0x74746366); }, "not a TrueType font"},
        {"CFF outlines", {}, [](Bytes& f) { put32(f, 0, 0x4F54544F); }, "not a TrueType font"},
        {"a table past the end", {}, [](Bytes& f) { put32(f, tiny_font::recordAt(f, "glyf") + 12, 1u << 30); },
         "glyf table lies past the end of the file"},
        {"no glyph locations", {}, [](Bytes& f) { f[tiny_font::recordAt(f, "loca")] = 'x'; }, "no loca table"},
        {"no units per em", [](tiny_font::Spec& s) { s.unitsPerEm = 0; }, {}, "units per em"},
        {"a third location format", {}, [](Bytes& f) { put16(f, tableAt(f, "head") + 50, 2); }, "location format"},
        {"no ascent", [](tiny_font::Spec& s) { s.ascent = 0; }, {}, "ascent"},
        {"metrics for no glyph", {}, [](Bytes& f) { put16(f, tableAt(f, "hhea") + 34, 0); }, "horizontal metrics"},
        {"a negative advance", [](tiny_font::Spec& s) { s.glyphs[1].advance = -5; }, {}, "advances out of range"},
        {"a map to a glyph that is not there", [](tiny_font::Spec& s) { s.characters.push_back({U'D', 40}); }, {},
         "names a glyph"},
        {"a map searched past its segments", {}, [](Bytes& f) { put16(f, tableAt(f, "cmap") + 12 + 12, 0xFFFE); },
         "cmap is cut short"},
        {"a map search longer than the segments", {}, [](Bytes& f) { put16(f, tableAt(f, "cmap") + 12 + 10, 40); },
         "search is longer"},
        {"a map past its table", {}, [](Bytes& f) { put32(f, tableAt(f, "cmap") + 8, 0x80000000); },
         "lies past its table"},
        {"a map past Unicode", [](tiny_font::Spec& s) { s.fullCharacterMap = true; },
         [](Bytes& f) { put32(f, tableAt(f, "cmap") + 12 + 16 + 12, 0x84000000); }, "past Unicode"},
        {"a map format the rasteriser stops on", {}, [](Bytes& f) { put16(f, tableAt(f, "cmap") + 12, 2); },
         "format 2"},
        {"a glyph past the glyf table", {}, [](Bytes& f) { put16(f, tableAt(f, "loca") + 2, 0xFFFF); },
         "outside the glyf table"},
        {"points far outside the em", [](tiny_font::Spec& s) { s.glyphs[1].contours[0][1].x = 20000; }, {},
         "out of range"},
        {"a last contour of one control point",
         [](tiny_font::Spec& s) { s.glyphs[3].contours.push_back({{200, 200, false}}); }, {}, "one control point"},
        {"contours out of order",
         [](tiny_font::Spec& s) { s.glyphs[0].contours = {{{50, 0}, {50, 700}}, {{550, 700}, {550, 0}}}; },
         [](Bytes& f) { put16(f, tableAt(f, "glyf") + 12, 1); }, "out of order"},
        {"a glyph built of itself", [](tiny_font::Spec& s) { s.glyphs[2].parts[0].glyph = 2; }, {}, "built of itself"},
        {"a part placed by its points", [](tiny_font::Spec& s) { s.glyphs[2].parts[0].flags = 0x0001; }, {},
         "by its points"},
        {"parts nested deeper than letters go",
         [](tiny_font::Spec& s) {
             // Glyph 5 is built of 4, 6 of 5, and so on up to 14 of 13, a chain of ten links. The
             // numbers count on the standard font ending at glyph 4.
             for (unsigned g = 5; g < 15; ++g) s.glyphs.push_back({{}, {Part{g - 1, 10, 0}}, 600});
         },
         {}, "nest too deep"},
        {"parts of parts by the thousand",
         [](tiny_font::Spec& s) {
             s.glyphs.push_back({{}, std::vector<Part>(60, Part{2}), 600});
             // Glyph 6 holds 60 copies of glyph 5, which holds 60 of glyph 2, so drawing it would
             // expand 60 * 60 = 3600 parts though the nesting stays shallow.
             s.glyphs.push_back({{}, std::vector<Part>(60, Part{5}), 600});
         },
         {}, "too many parts"},
        {"kerning a glyph that is not there", [](tiny_font::Spec& s) { s.kerning[0].left = 40000; }, {},
         "kerning names a glyph"},
        {"kerning pairs past the kern table", {}, [](Bytes& f) { put16(f, tableAt(f, "kern") + 10, 5000); },
         "kern is cut short"},
        {"kerning for glyphs without pairs", [](tiny_font::Spec& s) { s.positioning = true; },
         [](Bytes& f) { put16(f, tableAt(f, "GPOS") + 22 + 8, 0); }, "no pairs for"},
        {"a kerning lookup past its table", [](tiny_font::Spec& s) { s.positioning = true; },
         [](Bytes& f) { put16(f, tableAt(f, "GPOS") + 12, 0xFFF0); }, "GPOS is cut short"},
        {"a kerning pair of ems", [](tiny_font::Spec& s) { s.kerning[0].value = -9000; }, {}, "kerning pair"},
    };
    for (const Fault& f : faults) {
        // A fresh spec for each case keeps one fault from hiding or causing the next.
        tiny_font::Spec s = tiny_font::standard();
        // An empty std::function tests false here; calling it would throw.
        if (f.spec) f.spec(s);
        Bytes font = tiny_font::build(s);
        if (f.bytes) f.bytes(font);
        const std::string p = problem(font);
        // An accepted font gives an empty string, which contains no reason, so acceptance fails
        // here too.
        EXPECT_NE(p.find(f.reason), std::string::npos) << f.what << ": \"" << p << "\"";
    }
}

// Every table of the small font is needed, and every byte of each: a file cut short
// anywhere is refused.
TEST(TrueTypeCheck, AFontCutShortAnywhereIsRefused) {
    tiny_font::Spec s = tiny_font::standard();
    // Adds the positioning data, so cuts through it are tried as well.
    s.positioning = true;
    // For a font of 1000 bytes the longest piece tried is 996, since up to three bytes at the end
    // may be padding.
    const Bytes font = tiny_font::build(s);
    // The last table's padding is no part of it.
    for (std::size_t n = 0; n + 3 < font.size(); ++n)
        EXPECT_NE(problem(Bytes(font.begin(), font.begin() + static_cast<std::ptrdiff_t>(n))), "") << n << " bytes";
}

TEST(TrueTypeCheck, RandomBytesAreRefused) {
    // The fixed seed gives the same buffers on every run, so a failure can be repeated.
    std::mt19937 rng(7);
    for (int i = 0; i < 50; ++i) {
        // Sizes run from 1 to 4096, never empty.
        Bytes b(1 + rng() % 4096);
        for (auto& c : b) c = static_cast<unsigned char>(rng());
        EXPECT_NE(problem(b), "");
        // The right version number, garbage after it.
        if (b.size() >= 4) put32(b, 0, 0x00010000);
        // With the version in place, the refusal has to come from the checks after it. Buffers
        // under four bytes are unchanged and simply get tested twice.
        EXPECT_NE(problem(b), "");
    }
}

}  // namespace
