/*
 * Paints the pitch, board, crowd, concrete and seat textures in code and offers them under
 * "Stadium/" paths. registerStadiumImages has to run before such a path is loaded; it hands out a
 * size and a painter for each path. The painters start from a blank image and draw with clipped
 * rectangles and pixels, except the pitch, which first gathers its line coverage in a
 * MarkingPainter and then blends it over the turf row by row. Variation comes from hashes of
 * positions and indices, so repeated runs give the same pixels.
 */
#include "content/stadium/stadium_images.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "content/stadium/hash.h"
#include "engine/core/parallel.h"
#include "engine/render/texture.h"

namespace content {
using eng::Image;

namespace {

// Alpha defaults to opaque, so colours given as three values are solid; transparency has to be
// spelled out, as in blank's default.
struct Rgba {
    std::uint8_t r, g, b, a = 255;
};

Image blank(int w, int h, Rgba c = {0, 0, 0, 0}) {
    Image img{w, h, std::vector<std::uint8_t>(static_cast<std::size_t>(w) * h * 4)};
    for (std::size_t i = 0; i < img.rgba.size(); i += 4) {
        img.rgba[i] = c.r;
        img.rgba[i + 1] = c.g;
        img.rgba[i + 2] = c.b;
        img.rgba[i + 3] = c.a;
    }
    return img;
}

// Pixels outside the image are dropped, so shapes may overhang its edges. The colour replaces what
// was there, alpha included; nothing is blended.
void put(Image& img, int x, int y, Rgba c) {
    if (x < 0 || y < 0 || x >= img.width || y >= img.height) return;
    std::uint8_t* p = &img.rgba[(static_cast<std::size_t>(y) * img.width + x) * 4];
    p[0] = c.r;
    p[1] = c.g;
    p[2] = c.b;
    p[3] = c.a;
}

// x1 and y1 are exclusive: fill(img, 0, 0, 6, 128, c) covers columns 0 to 5.
void fill(Image& img, int x0, int y0, int x1, int y1, Rgba c) {
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) put(img, x, y, c);
}

// Keeps 24 bits, as many as a float holds exactly, and divides by their largest value, so both 0
// and 1 can occur.
float hash01(std::uint32_t x) { return static_cast<float>(hash32(x) & 0xffffff) / 16777215.0f; }
// The casts come before the products so that negative or large coordinates wrap as unsigned
// numbers instead of overflowing a signed int.
float hash2(int x, int y) { return hash01(static_cast<std::uint32_t>(x) * 73856093u ^ static_cast<std::uint32_t>(y) * 19349663u); }

// Smooth value noise on a unit grid.
float valueNoise(float x, float y) {
    // floor rather than a plain cast, which would round negative coordinates towards zero and
    // leave the fraction negative.
    int ix = static_cast<int>(std::floor(x)), iy = static_cast<int>(std::floor(y));
    float fx = x - ix, fy = y - iy;
    // Smoothstep: the slope is zero at the cell borders, so neighbouring cells join without a
    // crease. A fraction of 0.25 becomes 0.0625 * 2.5 = 0.156.
    fx = fx * fx * (3 - 2 * fx);
    fy = fy * fy * (3 - 2 * fy);
    float a = hash2(ix, iy), b = hash2(ix + 1, iy), c = hash2(ix, iy + 1), d = hash2(ix + 1, iy + 1);
    // Blends along x on the cell's two y edges, then between those two results along y.
    return (a + (b - a) * fx) + ((c + (d - c) * fx) - (a + (b - a) * fx)) * fy;
}

// Clamped before the cast, because converting a float outside the byte's range is undefined. The
// fraction is cut off, not rounded.
std::uint8_t clampByte(float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 255.0f)); }

// Line coverage of the pitch markings, anti-aliased from exact distances.
class MarkingPainter {
public:
    // Shapes are given in metres from the image's first corner; sx_ and sz_ are the metres one
    // pixel covers each way.
    MarkingPainter(int columns, int rows, float metresX, float metresZ)
        : columns_(columns), rows_(rows), sx_(metresX / columns), sz_(metresZ / rows),
          cover_(static_cast<std::size_t>(columns) * rows, 0.0f) {}

    float at(int col, int row) const { return cover_[static_cast<std::size_t>(row) * columns_ + col]; }

    // Distance to the nearest point of the segment, less half the line width: negative inside the
    // line, zero on its edge. Clamping t rounds the ends, which fills the corner where two lines
    // meet. The two ends must differ, as the squared length is the divisor.
    void segment(float ax, float az, float bx, float bz) {
        paint(std::min(ax, bx) - kHalf, std::min(az, bz) - kHalf, std::max(ax, bx) + kHalf, std::max(az, bz) + kHalf,
              [=](float x, float z) {
                  float dx = bx - ax, dz = bz - az;
                  float t = std::clamp(((x - ax) * dx + (z - az) * dz) / (dx * dx + dz * dz), 0.0f, 1.0f);
                  return std::hypot(x - (ax + t * dx), z - (az + t * dz)) - kHalf;
              });
    }
    // A ring, kept only where keep(x, z) holds.
    template <class Keep>
    void ring(float cx, float cz, float r, Keep keep) {
        // Where keep refuses a pixel, the huge distance clamps to zero coverage. That cut is hard,
        // not anti-aliased, so it looks best hidden under another line.
        paint(cx - r - kHalf, cz - r - kHalf, cx + r + kHalf, cz + r + kHalf, [=](float x, float z) {
            return keep(x, z) ? std::fabs(std::hypot(x - cx, z - cz) - r) - kHalf : 1e9f;
        });
    }
    // Here r is the full radius; no line width is added.
    void disc(float cx, float cz, float r) {
        paint(cx - r, cz - r, cx + r, cz + r, [=](float x, float z) { return std::hypot(x - cx, z - cz) - r; });
    }

private:
    static constexpr float kHalf = 0.06f;  // lines are 12 cm wide

    template <class Dist>
    void paint(float x0, float z0, float x1, float z1, Dist dist) {
        // One pixel's longer side in metres, over which an edge fades from full to none.
        float aa = std::max(sx_, sz_);
        // Two spare pixels each way leave room for the fade and for the cast's rounding. The
        // clamps crop shapes that run past the image, such as the centre circle's other three
        // quarters.
        int c0 = std::max(0, static_cast<int>(x0 / sx_) - 2), c1 = std::min(columns_ - 1, static_cast<int>(x1 / sx_) + 2);
        int r0 = std::max(0, static_cast<int>(z0 / sz_) - 2), r1 = std::min(rows_ - 1, static_cast<int>(z1 / sz_) + 2);
        for (int r = r0; r <= r1; ++r)
            for (int c = c0; c <= c1; ++c) {
                float d = dist((c + 0.5f) * sx_, (r + 0.5f) * sz_);
                // An edge through the pixel's centre gives 0.5; half a pixel further in gives 1,
                // half a pixel out gives 0.
                float a = std::clamp(0.5f - d / aa, 0.0f, 1.0f);
                float& v = cover_[static_cast<std::size_t>(r) * columns_ + c];
                // The maximum, not the sum, so crossing lines don't thicken or brighten where
                // their soft edges overlap.
                v = std::max(v, a);
            }
    }

    int columns_, rows_;
    float sx_, sz_;
    std::vector<float> cover_;
};

// 5 x 7 capitals for the boards' house promos.
struct Glyph {
    char c;
    // Top row first, five characters each; '#' is an inked dot.
    std::array<const char*, 7> rows;
};
constexpr Glyph kGlyphs[] = {
    {'A', {".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
    {'B', {"####.", "#...#", "#...#", "####.", "#...#", "#...#", "####."}},
    {'C', {".###.", "#...#", "#....", "#....", "#....", "#...#", ".###."}},
    {'E', {"#####", "#....", "#....", "####.", "#....", "#....", "#####"}},
    {'F', {"#####", "#....", "#....", "####.", "#....", "#....", "#...."}},
    {'G', {".###.", "#...#", "#....", "#.###", "#...#", "#...#", ".####"}},
    {'H', {"#...#", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
    {'L', {"#....", "#....", "#....", "#....", "#....", "#....", "#####"}},
    {'N', {"#...#", "##..#", "#.#.#", "#..##", "#...#", "#...#", "#...#"}},
    {'O', {".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
    {'P', {"####.", "#...#", "#...#", "####.", "#....", "#....", "#...."}},
    {'R', {"####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"}},
    {'S', {".####", "#....", "#....", ".###.", "....#", "....#", "####."}},
    {'T', {"#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."}},
    {'U', {"#...#", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
    {'V', {"#...#", "#...#", "#...#", "#...#", "#...#", ".#.#.", "..#.."}},
    {'Y', {"#...#", "#...#", ".#.#.", "..#..", "..#..", "..#..", "..#.."}},
    {'2', {".###.", "#...#", "....#", "...#.", "..#..", ".#...", "#####"}},
    {'3', {"####.", "....#", "....#", ".###.", "....#", "....#", "####."}},
    {'!', {"..#..", "..#..", "..#..", "..#..", "..#..", ".....", "..#.."}},
};

// Null for a character without a glyph. A new promo may need new entries in the table.
const Glyph* glyph(char c) {
    for (const Glyph& g : kGlyphs)
        if (g.c == c) return &g;
    return nullptr;
}

// Centred in the box (x0, y0, w, h) at `scale` pixels per font dot.
void text(Image& img, std::string_view s, int x0, int y0, int w, int h, int scale, Rgba c) {
    // Each character advances six dots, five of glyph and one of gap, and the last gap is taken
    // off. "ELEVENS" at scale 8 is 7 * 48 - 8 = 328 pixels wide, so it starts 92 pixels into a 512
    // box.
    int width = static_cast<int>(s.size()) * 6 * scale - scale;
    int left = x0 + (w - width) / 2, top = y0 + (h - 7 * scale) / 2;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const Glyph* g = glyph(s[i]);
        // Skipped characters still use up their six dots; this is how spaces work.
        if (!g) continue;
        for (int row = 0; row < 7; ++row)
            for (int col = 0; col < 5; ++col)
                if (g->rows[row][col] == '#') {
                    int px = left + (static_cast<int>(i) * 6 + col) * scale, py = top + row * scale;
                    fill(img, px, py, px + scale, py + scale, c);
                }
    }
}

}  // namespace

Image pitchImage(int columns, int rows) {
    Image img = blank(columns, rows);
    // Metres per pixel. The image is one quarter of the ground, with the centre spot at its first
    // corner and the goal line at z = 52.5.
    const float sx = kPitchImageX / columns, sz = kPitchImageZ / rows;
    // 19 bands, so the middle one is centred on the halfway line and the halves mirror.
    const float band = 105.0f / 19.0f;
    // Markings along x = 0 or z = 0 get only half their width here; the mirrored quarter supplies
    // the other half.
    MarkingPainter m(columns, rows, kPitchImageX, kPitchImageZ);
    m.segment(34, 0, 34, 52.5f);          // touchline
    m.segment(0, 52.5f, 34, 52.5f);       // goal line
    m.segment(0, 0, 34, 0);               // halfway line
    m.segment(20.16f, 36, 20.16f, 52.5f); // penalty area
    m.segment(0, 36, 20.16f, 36);
    m.segment(9.16f, 47, 9.16f, 52.5f);   // goal area
    m.segment(0, 47, 9.16f, 47);
    m.ring(0, 0, 9.15f, [](float, float) { return true; });
    // The penalty arc is cut at z = 36, the middle of the penalty area's line, which covers the
    // hard edge. The corner arc below ends under the touchline and goal line in the same way.
    m.ring(0, 41.5f, 9.15f, [](float, float z) { return z < 36; });
    m.ring(34, 52.5f, 1.0f, [](float x, float z) { return x <= 34 && z <= 52.5f; });
    m.disc(0, 0, 0.15f);
    m.disc(0, 41.5f, 0.13f);

    // The markings are finished by now and only read, and each row writes its own pixels, so the
    // rows need no locking.
    eng::parallelFor(rows, [&](int r) {
        float z = (r + 0.5f) * sz;
        // Band 0 is light and runs from z = 0 to 2.76, half a band that its mirror completes. Band
        // 9 ends exactly at the goal line: 9.5 * 5.526 = 52.5.
        bool light = static_cast<int>(std::floor((z + band * 0.5f) / band)) % 2 == 0;
        for (int c = 0; c < columns; ++c) {
            float x = (c + 0.5f) * sx;
            // Patches about 3 m across shift the brightness by up to 5 %, the grain of single
            // pixels by up to 3.5 %.
            float patch = valueNoise(x * 0.35f, z * 0.35f) - 0.5f;
            float grain = hash2(c, r) - 0.5f;
            float k = (light ? 1.0f : 0.86f) * (1.0f + patch * 0.10f + grain * 0.07f);
            // Worn turf where the assistants run and behind the goals.
            if (x > 34.5f || z > 53.0f) k *= 0.94f;
            float gr = 62 * k, gg = 112 * k, gb = 42 * k;
            float a = m.at(c, r);
            std::uint8_t* p = &img.rgba[(static_cast<std::size_t>(r) * columns + c) * 4];
            // Mixes from turf to chalk by coverage: with k = 1 and a = 0.5, red is 62 + 174 * 0.5
            // = 149.
            p[0] = clampByte(gr + (236 - gr) * a);
            p[1] = clampByte(gg + (240 - gg) * a);
            p[2] = clampByte(gb + (232 - gb) * a);
            p[3] = 255;
        }
    });
    return img;
}

Image boardsImage() {
    // Four promos of 512 x 128 pixels; one promo covers 4 m of board.
    struct Promo {
        const char* words;
        Rgba back, ink, stripe;
    };
    const Promo promos[] = {
        {"ELEVENS", {22, 52, 140}, {255, 255, 255}, {250, 200, 30}},
        {"PLAY THE CUP", {245, 196, 28}, {20, 28, 70}, {200, 30, 40}},
        {"32 CLUBS", {200, 32, 44}, {255, 255, 255}, {255, 255, 255}},
        {"GO FOR GOAL!", {14, 122, 140}, {255, 255, 255}, {250, 200, 30}},
    };
    // 2048 pixels for 16 m of board, the length that boards.cpp takes for one image; change both
    // together.
    Image img = blank(2048, 128);
    for (int i = 0; i < 4; ++i) {
        const Promo& p = promos[i];
        int x0 = i * 512;
        fill(img, x0, 0, x0 + 512, 128, p.back);
        fill(img, x0, 104, x0 + 512, 112, p.stripe);
        // Drawn after the stripe so that it cuts through it. One divider at each promo's left edge
        // is enough, since the image repeats.
        fill(img, x0, 0, x0 + 6, 128, {15, 15, 20});
        // Twelve characters at scale 8 would take 568 pixels and overflow the promo's 512; at 6
        // they take 426.
        int scale = std::string_view(p.words).size() > 9 ? 6 : 8;
        text(img, p.words, x0, 8, 512, 92, scale, p.ink);
    }
    return img;
}

// One spectator's cell on the crowd sheet.
constexpr int kCrowdCellW = 32, kCrowdCellH = 64;

Image crowdImage() {
    Image img = blank(kCrowdColumns * kCrowdCellW, kCrowdRows * kCrowdCellH);
    // Red and white are listed twice, so each comes up twice as often. The moduli below must match
    // the lengths of these tables.
    const Rgba shirts[] = {{200, 30, 40}, {235, 235, 235}, {30, 60, 160}, {250, 200, 30}, {20, 20, 25},
                           {200, 30, 40}, {40, 140, 70}, {235, 235, 235}, {120, 40, 140}, {230, 110, 30}};
    const Rgba skins[] = {{241, 200, 160}, {224, 172, 130}, {180, 120, 80}, {120, 78, 50}, {250, 214, 180}};
    const Rgba hairs[] = {{40, 28, 20}, {20, 16, 14}, {120, 80, 40}, {200, 170, 110}, {90, 90, 90}};
    for (int row = 0; row < kCrowdRows; ++row)
        for (int col = 0; col < kCrowdColumns; ++col) {
            // The multiplier spreads the seeds apart. With the bare index, one spectator's seed +
            // 1 would be the next one's seed, and their traits would be linked.
            std::uint32_t seed = static_cast<std::uint32_t>(row * kCrowdColumns + col) * 2654435761u;
            Rgba shirt = shirts[hash32(seed) % 10], skin = skins[hash32(seed + 1) % 5], hair = hairs[hash32(seed + 2) % 5];
            int x0 = col * kCrowdCellW, y0 = row * kCrowdCellH;
            // Everything is placed from the cell's middle and must stay inside the cell by itself,
            // as put clips only at the image's edge. The widest figure, arms included, reaches 12
            // of the 16 pixels each way, leaving a transparent margin.
            int cx = x0 + kCrowdCellW / 2;
            // Shoulders and torso, down to the cell's foot (the row in front hides the rest).
            int shoulder = 8 + static_cast<int>(hash32(seed + 3) % 4);
            fill(img, cx - shoulder, y0 + 30, cx + shoulder, y0 + kCrowdCellH, shirt);
            // A strip two pixels narrower on each side slopes the shoulders.
            fill(img, cx - shoulder + 2, y0 + 27, cx + shoulder - 2, y0 + 30, shirt);
            // The bottom row of the atlas cheers with both arms up.
            if (row == kCrowdRows - 1) {
                // The sleeves overlap the torso's top so no gap shows; the hands sit on their
                // upper ends.
                fill(img, cx - shoulder - 1, y0 + 6, cx - shoulder + 3, y0 + 32, shirt);
                fill(img, cx + shoulder - 3, y0 + 6, cx + shoulder + 1, y0 + 32, shirt);
                fill(img, cx - shoulder - 1, y0 + 2, cx - shoulder + 3, y0 + 6, skin);
                fill(img, cx + shoulder - 3, y0 + 2, cx + shoulder + 1, y0 + 6, skin);
            }
            // One spectator in four gets a band at the neck, in a colour drawn separately from the
            // shirt's. The head ends just above it; its outline is the ellipse x²/49 + y²/64 <= 1,
            // multiplied out to stay in integers.
            if (hash32(seed + 4) % 4 == 0) fill(img, cx - 6, y0 + 28, cx + 6, y0 + 33, shirts[(hash32(seed + 5)) % 10]);
            // Head.
            for (int y = -8; y <= 8; ++y)
                for (int x = -7; x <= 7; ++x)
                    if (x * x * 64 + y * y * 49 <= 49 * 64) put(img, cx + x, y0 + 19 + y, y < -3 ? hair : skin);
        }
    return img;
}

Image concreteImage() {
    Image img = blank(128, 128);
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 128; ++x) {
            // Fine grain of up to 9 either way plus blotches 16 pixels wide of up to 12, so the
            // grey stays between 129 and 171.
            float v = 150 + (hash2(x, y) - 0.5f) * 18 + (valueNoise(x / 16.0f, y / 16.0f) - 0.5f) * 24;
            put(img, x, y, {clampByte(v), clampByte(v), clampByte(v * 1.02f), 255});
        }
    return img;
}

Image seatsImage() {
    // One seat per 64 pixels across; the texture spans one row's depth.
    Image img = blank(128, 64, {40, 70, 150, 255});
    for (int x = 0; x < 128; ++x) {
        // The dark gap fills the first 6 of every 64 columns, which leaves 58 for the seat.
        bool gap = (x % 64) < 6;
        for (int y = 0; y < 64; ++y) {
            Rgba c = gap ? Rgba{30, 40, 70, 255} : (y < 20 ? Rgba{60, 95, 180, 255} : Rgba{44, 76, 160, 255});
            put(img, x, y, c);
        }
    }
    return img;
}

void registerStadiumImages() {
    static bool done = false;
    // Building the stadium again must not register the generator twice.
    if (done) return;
    done = true;
    // Matching a path draws nothing: the recipe only carries the size and the painter. The size
    // stated here has to equal that of the image the painter returns.
    eng::registerImageGenerator("Stadium/", [](std::string_view path) -> eng::ImageRecipe {
        if (path == "Stadium/Pitch")
            return {kPitchImageColumns, kPitchImageRows, [] { return pitchImage(kPitchImageColumns, kPitchImageRows); }};
        if (path == "Stadium/Boards") return {2048, 128, boardsImage};
        if (path == "Stadium/Crowd") return {kCrowdColumns * kCrowdCellW, kCrowdRows * kCrowdCellH, crowdImage};
        if (path == "Stadium/Concrete") return {128, 128, concreteImage};
        if (path == "Stadium/Seats") return {128, 64, seatsImage};
        // An unknown name under the prefix gets an empty recipe.
        return {};
    });
}

}  // namespace content
