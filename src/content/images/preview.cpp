/*
 * Draws the generated images into sample pictures on the CPU and writes them out as PNG files, so
 * they can be judged without running the game. The entry point registers the image generators
 * first, then builds one canvas after another and saves each. The canvases are filled by one
 * bilinear copy routine that takes its pixels from textures looked up by path; words go through it
 * too, one glyph cell at a time. Layout numbers are design units multiplied by a scale worked out
 * from the canvas size.
 */
#include "content/images/preview.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "content/images/canvas.h"
#include "content/images/font.h"
#include "content/images/glyphs.h"
#include "content/images/gui_images.h"
#include "content/images/images.h"
#include "content/images/kits.h"
#include "content/images/png.h"
#include "engine/render/texture.h"

namespace content {

namespace {

using img::Canvas;
using img::Rgba;

// Coordinates outside the image take the nearest edge pixel, so bilinear sampling at a border has
// four neighbours to read. The image must hold at least one pixel.
Rgba pixel(const eng::Image& im, int x, int y) {
    x = std::clamp(x, 0, im.width - 1);
    y = std::clamp(y, 0, im.height - 1);
    const std::uint8_t* p = &im.rgba[(static_cast<std::size_t>(y) * im.width + x) * 4];
    return {p[0] / 255.f, p[1] / 255.f, p[2] / 255.f, p[3] / 255.f};
}

// Draws the part (u0, v0)-(u1, v1) of an image (fractions, rows from the top) into a box,
// bilinear, alpha-blended: what the GUI does with a textured rectangle.
void blit(Canvas& c, const eng::Image& im, float x, float y, float w, float h, float u0 = 0, float v0 = 0,
          float u1 = 1, float v1 = 1) {
    // The box may hang over the canvas; the loops visit only the part that lies on it.
    for (int py = std::max(0, static_cast<int>(y)); py < std::min(c.height, static_cast<int>(std::ceil(y + h))); ++py)
        for (int px = std::max(0, static_cast<int>(x)); px < std::min(c.width, static_cast<int>(std::ceil(x + w))); ++px) {
            float fu = u0 + (px + 0.5f - x) / w * (u1 - u0), fv = v0 + (py + 0.5f - y) / h * (v1 - v0);
            // The loops round the box outwards, so a pixel whose centre lies outside is dropped
            // here: with x = 2.6, pixel 2 has its centre at 2.5 and is skipped.
            if (fu < u0 || fu > u1 || fv < v0 || fv > v1) continue;
            // Half a pixel is taken off because pixel centres sit at halves. A 256 wide image in a
            // 256 wide box then lands exactly on source pixels, with no blur.
            float sx = fu * im.width - 0.5f, sy = fv * im.height - 0.5f;
            // Floor, not a cast: at the left edge sx can reach -0.5, which must give column -1 and
            // a weight of 0.5, not column 0 and a negative weight.
            int ix = static_cast<int>(std::floor(sx)), iy = static_cast<int>(std::floor(sy));
            float tx = sx - ix, ty = sy - iy;
            Rgba a = img::mix(pixel(im, ix, iy), pixel(im, ix + 1, iy), tx);
            Rgba b = img::mix(pixel(im, ix, iy + 1), pixel(im, ix + 1, iy + 1), tx);
            c.blend(px, py, img::mix(a, b, ty));
        }
}

// Gives a reference, not a copy, so it is good only while the texture that owns the image lives.
const eng::Image& tex(std::string_view path) { return eng::loadTextureOrFallback(path)->image(); }

// Bitmap words as the screens draw them: one glyph cell per character, fixed advance.
void write(Canvas& c, std::string_view utf8, float x, float y, const eng::Image& sheet, float size) {
    const std::u32string s = img::utf32(utf8);
    for (std::size_t i = 0; i < s.size(); ++i) {
        const int g = glyphs::cellOf(s[i]);
        // A character without a cell, such as a space, draws nothing but still takes up its width,
        // since the position comes from i.
        if (g < 0) continue;
        const glyphs::CellUv cell = glyphs::cellUv(g, sheet.width, sheet.height);
        // cellUv measures from the sheet's bottom. For "a" on a sheet 1408 high, v is 10/11 and h
        // is 1/11, which gives 0, the top row.
        float v = 1 - cell.v - cell.h;  // rows from the top
        blit(c, sheet, x + size * i, y, size, size, cell.u, v, cell.u + cell.w, v + cell.h);
    }
}

Canvas shirtSheet() {
    auto styles = kitStyles();
    Canvas c(8 * 260, 4 * 392, img::rgb(60, 64, 72));
    for (std::size_t t = 0; t < styles.size(); ++t) {
        // Eight teams to a row: team 9 goes to column 1, row 1, at (262, 394).
        float x = (t % 8) * 260.f + 2, y = (t / 8) * 392.f + 2;
        blit(c, tex(teamShirtPath(styles[t].team)), x, y, 256, 256);
        blit(c, tex(teamShortsPath(styles[t].team)), x, y + 258, 127, 127);
        blit(c, tex(teamSocksPath(styles[t].team)), x + 129, y + 258, 127, 127);
    }
    return c;
}

Canvas extrasSheet() {
    std::vector<std::string> paths;
    for (int i = 0; i < kClashShirtCount; ++i) paths.push_back(clashShirtPath(i));
    paths.emplace_back(kGoalkeeper1ShirtPath);
    paths.emplace_back(kGoalkeeper2ShirtPath);
    paths.emplace_back(kRefereeShirtPath);
    paths.emplace_back(kRefereeShortsPath);
    paths.emplace_back(kRefereeSocksPath);
    for (int n = 0; n < kShoeCount; ++n) paths.push_back(shoePath(n));
    // The 4 + 2 + 3 + 9 paths fill the 6 x 3 grid exactly; another path needs another row, or it
    // is clipped away.
    Canvas c(6 * 260, 3 * 260, img::rgb(60, 64, 72));
    for (std::size_t i = 0; i < paths.size(); ++i) blit(c, tex(paths[i]), (i % 6) * 260.f + 2, (i / 6) * 260.f + 2, 256, 256);
    return c;
}

Canvas onGrass(const eng::Image& im) {
    Canvas c(im.width, im.height, img::rgb(40, 128, 54));
    blit(c, im, 0, 0, static_cast<float>(im.width), static_cast<float>(im.height));
    return c;
}

// The formation screen's layout with formation "4 4 2" and the match overlay's words.
Canvas formationScreen(int W, int H) {
    Canvas c(W, H, img::rgb(0, 0, 0));
    // 1280 x 720 gives a scale of 0.9 and letters of 51.2; 800 x 1280 gives 0.625 and 25.6.
    float scl = std::min(H / 800.f, W / 1280.f), fontsize = (W >= 1280 ? 1.f : W >= 900 ? 0.8f : 0.5f) * 51.2f;
    // Either origin can be negative: at 1280 x 720 the panel is 810 high, so Y0 is -45 and blit
    // cuts off the overhang.
    float X0 = (W - 1380 * scl) / 2, Y0 = (H - 900 * scl) / 2;
    blit(c, tex("gui/backdrop"), (W - 2000 * scl) / 2, (H - 960 * scl) / 2, 2000 * scl, 960 * scl);
    blit(c, tex("gui/panel_formation"), X0, Y0, 1380 * scl, 900 * scl);
    blit(c, tex("gui/title0"), X0 + 62 * scl, Y0 + 56 * scl, 450 * scl, 240 * scl);
    write(c, "4 4 2", X0 + 940 * scl - fontsize * 5 / 2, Y0 + 90 * scl, tex(glyphs::kFont1Path), fontsize);
    for (int k = 0; k < 6; ++k)
        blit(c, tex(k < 5 ? "gui/button" : "gui/button_blue"), X0 + 75 * scl, Y0 + 300 * scl + k * 84 * scl, 420 * scl,
             80 * scl);
    const float slots[11][2] = {{0, 51.7f}, {23, 38}, {7, 36}, {-7, 36}, {-23, 38}, {20, 19},
                                {6, 24},    {-6, 24}, {-20, 19}, {-8, 7.5f}, {8, 7.5f}};
    // x counts sideways from the middle of the pitch and d downwards, in steps of 7 and 12 design
    // units.
    for (auto [x, d] : slots)
        blit(c, tex("gui/mark"), X0 + 923 * scl + 7 * scl * x, Y0 + 160 * scl + 12 * scl * d, 40 * scl, 40 * scl);
    return c;
}

Canvas matchScreen(int W, int H) {
    Canvas c(W, H, img::rgb(40, 128, 54));
    float scl = std::min(H / 800.f, W / 1280.f), fontsize = 51.2f, y0 = (H - 900 * scl) / 2;
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x)
            if ((x / 80) % 2) c.at(x, y) = img::rgb(48, 144, 64);
    blit(c, tex("gui/menu_button"), 20 * scl, 0, 60 * scl, 60 * scl);
    auto centred = [&](std::string_view s, float k, float y, std::string_view font) {
        // size() counts bytes, so the words are centred only if they are plain ASCII. "full time"
        // at k = 2 is 921.6 wide and starts at 179.2 on a 1280 canvas.
        write(c, s, W / 2.f - fontsize * s.size() * k / 2, y0 + y, tex(font), fontsize * k);
    };
    centred("full time", 2, H / 2.5f, glyphs::kFont1Path);
    centred("2 1", 3, 2 * H / 2.5f, glyphs::kFont2Path);
    centred("you win", 0.5f, 0.65f * H, glyphs::kFont3Path);
    centred("credits 30 : 100%", 0.5f, 0.7f * H, glyphs::kFont3Path);
    return c;
}

Canvas creditsScreen(int W, int H) {
    Canvas c(W, H, img::rgb(0, 0, 0));
    float scl = std::min(H / 800.f, W / 1280.f);
    blit(c, tex("gui/backdrop"), (W - 2000 * scl) / 2, (H - 960 * scl) / 2, 2000 * scl, 960 * scl);
    blit(c, tex("gui/logo"), (W - 480 * scl) / 2, H / 6.f, 480 * scl, 320 * scl);
    blit(c, tex("gui/button"), (W - 420 * scl) / 2, 4 * H / 6.f, 420 * scl, 80 * scl);
    // The product is a float before it meets 900 / 1380, so the ratio is not lost to integer
    // division.
    blit(c, tex("gui/panel"), W - 400 * scl, H - 300 * scl, 300 * scl, 300 * scl * 900 / 1380);
    blit(c, tex("gui/button_next"), 20 * scl, H - 120 * scl, 250 * scl, 100 * scl);
    return c;
}

}  // namespace

std::vector<std::string> writeImagePreviews(const std::string& dir) {
    // Has to come before the first texture lookup, which relies on the generators being
    // registered.
    registerContentImages();
    std::filesystem::create_directories(dir);
    std::vector<std::string> written;
    auto save = [&](const eng::Image& im, const std::string& name) {
        std::string file = dir + "/" + name + ".png";
        // A file that fails to write is left out of the result, and the rest are still tried.
        if (img::writePng(im, file)) written.push_back(file);
    };
    save(shirtSheet().toImage(), "kits");
    save(extrasSheet().toImage(), "kits_extra");
    for (const glyphs::SheetStyle& s : glyphs::sheetStyles())
        save(onGrass(tex(s.path)).toImage(), "glyphs_" + std::string(s.path.substr(4)));
    // Dropping the four characters of "gui/" leaves a name without a slash, so the file lands
    // directly in dir.
    for (const GuiImageInfo& g : kGuiImages) save(tex(g.path), std::string(g.path.substr(4)));
    save(formationScreen(1280, 720).toImage(), "screen_formation_1280x720");
    save(formationScreen(800, 1280).toImage(), "screen_formation_800x1280");
    save(matchScreen(1280, 720).toImage(), "screen_match_1280x720");
    save(creditsScreen(1280, 720).toImage(), "screen_credits_1280x720");
    return written;
}

}  // namespace content
