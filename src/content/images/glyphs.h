#pragma once
// Glyph sheets for bitmap words: cells of 128 x 128 in pages of six columns, side by side, each
// page as tall as the sheet; glyph g in the page's column g mod 6, row by row from the top.
// The first 42 cells hold the lower-case letters, "%", the digits and ":" as a page of 6 x 7
// cells would; capitals, accented letters and punctuation follow. Light letters with a dark
// outline, so words read over grass.
//
//   "gui/font1"  white   half and full time, formation names, selection titles, group and cup
//   "gui/font2"  gold    the big match score
//   "gui/font3"  cyan    the win and credits message, drawn at half size (thicker outline)
#include <array>
#include <span>
#include <string>
#include <string_view>

#include "content/images/canvas.h"
#include "content/images/font.h"
#include "engine/render/image.h"
#include "engine/render/texture.h"

namespace content::glyphs {

inline constexpr int kCellSize = 128;
inline constexpr int kColumns = 6;  // cells of a page's row
inline constexpr int kRows = 11;    // rows of our sheet's pages
inline constexpr int kPages = 2;
// Under 2048 on a side, the largest texture every GLES 3 device takes.
inline constexpr int kSheetWidth = kPages * kColumns * kCellSize;
inline constexpr int kSheetHeight = kRows * kCellSize;

// Where glyph g sits, in cells, on a sheet whose pages have `rows` rows.
constexpr int glyphColumn(int g, int rows = kRows) { return g / (kColumns * rows) * kColumns + g % kColumns; }
constexpr int glyphRow(int g, int rows = kRows) { return g % (kColumns * rows) / kColumns; }

// Glyph g's source square in texture coordinates from the sheet's bottom left, for a sheet of
// the given size: ours, or a picture put in its place with the same pages (one page of 8 x 8
// cells, or of 6 x 7, holds the first 42).
struct CellUv {
    float u, v, w, h;
};
constexpr int sheetRows(int sheetHeight) { return sheetHeight / kCellSize > 0 ? sheetHeight / kCellSize : 1; }
constexpr CellUv cellUv(int g, int sheetWidth, int sheetHeight) {
    const float w = static_cast<float>(sheetWidth), h = static_cast<float>(sheetHeight);
    const int rows = sheetRows(sheetHeight);
    return {static_cast<float>(glyphColumn(g, rows) * kCellSize) / w,
            static_cast<float>(sheetHeight - (glyphRow(g, rows) + 1) * kCellSize) / h, kCellSize / w, kCellSize / h};
}
// A smaller picture than ours may lack the later cells.
constexpr bool onSheet(int g, int sheetWidth, int sheetHeight) {
    return (glyphColumn(g, sheetRows(sheetHeight)) + 1) * kCellSize <= sheetWidth;
}

struct GlyphCell {
    char32_t ch;
    int index;
};
// The characters after the first 42 cells, in cell order from 42 on.
inline constexpr std::u32string_view kLaterGlyphs =
    U"ABCDEFGHIJKLMNOPQRSTUVWXYZ"
    U"àáâãäçèéêëìíîïñòóôõöùúûüßœ"
    U"ÀÁÂÃÄÇÈÉÊËÌÍÎÏÑÒÓÔÕÖÙÚÛÜŒ"
    U"?!¿¡.,'-()/+ª";
inline constexpr int kFirstLaterCell = 42;
// Every character a sheet carries and its cell; cells 26, 28, 29 and 41 stay empty.
inline constexpr auto kGlyphCells = [] {
    std::array<GlyphCell, 38 + kLaterGlyphs.size()> cells{};
    std::size_t n = 0;
    for (char32_t c = U'a'; c <= U'z'; ++c) cells[n++] = {c, static_cast<int>(c - U'a')};
    cells[n++] = {U'%', 27};
    for (char32_t c = U'0'; c <= U':'; ++c) cells[n++] = {c, static_cast<int>(c - U'0') + 30};
    for (std::size_t i = 0; i < kLaterGlyphs.size(); ++i)
        cells[n++] = {kLaterGlyphs[i], kFirstLaterCell + static_cast<int>(i)};
    return cells;
}();
static_assert(kGlyphCells.back().index < kPages * kColumns * kRows, "every glyph has a cell on the sheet");

// The cell of a character, -1 for one the sheet lacks.
constexpr int cellOf(char32_t c) {
    for (const GlyphCell& g : kGlyphCells)
        if (g.ch == c) return g.index;
    return -1;
}

inline constexpr std::string_view kFont1Path = "gui/font1";
inline constexpr std::string_view kFont2Path = "gui/font2";
inline constexpr std::string_view kFont3Path = "gui/font3";

struct SheetStyle {
    std::string_view path;
    img::Rgba top, bottom;  // fill, graded from the top of the letters to the bottom
    img::Rgba outline;
    float outlineRadius;    // pixels at 128 per cell
};
std::span<const SheetStyle> sheetStyles();

// A sheet in one style from a TrueType file; a missing file gives block letters.
eng::Image makeGlyphSheet(const SheetStyle& style, const std::string& fontFile);
// The em letters are drawn at on a sheet: the tallest and deepest fill a cell less outline,
// shadow and margins; a font with no such letters is drawn at most twice that size.
float sheetEm(const img::Font& font, const SheetStyle& style);
// The generator: a sheet for a sheet path, none otherwise.
eng::ImageRecipe glyphSheetImage(std::string_view path);
void registerGlyphSheets();

}  // namespace content::glyphs
