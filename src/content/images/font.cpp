/*
 * Draws text into coverage masks, either from a TrueType file or from a small table of block
 * letters. Font::get reads a file and hands its bytes to fromBytes, which yields a Font whose face
 * is null when the bytes cannot be used. The methods test that null face, so width and line work
 * alike for both kinds. line sizes its mask from width, ascent and descent, then places glyphs
 * relative to a pen on the baseline, with y growing downwards.
 */
#include "content/images/font.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <map>
#include <vector>

#include "engine/core/file_bytes.h"
#include "engine/core/log.h"
#include "engine/core/paths.h"
#include "engine/render/truetype_check.h"

// The implementation comes from the system's libstb, shared with the GUI library.
#include <stb/stb_truetype.h>

namespace content::img {

namespace {

std::string fontFile(const char* name) {
    std::string local = eng::assetsDir() + "/fonts/" + name;
    // The error_code form does not throw, so a failed check counts as no local copy. The system
    // path is returned unchecked; if that file is missing, Font::get meets the read error.
    if (std::error_code ec; std::filesystem::exists(local, ec)) return local;
    return std::string("/usr/share/fonts/truetype/dejavu/") + name;
}

// 5 x 7 block glyphs, capitals and digits; lower case draws the capital.
struct Block {
    char32_t c;
    // Top row first, '#' filled. blockGlyph reads columns 0 to 4 without a length check, so a row
    // needs five characters.
    std::array<const char*, 7> rows;
};
// The hollow box must stay last, because blockFor returns the last entry for a character it does
// not find.
constexpr Block kBlocks[] = {
    {U'A', {".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
    {U'B', {"####.", "#...#", "#...#", "####.", "#...#", "#...#", "####."}},
    {U'C', {".###.", "#...#", "#....", "#....", "#....", "#...#", ".###."}},
    {U'D', {"####.", "#...#", "#...#", "#...#", "#...#", "#...#", "####."}},
    {U'E', {"#####", "#....", "#....", "####.", "#....", "#....", "#####"}},
    {U'F', {"#####", "#....", "#....", "####.", "#....", "#....", "#...."}},
    {U'G', {".###.", "#...#", "#....", "#.###", "#...#", "#...#", ".####"}},
    {U'H', {"#...#", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
    {U'I', {".###.", "..#..", "..#..", "..#..", "..#..", "..#..", ".###."}},
    {U'J', {"..###", "...#.", "...#.", "...#.", "...#.", "#..#.", ".##.."}},
    {U'K', {"#...#", "#..#.", "#.#..", "##...", "#.#..", "#..#.", "#...#"}},
    {U'L', {"#....", "#....", "#....", "#....", "#....", "#....", "#####"}},
    {U'M', {"#...#", "##.##", "#.#.#", "#.#.#", "#...#", "#...#", "#...#"}},
    {U'N', {"#...#", "#...#", "##..#", "#.#.#", "#..##", "#...#", "#...#"}},
    {U'O', {".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
    {U'P', {"####.", "#...#", "#...#", "####.", "#....", "#....", "#...."}},
    {U'Q', {".###.", "#...#", "#...#", "#...#", "#.#.#", "#..#.", ".##.#"}},
    {U'R', {"####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"}},
    {U'S', {".####", "#....", "#....", ".###.", "....#", "....#", "####."}},
    {U'T', {"#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."}},
    {U'U', {"#...#", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
    {U'V', {"#...#", "#...#", "#...#", "#...#", "#...#", ".#.#.", "..#.."}},
    {U'W', {"#...#", "#...#", "#...#", "#.#.#", "#.#.#", "#.#.#", ".#.#."}},
    {U'X', {"#...#", "#...#", ".#.#.", "..#..", ".#.#.", "#...#", "#...#"}},
    {U'Y', {"#...#", "#...#", ".#.#.", "..#..", "..#..", "..#..", "..#.."}},
    {U'Z', {"#####", "....#", "...#.", "..#..", ".#...", "#....", "#####"}},
    {U'0', {".###.", "#...#", "#..##", "#.#.#", "##..#", "#...#", ".###."}},
    {U'1', {"..#..", ".##..", "..#..", "..#..", "..#..", "..#..", ".###."}},
    {U'2', {".###.", "#...#", "....#", "...#.", "..#..", ".#...", "#####"}},
    {U'3', {"#####", "...#.", "..#..", "...#.", "....#", "#...#", ".###."}},
    {U'4', {"...#.", "..##.", ".#.#.", "#..#.", "#####", "...#.", "...#."}},
    {U'5', {"#####", "#....", "####.", "....#", "....#", "#...#", ".###."}},
    {U'6', {"..##.", ".#...", "#....", "####.", "#...#", "#...#", ".###."}},
    {U'7', {"#####", "....#", "...#.", "..#..", ".#...", ".#...", ".#..."}},
    {U'8', {".###.", "#...#", "#...#", ".###.", "#...#", "#...#", ".###."}},
    {U'9', {".###.", "#...#", "#...#", ".####", "....#", "...#.", ".##.."}},
    {U'%', {"##...", "##..#", "...#.", "..#..", ".#...", "#..##", "...##"}},
    {U':', {".....", ".##..", ".##..", ".....", ".##..", ".##..", "....."}},
    {U'?', {"#####", "#...#", "#...#", "#...#", "#...#", "#...#", "#####"}},  // anything else
};

const Block& blockFor(char32_t c) {
    if (c >= U'a' && c <= U'z') c = c - U'a' + U'A';
    for (const Block& b : kBlocks)
        if (b.c == c) return b;
    return kBlocks[std::size(kBlocks) - 1];
}

// The block font's em: 7 rows of cells one eighth of an em, one cell of gap.
Glyph blockGlyph(char32_t c, float em, float stretch) {
    // With em 16 and stretch 1 a cell is 2 pixels, the advance 12 (five columns and a gap) and the
    // mask 12 by 16: 10 by 14 of letter plus a one-pixel border.
    float cell = em / 8.f, cellW = cell * stretch;
    Glyph g;
    g.advance = cellW * 6;
    if (c == U' ') return g;
    const Block& b = blockFor(c);
    int w = static_cast<int>(std::ceil(cellW * 5)) + 2, h = static_cast<int>(std::ceil(cell * 7)) + 2;
    g.mask = maskOf(w, h, [&](float x, float y) {
        // The cast rounds towards zero, so a point in the left border lands in column 0, not -1.
        // Its fx is then negative, which makes the distance below positive, still outside.
        int col = static_cast<int>((x - 1) / cellW), row = static_cast<int>((y - 1) / cell);
        if (col < 0 || row < 0 || col > 4 || row > 6 || b.rows[row][col] != '#') return 1.f;
        // Inside a filled cell: distance to its border, so the edges stay smooth.
        float fx = x - 1 - col * cellW, fy = y - 1 - row * cell;
        // The added half moves the outline half a pixel into the cell: in an 8-pixel cell the
        // middle gives -4 + 0.5 = -3.5, and the border itself 0.5.
        return -std::min(std::min(fx, cellW - fx), std::min(fy, cell - fy)) + 0.5f;
    });
    g.left = 0;
    // Counts the border row as well: at em 16 this is -14 - 1 = -15, so the letter's last row ends
    // on the baseline.
    g.top = -static_cast<int>(std::lround(cell * 7)) - 1;
    return g;
}

}  // namespace

struct Font::Face {
    // info keeps a pointer into these bytes, so they must stay unchanged for as long as info is
    // used.
    std::vector<unsigned char> data;
    stbtt_fontinfo info{};
};

std::string boldFontFile() { return fontFile("DejaVuSans-Bold.ttf"); }

std::u32string utf32(std::string_view s) {
    std::u32string out;
    for (std::size_t i = 0; i < s.size();) {
        auto b = static_cast<unsigned char>(s[i]);
        // The lead byte alone sets the length. For 0xC3 0xA9 extra is 1, the lead keeps its low
        // five bits (3), and (3 << 6) | 0x29 gives 0xE9. Later bytes are not checked, so the input
        // is expected to be valid UTF-8 apart from a cut at its end.
        int extra = b < 0x80 ? 0 : b < 0xE0 ? 1 : b < 0xF0 ? 2 : 3;
        char32_t c = extra == 0 ? b : b & (0x3F >> extra);
        if (extra > 0 && i + extra >= s.size()) {
            out.push_back(U'?');  // cut-off sequence
            break;
        }
        for (int k = 1; k <= extra; ++k) c = (c << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        out.push_back(c);
        i += extra + 1;
    }
    return out;
}

Font::Font(std::unique_ptr<Face> face) : face_(std::move(face)) {}
// Defined here because unique_ptr can only delete Face where the struct is complete, and the
// header merely declares it.
Font::~Font() = default;

// The references handed out stay valid as the cache grows: fonts are held by pointer and never
// erased.
const Font& Font::get(const std::string& file) {
    static std::map<std::string, std::unique_ptr<Font>> cache;
    if (auto it = cache.find(file); it != cache.end()) return *it->second;
    eng::FileBytes f = eng::readFileBytes(file);
    if (!f.error.empty()) ELOG_WARN("font {} {}: generated text uses the block font", file, f.error);
    auto& slot = cache[file];
    // A failure is cached as well, so the file is not tried again. fromBytes logs its own warning,
    // which keeps it to one on either path.
    slot = f.error.empty() ? fromBytes(std::move(f.bytes), file) : std::unique_ptr<Font>(new Font(nullptr));
    return *slot;
}

std::unique_ptr<Font> Font::fromBytes(std::vector<unsigned char> bytes, const std::string& name) {
    // The rasteriser trusts every offset in the file: it is given none that has not been checked.
    std::string problem = eng::truetypeProblem(bytes.data(), bytes.size());
    auto face = std::make_unique<Face>();
    // Moved before stbtt_InitFont, which stores the address of the bytes it is given; the check
    // above had to read them first.
    face->data = std::move(bytes);
    if (problem.empty() && !stbtt_InitFont(&face->info, face->data.data(), 0)) problem = "no font the rasteriser reads";
    if (!problem.empty()) {
        ELOG_WARN("font {} cannot be read ({}): generated text uses the block font", name, problem);
        face.reset();
    }
    return std::unique_ptr<Font>(new Font(std::move(face)));
}

float Font::ascent(float em) const {
    if (!face_) return em;
    int a, d, gap;
    stbtt_GetFontVMetrics(&face_->info, &a, &d, &gap);
    return a * stbtt_ScaleForMappingEmToPixels(&face_->info, em);
}

float Font::descent(float em) const {
    if (!face_) return em * 0.2f;
    int a, d, gap;
    stbtt_GetFontVMetrics(&face_->info, &a, &d, &gap);
    // stb_truetype gives a descent below the baseline as a negative number, hence the minus.
    return -d * stbtt_ScaleForMappingEmToPixels(&face_->info, em);
}

Glyph Font::glyph(char32_t c, float em, float stretch) const {
    if (!face_) return blockGlyph(c, em, stretch);
    Glyph g;
    float scale = stbtt_ScaleForMappingEmToPixels(&face_->info, em), scaleX = scale * stretch;
    int adv, lsb;
    stbtt_GetCodepointHMetrics(&face_->info, static_cast<int>(c), &adv, &lsb);
    g.advance = adv * scaleX;
    int x0, y0, x1, y1;
    stbtt_GetCodepointBitmapBox(&face_->info, static_cast<int>(c), scaleX, scale, &x0, &y0, &x1, &y1);
    if (x1 <= x0 || y1 <= y0) return g;
    std::vector<unsigned char> bytes(static_cast<std::size_t>(x1 - x0) * (y1 - y0));
    // The box and the bitmap must use the same scales, or the letter would not fit its buffer.
    // With the stride equal to the width, rows are packed as in Mask::a, so one index serves both
    // below.
    stbtt_MakeCodepointBitmap(&face_->info, bytes.data(), x1 - x0, y1 - y0, x1 - x0, scaleX, scale,
                              static_cast<int>(c));
    g.mask = Mask(x1 - x0, y1 - y0);
    for (std::size_t i = 0; i < bytes.size(); ++i) g.mask.a[i] = bytes[i] / 255.f;
    g.left = x0;
    g.top = y0;
    return g;
}

float Font::width(std::u32string_view text, float em) const {
    float w = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        w += glyph(text[i], em).advance;
        // Kerning belongs to a pair, so none follows the last letter. line repeats these steps and
        // must match them, because its mask takes its width from this result.
        if (face_ && i + 1 < text.size())
            w += stbtt_GetCodepointKernAdvance(&face_->info, static_cast<int>(text[i]), static_cast<int>(text[i + 1])) *
                 stbtt_ScaleForMappingEmToPixels(&face_->info, em);
    }
    return w;
}

Mask Font::line(std::u32string_view text, float em) const {
    // In the block font at em 16, "AB" has a pad of 2 and a width of 24, so the mask is 28 wide
    // and ceil(19.2) + 1 = 21 high. A goes at x 2 and y 16 - 15 = 1, B at x 14.
    float asc = ascent(em);
    int pad = static_cast<int>(std::ceil(em * 0.1f));
    // Kerning may pull a line of narrow letters shorter than nothing.
    Mask m(static_cast<int>(std::ceil(std::max(0.f, width(text, em)))) + 2 * pad,
           static_cast<int>(std::ceil(asc + descent(em))) + 1);
    float pen = static_cast<float>(pad);
    for (std::size_t i = 0; i < text.size(); ++i) {
        Glyph g = glyph(text[i], em);
        // Rounding happens per glyph while the pen stays fractional, so rounding errors do not add
        // up along the line.
        int ox = static_cast<int>(std::lround(pen)) + g.left, oy = static_cast<int>(std::lround(asc)) + g.top;
        for (int y = 0; y < g.mask.height; ++y)
            for (int x = 0; x < g.mask.width; ++x) {
                int tx = ox + x, ty = oy + y;
                // ref has no bounds check, so whatever reaches past the mask is dropped here.
                if (tx < 0 || ty < 0 || tx >= m.width || ty >= m.height) continue;
                // Where neighbours overlap, coverage adds up and stops at 1: 0.6 and 0.7 give 1.
                m.ref(tx, ty) = std::min(1.f, m.at(tx, ty) + g.mask.at(x, y));
            }
        pen += g.advance;
        if (face_ && i + 1 < text.size())
            pen += stbtt_GetCodepointKernAdvance(&face_->info, static_cast<int>(text[i]), static_cast<int>(text[i + 1])) *
                   stbtt_ScaleForMappingEmToPixels(&face_->info, em);
    }
    return m;
}

}  // namespace content::img
