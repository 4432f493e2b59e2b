#pragma once
// Glyph sheets for bitmap words: cells of 128 x 128, glyph g in column g mod 6 and row g div 6
// from the top, six columns by seven rows and nothing more (768 x 896). Light letters with a
// dark outline, so words read over grass.
//
//   "gui/font1"  white   half and full time, formation names, selection titles, group and cup
//   "gui/font2"  gold    the big match score
//   "gui/font3"  cyan    the win and credits message, drawn at half size (thicker outline)
#include <array>
#include <span>
#include <string>
#include <string_view>

#include "content/images/canvas.h"
#include "engine/render/image.h"
#include "engine/render/texture.h"

namespace content::glyphs {

inline constexpr int kCellSize = 128;
inline constexpr int kColumns = 6;   // cells addressed per row
inline constexpr int kUsedRows = 7;  // rows 0..6 hold glyphs
// A square sheet of 8 x 8 cells would leave a quarter of its texels empty.
inline constexpr int kSheetWidth = kColumns * kCellSize;
inline constexpr int kSheetHeight = kUsedRows * kCellSize;

constexpr int glyphColumn(int g) { return g % kColumns; }
constexpr int glyphRow(int g) { return g / kColumns; }

// Glyph g's source square in texture coordinates from the sheet's bottom left, for a sheet of
// the given size: ours, or a picture put in its place with the same cells (an 8 x 8 one too).
struct CellUv {
    float u, v, w, h;
};
constexpr CellUv cellUv(int g, int sheetWidth, int sheetHeight) {
    const float w = static_cast<float>(sheetWidth), h = static_cast<float>(sheetHeight);
    return {static_cast<float>(glyphColumn(g) * kCellSize) / w,
            static_cast<float>(sheetHeight - (glyphRow(g) + 1) * kCellSize) / h, kCellSize / w, kCellSize / h};
}

struct GlyphCell {
    char32_t ch;
    int index;
};
// Every character a sheet carries and its cell; cells 26, 28, 29 and 41 on stay empty.
inline constexpr std::array<GlyphCell, 38> kGlyphCells = {{
    {U'a', 0},  {U'b', 1},  {U'c', 2},  {U'd', 3},  {U'e', 4},  {U'f', 5},  {U'g', 6},  {U'h', 7},
    {U'i', 8},  {U'j', 9},  {U'k', 10}, {U'l', 11}, {U'm', 12}, {U'n', 13}, {U'o', 14}, {U'p', 15},
    {U'q', 16}, {U'r', 17}, {U's', 18}, {U't', 19}, {U'u', 20}, {U'v', 21}, {U'w', 22}, {U'x', 23},
    {U'y', 24}, {U'z', 25}, {U'%', 27}, {U'0', 30}, {U'1', 31}, {U'2', 32}, {U'3', 33}, {U'4', 34},
    {U'5', 35}, {U'6', 36}, {U'7', 37}, {U'8', 38}, {U'9', 39}, {U':', 40},
}};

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
// The generator: a sheet for a sheet path, none otherwise.
eng::ImageRecipe glyphSheetImage(std::string_view path);
void registerGlyphSheets();

}  // namespace content::glyphs
