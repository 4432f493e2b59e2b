#include "content/images/glyphs.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "content/images/font.h"
#include "engine/core/parallel.h"
#include "engine/render/texture.h"

namespace content::glyphs {

namespace {

using img::rgb;

const SheetStyle kStyles[] = {
    {kFont1Path, rgb(255, 255, 255), rgb(214, 222, 232), rgb(12, 20, 32), 6},
    {kFont2Path, rgb(255, 236, 120), rgb(246, 170, 20), rgb(36, 20, 4), 7},
    {kFont3Path, rgb(190, 250, 255), rgb(40, 196, 236), rgb(4, 24, 40), 9},
};

// Letters stay this far inside their cell, so filtering never pulls in a neighbour.
constexpr int kMargin = 3;
constexpr int kShadowOffset = 3;
constexpr float kStretch = 1.25f;

}  // namespace

std::span<const SheetStyle> sheetStyles() { return kStyles; }

float sheetEm(const img::Font& font, const SheetStyle& style) {
    // As large as the tallest plus the deepest letter allow with outline and shadow in the cell
    // (an accented capital over a descender).
    float probe = 100, highest = 0, lowest = 0;
    for (const GlyphCell& cell : kGlyphCells) {
        img::Glyph g = font.glyph(cell.ch, probe);
        if (g.mask.width == 0) continue;
        highest = std::min(highest, static_cast<float>(g.top));
        lowest = std::max(lowest, static_cast<float>(g.top + g.mask.height));
    }
    float room = kCellSize - 2 * kMargin - 2 * std::ceil(style.outlineRadius) - kShadowOffset - 4;
    // Tiny letters, or none, would have the others drawn huge.
    return probe * room / std::max(lowest - highest, probe / 2);
}

eng::Image makeGlyphSheet(const SheetStyle& style, const std::string& fontFile) {
    const img::Font& font = img::Font::get(fontFile);
    const float em = sheetEm(font, style);
    // Every word advances a whole cell per letter, so letters are drawn wide to close the gaps;
    // the widest ones are widened only as far as the cell allows.
    float roomX = kCellSize - 2 * kMargin - 2 * std::ceil(style.outlineRadius) - kShadowOffset - 4;
    std::vector<img::Glyph> glyphs;
    int inkTop = 0, inkBottom = 0;
    for (const GlyphCell& cell : kGlyphCells) {
        float natural = static_cast<float>(font.glyph(cell.ch, em).mask.width);
        glyphs.push_back(font.glyph(cell.ch, em, std::clamp(roomX / std::max(natural, 1.f), 0.5f, kStretch)));
        inkTop = std::min(inkTop, glyphs.back().top);
        inkBottom = std::max(inkBottom, glyphs.back().top + glyphs.back().mask.height);
    }
    // One baseline for every glyph, with the tallest and the deepest letters centred.
    int baseline = (kCellSize - (inkBottom - inkTop)) / 2 - inkTop;
    int pad = static_cast<int>(std::ceil(style.outlineRadius)) + kShadowOffset + 2;

    // Bytes, not a float canvas: the cells are drawn one by one, and a whole sheet in floats
    // would hold four times its pixels.
    eng::Image sheet{kSheetWidth, kSheetHeight,
                     std::vector<std::uint8_t>(std::size_t{kSheetWidth} * kSheetHeight * 4)};
    // Each cell is drawn on its own and copied into its own square of the sheet.
    eng::parallelFor(static_cast<int>(kGlyphCells.size()), [&](int at) {
        const std::size_t i = static_cast<std::size_t>(at);
        const img::Glyph& g = glyphs[i];
        if (g.mask.width == 0) return;
        int cellX = glyphColumn(kGlyphCells[i].index) * kCellSize, cellY = glyphRow(kGlyphCells[i].index) * kCellSize;
        // The glyph with room for its outline and shadow.
        img::Mask fill = img::padded(g.mask, pad);
        img::Mask outline = img::dilate(fill, style.outlineRadius);
        img::Mask shadow = img::blur(outline, 2);

        img::Canvas cell(kCellSize, kCellSize);
        // Centred on its advance, but a wide letter is pulled back so its outline stays inside.
        int ox = (kCellSize - static_cast<int>(std::lround(g.advance))) / 2 + g.left - pad;
        int ink = static_cast<int>(std::ceil(style.outlineRadius)) + 2;
        ox = std::max(ox, kMargin - pad + ink);
        ox = std::min(ox, kCellSize - kMargin - pad - g.mask.width - ink - kShadowOffset);
        int oy = baseline + g.top - pad;
        float top = static_cast<float>(baseline + inkTop), bottom = static_cast<float>(baseline + inkBottom);
        cell.draw(shadow, ox + kShadowOffset, oy + kShadowOffset, img::withAlpha(style.outline, 0.55f));
        cell.draw(outline, ox, oy, style.outline);
        cell.draw(fill, ox, oy, [&](float, float y) {
            return img::mix(style.top, style.bottom, std::clamp((y - top) / (bottom - top), 0.f, 1.f));
        });
        const eng::Image pixels = cell.toImage();
        const std::size_t rowBytes = std::size_t{kCellSize - 2 * kMargin} * 4;
        for (int y = kMargin; y < kCellSize - kMargin; ++y)
            std::memcpy(&sheet.rgba[(std::size_t(cellY + y) * kSheetWidth + std::size_t(cellX + kMargin)) * 4],
                        &pixels.rgba[(std::size_t(y) * kCellSize + kMargin) * 4], rowBytes);
    });
    return sheet;
}

eng::ImageRecipe glyphSheetImage(std::string_view path) {
    for (const SheetStyle& s : kStyles)
        if (s.path == path)
            return {.width = kSheetWidth,
                    .height = kSheetHeight,
                    .draw = [&s] { return makeGlyphSheet(s, img::boldFontFile()); },
                    .fewColours = true};
    return {};
}

void registerGlyphSheets() { eng::registerImageGenerator("gui/font", glyphSheetImage); }

}  // namespace content::glyphs
