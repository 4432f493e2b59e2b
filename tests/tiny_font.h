#pragma once
// A TrueType font made in memory, a few hundred bytes: glyphs, a character map, metrics and
// kerning, each open to a test that needs one of them wrong.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace tiny_font {

struct Point {
    int x, y;
    bool onCurve = true;
};

// A glyph placed in another at (dx, dy); flags are the file's own (words, x-y values, more
// parts after it), given to break them.
struct Part {
    unsigned glyph;
    int dx = 0, dy = 0;
    unsigned flags = 0x0003;
};

struct Glyph {
    std::vector<std::vector<Point>> contours;  // a glyph drawn by its own outline, or
    std::vector<Part> parts;                   // one built of others
    int advance = 600;
};

struct Kern {
    unsigned left, right;
    int value;
};

struct Spec {
    unsigned unitsPerEm = 1000;
    int ascent = 800, descent = -200;
    std::vector<Glyph> glyphs;
    std::vector<std::pair<char32_t, unsigned>> characters;  // code point to glyph, ascending
    std::vector<Kern> kerning;                              // in the kern table
    bool positioning = false;  // the kerning in a GPOS pair adjustment too
    bool fullCharacterMap = false;  // a format 12 map instead of format 4
};

// Glyph 0 an empty box, 'A' a triangle, 'B' two triangles built of 'A', 'C' a curve that
// starts off the line, space with nothing; 'A' 'B' kern.
Spec standard();
std::vector<unsigned char> build(const Spec& spec);

// Where a table's record in the directory, and the table itself, begin in a built font, to
// break their bytes.
std::size_t recordAt(const std::vector<unsigned char>& font, const char* tag);
std::size_t tableAt(const std::vector<unsigned char>& font, const char* tag);
void put16(std::vector<unsigned char>& font, std::size_t at, unsigned v);
void put32(std::vector<unsigned char>& font, std::size_t at, std::uint32_t v);

}  // namespace tiny_font
