/*
 * Paints the interface pictures from shapes and gradients, without any picture files. A path is
 * looked up in kGuiImages for its size, a drawing function is chosen by the same path, and both go
 * into a recipe that paints when it is run, not when it is made. The drawing functions work from
 * back to front on a canvas of their own: shadow, body, highlights, details. Shapes are functions
 * giving the distance in pixels to an edge, negative inside, and y grows downwards. No state is
 * shared between drawings apart from constant tables and the font.
 */
#include "content/images/gui_images.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "content/images/canvas.h"
#include "content/images/font.h"
#include "engine/render/texture.h"

namespace content {

using img::Box;
using img::Canvas;
using img::Rgba;
using img::rgb;

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// Gives the same value from 0 to 1, both ends included, whenever the same cell is asked for, so
// the crowd does not change between runs. The sums are unsigned, so overflow wraps instead of
// being undefined. Swapping x and y generally gives another value, which the crowd uses as a
// second draw; cell (0, 0) gives exactly 0.
float hash01(int x, int y) {
    unsigned h = static_cast<unsigned>(x) * 73856093u ^ static_cast<unsigned>(y) * 19349663u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return ((h ^ (h >> 16)) & 0xFFFF) / 65535.f;
}

// Rounds outwards so that part-covered pixels are kept: 10.4 to 20.2 grown by 2 becomes 8 to 23.
// The growth has to cover the line's half width and its soft edge, or the box would cut them.
Box boxAround(float x0, float y0, float x1, float y1, float grow) {
    return {static_cast<int>(std::floor(x0 - grow)), static_cast<int>(std::floor(y0 - grow)),
            static_cast<int>(std::ceil(x1 + grow)), static_cast<int>(std::ceil(y1 + grow))};
}

// Has to be called before the body is filled, since the shadow is painted over whatever is already
// there. The mask is made where the shape stands and is moved by dx, dy only when drawn.
void softShadow(Canvas& c, const img::Distance& shape, int radius, int dx, int dy, float alpha) {
    img::Mask m = img::blur(img::maskOf(c.width, c.height, shape), radius);
    c.draw(m, dx, dy, rgb(0, 0, 0, alpha));
}

// A centred line of text with a dark outline and a soft shadow; baseline at y.
void drawText(Canvas& c, std::string_view utf8, float em, float cx, float baseline, const img::Paint& fill,
              Rgba outline, float outlineRadius, float maxWidth = 1e9f) {
    const img::Font& font = img::Font::get(img::boldFontFile());
    std::u32string text = img::utf32(utf8);
    float w = font.width(text, em);
    // Text width grows in step with em, so one division is enough: 800 pixels with room for 600
    // turns em 100 into 75. The outline is not counted, so callers leave a margin for it. Empty
    // text has width 0 and never reaches the division.
    if (w > maxWidth) em *= maxWidth / w;
    // Room on all sides for the outline to grow and for the shadow's blur of 4, which would be cut
    // at the mask's edge otherwise. An outline of 6 gives 14 pixels.
    int pad = static_cast<int>(std::ceil(outlineRadius)) + 8;
    img::Mask letters = img::padded(font.line(text, em), pad);
    img::Mask ring = img::dilate(letters, outlineRadius);
    int x = static_cast<int>(std::lround(cx - letters.width * 0.5f));
    // The mask's top lies one ascent plus the padding above the baseline: baseline 250, ascent 80
    // and padding 14 give 156. The ascent is taken at the reduced em, so shrunken text still
    // stands on the same baseline.
    int y = static_cast<int>(std::lround(baseline - font.ascent(em))) - pad;
    // Shadow, outline, letters, in that order. The outline mask is the letters grown outwards, so
    // it would hide them if it were drawn last.
    c.draw(img::blur(ring, 4), x + 3, y + 4, rgb(0, 0, 0, 0.45f));
    c.draw(ring, x, y, outline);
    c.draw(letters, x, y, fill);
}

// Pixels above y0 or below y1 take the end colours because the share is clamped. The two heights
// must differ, as their difference is the divisor. Everything is captured by value, so the paint
// may outlive this call.
img::Paint vertical(Rgba top, Rgba bottom, float y0, float y1) {
    return [=](float, float y) { return img::mix(top, bottom, std::clamp((y - y0) / (y1 - y0), 0.f, 1.f)); };
}

// A glossy rounded button filling the image, with room for its shadow.
eng::Image button(int w, int h, Rgba top, Rgba bottom, Rgba border) {
    Canvas c(w, h);
    // Margins and radius follow the height alone, so wide and tall buttons keep the same look. At
    // 120 high the body runs from y 5.0 to 108.2: the larger gap below holds the shadow, which
    // falls 4 pixels.
    float m = h * 0.07f, r = h * 0.24f;
    float x0 = m, y0 = m * 0.6f, x1 = w - m, y1 = h - m * 1.4f;
    auto body = [=](float x, float y) { return img::roundedBoxDistance(x, y, x0, y0, x1, y1, r); };
    softShadow(c, body, static_cast<int>(m * 0.5f), 0, static_cast<int>(m * 0.5f), 0.5f);
    c.fill(body, border);
    // The border is what remains visible of the first fill around the smaller inner box. Taking b
    // off the radius too keeps the corners concentric and the border evenly wide; at height 120 it
    // is 3.4 pixels, and it never falls below 2.
    float b = std::max(2.f, h * 0.028f);
    auto inner = [=](float x, float y) { return img::roundedBoxDistance(x, y, x0 + b, y0 + b, x1 - b, y1 - b, r - b); };
    c.fill(inner, vertical(top, bottom, y0, y1));
    // Gloss over the upper half and a thin light rim just inside the border.
    float mid = y0 + (y1 - y0) * 0.48f;
    // The larger of two distances is negative only where both are, so this cuts the inner box off
    // at mid height.
    c.fill([=](float x, float y) { return std::max(inner(x, y), y - mid); },
           vertical(rgb(255, 255, 255, 0.42f), rgb(255, 255, 255, 0.08f), y0, mid));
    // Taking the absolute value turns a filled shape into a line: here 1.6 pixels wide and centred
    // 1.5 pixels inside the inner edge.
    c.fill([=](float x, float y) { return std::abs(inner(x, y) + 1.5f) - 0.8f; }, rgb(255, 255, 255, 0.35f));
    return c.toImage();
}

// Takes one side length because the picture is square. The margin scales with it, but shadow and
// rim are in fixed pixels.
eng::Image menuButton(int s) {
    Canvas c(s, s);
    float m = s * 0.08f;
    auto body = [=](float x, float y) { return img::roundedBoxDistance(x, y, m, m, s - m, s - m, s * 0.22f); };
    softShadow(c, body, 4, 0, 3, 0.5f);
    c.fill(body, vertical(rgb(34, 52, 86, 0.9f), rgb(12, 22, 42, 0.9f), m, s - m));
    c.fill([=](float x, float y) { return std::abs(body(x, y) + 2) - 1.2f; }, rgb(255, 255, 255, 0.55f));
    for (int i = -1; i <= 1; ++i) {
        // Three bars around the middle: at size 120 they lie at y 39.6, 60 and 80.4, each 10.8
        // thick with round ends.
        float y = s * 0.5f + i * s * 0.17f;
        c.fill([=](float px, float py) { return img::segmentDistance(px, py, s * 0.3f, y, s * 0.7f, y) - s * 0.045f; },
               rgb(255, 255, 255));
    }
    return c.toImage();
}

eng::Image mark(int s) {
    Canvas c(s, s);
    // The centre sits a little above the middle to leave room for the shadow. At size 80 the disc
    // ends at y 66.4 and the shadow is moved 3 further down.
    float cx = s * 0.5f, cy = s * 0.47f, r = s * 0.36f;
    auto disc = [=](float x, float y) { return img::circleDistance(x, y, cx, cy, r); };
    softShadow(c, disc, 3, 1, 3, 0.6f);
    c.fill(disc, rgb(20, 24, 30));
    // A smaller disc over the dark one, so a ring of 0.06 s stays visible as the outline.
    c.fill([=](float x, float y) { return img::circleDistance(x, y, cx, cy, r - s * 0.06f); },
           [=](float x, float y) {
               // Distance from a light point up and to the left of the centre. The far rim of the
               // yellow disc reaches about 0.85, so the darkest orange is approached but not met.
               float d = std::hypot(x - (cx - r * 0.35f), y - (cy - r * 0.4f)) / (r * 1.6f);
               return img::mix(rgb(255, 240, 120), rgb(236, 160, 16), std::clamp(d, 0.f, 1.f));
           });
    c.fill([=](float x, float y) { return img::circleDistance(x, y, cx - r * 0.3f, cy - r * 0.35f, r * 0.22f); },
           rgb(255, 255, 255, 0.55f));
    return c.toImage();
}

// Nothing is painted, so the picture is the canvas as it was created.
eng::Image empty(int s) { return Canvas(s, s).toImage(); }

// Night stadium: sky, floodlights, stands with a crowd, boards and a pitch in perspective.
eng::Image backdrop(int w, int h) {
    Canvas c(w, h);
    // At height 768 the stands start at y 253 and the pitch at 430. The bands in scene are tested
    // from the top down, and each test relies on the ones before it having returned.
    const float horizon = h * 0.56f, standTop = h * 0.33f;
    const float towers[] = {0.08f, 0.3f, 0.7f, 0.92f};
    auto glowAt = [&](float x, float y) {
        float g = 0;
        for (float t : towers) {
            // One bell-shaped glow for each tower, wider than it is high on the usual size: a
            // fifth of the width away from the lamp it has dropped to 0.37.
            float dx = (x - t * w) / (0.2f * w), dy = (y - 0.12f * h) / (0.32f * h);
            g += std::exp(-(dx * dx + dy * dy));
        }
        // Neighbouring glows add up. At the first tower the second still gives 0.30, since (0.22 /
        // 0.2) squared is 1.21, and the cap keeps the sum from washing out the colours.
        return std::min(g, 1.2f);
    };
    const Rgba crowd[] = {rgb(200, 40, 50), rgb(230, 230, 235), rgb(40, 80, 190), rgb(240, 200, 40),
                          rgb(60, 60, 70),  rgb(120, 170, 230), rgb(30, 130, 70), rgb(180, 90, 40)};
    auto scene = [&](float x, float y) {
        float glow = glowAt(x, y);
        if (y < standTop) {
            Rgba sky = img::mix(rgb(6, 10, 28), rgb(22, 42, 84), y / standTop);
            return img::mix(sky, rgb(150, 180, 230), glow * 0.35f);
        }
        // The last 12 pixels above the horizon are left to the boards.
        if (y < horizon - 12) {
            // Tiers of heads; each cell a spectator whose colour comes from a hash.
            int row = static_cast<int>((y - standTop) / 7), col = static_cast<int>((x + (row % 2) * 3) / 6);
            // Position within the spectator's cell of 6 by 7 pixels, measured from its middle. Odd
            // rows are shifted by 3 so heads do not line up: in row 1, x 10 falls in column 2 and
            // gives fx -2.
            float fx = x + (row % 2) * 3 - col * 6 - 3, fy = y - standTop - row * 7 - 3.5f;
            // A head is solid out to 1.6 pixels and gone at 2.6, which softens its edge.
            float head = std::clamp(2.6f - std::hypot(fx, fy), 0.f, 1.f);
            Rgba base = img::mix(rgb(14, 18, 30), rgb(30, 36, 54), (y - standTop) / (horizon - standTop));
            // The factor stays just under 8 because the hash can be exactly 1, and 8 would index
            // past the eight colours.
            Rgba person = crowd[static_cast<int>(hash01(col, row) * 7.99f)];
            float lit = 0.25f + 0.45f * std::min(glow, 1.f);
            Rgba p = img::mix(base, img::shade(person, lit), head * (0.5f + 0.5f * hash01(row, col)));
            // Rows are 7 high, so a dark step of 2 pixels comes after five rows of heads.
            if (static_cast<int>(y - standTop) % 35 < 2) p = rgb(8, 10, 18);  // tier steps
            return p;
        }
        if (y < horizon) {
            // Boards: a strip of lit panels.
            int panel = static_cast<int>(x / 120);
            Rgba a = panel % 3 == 0 ? rgb(30, 90, 200) : panel % 3 == 1 ? rgb(230, 230, 235) : rgb(20, 150, 90);
            // Darkens the outer 3 pixels at both ends of a panel, which makes a joint of 6 between
            // neighbours: x 118 is 58 from the panel's middle and so counts as edge.
            float edge = std::abs(std::fmod(x, 120.f) - 60) > 57 ? 0.3f : 1.f;
            return img::shade(a, (0.55f + 0.3f * glow) * edge);
        }
        // Pitch: mowing bands that narrow towards the far side.
        float depth = 2400.f / (y - horizon + 40);
        // Dividing by the distance below the horizon gives the perspective. At height 768 depth
        // falls from 60 at the horizon to about 6.3 at the bottom, so bands run from 27 down to 2.
        // The first is under half a pixel high, while band 3 covers about 91. The added 40 keeps
        // the divisor above zero.
        int band = static_cast<int>(depth / 2.2f);
        // Far bands are thinner than a pixel and would flicker as noise, so their contrast fades
        // in over the first 90 pixels.
        float contrast = std::clamp((y - horizon) / 90.f, 0.f, 1.f);
        Rgba grass = band % 2 ? rgb(34, 118, 48) : img::mix(rgb(34, 118, 48), rgb(44, 140, 58), contrast);
        float near = (y - horizon) / (h - horizon);
        float spot = std::exp(-std::pow((x - 0.5f * w) / (0.35f * w), 2.f) - std::pow((y - 0.85f * h) / (0.25f * h), 2.f));
        // Light rises towards the viewer and in a pool around the figure's place; together the
        // terms can reach 1.2.
        return img::shade(grass, 0.55f + 0.35f * near + 0.3f * spot);
    };
    // Vignette, so the middle where the figure and the texts stand is the brightest.
    auto vignette = [&](float x, float y) {
        float dx = (x - 0.5f * w) / (0.62f * w), dy = (y - 0.5f * h) / (0.8f * h);
        // The darkening is capped, so the corners keep 0.45 of their light.
        return 1 - 0.55f * std::min(1.f, dx * dx + dy * dy);
    };
    // Capturing by reference works here because the canvas is filled before this call returns.
    // Later shapes are painted on top and so escape the vignette.
    c.fillAll([&](float x, float y) { return img::shade(scene(x, y), vignette(x, y)); });
    // Floodlight towers and their lamp banks.
    for (float t : towers) {
        float x = t * w, top = 0.1f * h;
        c.fill([=](float px, float py) { return img::segmentDistance(px, py, x, top, x, standTop + 6) - 3; },
               rgb(12, 16, 26), boxAround(x, top, x, standTop + 6, 6));
        float lw = 0.06f * w, lh = 0.035f * h;
        // The shape counts as inside everywhere, so the box alone bounds it and the paint's alpha
        // makes the soft edge. At the box's nearest edge that alpha is below 0.003, too little to
        // show a border.
        c.fill([](float, float) { return -1.f; },
               [=](float px, float py) {
                   float d = std::hypot((px - x) / (2.2f * lw), (py - top) / (3.f * lh));
                   return rgb(214, 228, 255, 0.6f * std::exp(-3 * d * d));
               },
               boxAround(x - 3 * lw, top - 4 * lh, x + 3 * lw, top + 4 * lh, 0));
        c.fill([=](float px, float py) {
            return img::roundedBoxDistance(px, py, x - lw, top - lh, x + lw, top + lh, 4);
        }, rgb(20, 24, 34), boxAround(x - lw, top - lh, x + lw, top + lh, 2));
        for (int i = 0; i < 6; ++i)
            for (int j = 0; j < 2; ++j) {
                // Six columns by two rows spread evenly over the lamp bank. At width 1600 the bank
                // is 192 wide, so lamps are 32 apart, from x - 80 to x + 80.
                float lx = x - lw + (i + 0.5f) * (2 * lw / 6), ly = top - lh * 0.5f + j * lh;
                c.fill([=](float px, float py) { return img::circleDistance(px, py, lx, ly, lh * 0.32f); },
                       rgb(255, 252, 235), boxAround(lx, ly, lx, ly, lh));
            }
    }
    // Markings: far touchline, halfway line and the centre circle the figure stands in.
    float line = std::max(2.f, h * 0.004f), touch = horizon + 26, ccx = 0.5f * w, ccy = 0.84f * h;
    // The box only has to cover a few rows, as the line runs across the full width.
    c.fill([=](float, float y) { return std::abs(y - touch) - line * 0.6f; }, rgb(235, 240, 235, 0.55f),
           Box{0, static_cast<int>(touch) - 4, w, static_cast<int>(touch) + 4});
    // The large constant counts as far outside and keeps the halfway line off the boards and
    // stands. Below the touchline the width grows with y, so the line looks nearer towards the
    // viewer.
    c.fill([=](float x, float y) { return y < touch ? 1e3f : std::abs(x - ccx) - line * (0.5f + (y - touch) / h); },
           rgb(235, 240, 235, 0.5f));
    float rx = 0.21f * w, ry = 0.1f * h;
    c.fill([=](float x, float y) { return img::ellipseDistance(x, y, ccx, ccy, rx, ry) - line * 0.6f; },
           rgb(235, 240, 235, 0.5f), boxAround(ccx - rx, ccy - ry, ccx + rx, ccy + ry, 8));
    return c.toImage();
}

// Dark glass over the design frame; the light labels of the group screen read on it.
Canvas panelCanvas(int w, int h) {
    // Returns the canvas rather than a finished picture so that formationPanel can go on drawing
    // over the same glass. Margin and radius are plain pixels and do not scale with w and h.
    Canvas c(w, h);
    float m = 22, r = 40;
    auto body = [=](float x, float y) { return img::roundedBoxDistance(x, y, m, m, w - m, h - m, r); };
    softShadow(c, body, 10, 0, 8, 0.55f);
    c.fill(body, vertical(rgb(22, 38, 70, 0.86f), rgb(8, 16, 34, 0.9f), m, h - m));
    // A faint diagonal sheen and a thin light rim.
    c.fill(body, [=](float x, float y) {
        // Runs from 0 at the top left corner to 1 at the bottom right. The sheen peaks at 0.3 and
        // has faded out at 0.1 and 0.5.
        float t = (x + y * 0.6f) / (w + h * 0.6f);
        return rgb(255, 255, 255, 0.07f * std::clamp(1 - std::abs(t - 0.3f) * 5, 0.f, 1.f));
    });
    c.fill([=](float x, float y) { return std::abs(body(x, y) + 3) - 1.2f; }, rgb(160, 200, 255, 0.35f));
    return c;
}

eng::Image panel(int w, int h) { return panelCanvas(w, h).toImage(); }

// The pitch the formation marks stand on: a 40-unit mark at (923 + 7x, 160 + 12d) is centred on
// (943 + 7x, 180 + 12d), so metres across scale by 7 and depth from the halfway line by 12.
eng::Image formationPanel(int w, int h) {
    Canvas c = panelCanvas(w, h);
    // These are pixels of the 1380 by 900 panel and must agree with the formula that places the
    // marks. The pitch then spans x 705 to 1181 and y 180 to 810.
    const float cx = 943, halfway = 180, sx = 7, sz = 12;
    auto X = [&](float metres) { return cx + sx * metres; };
    auto Z = [&](float depth) { return halfway + sz * depth; };
    const float left = X(-34), right = X(34), goal = Z(52.5f);
    auto grassBox = [=](float x, float y) { return img::roundedBoxDistance(x, y, left - 22, halfway - 34, right + 22, goal + 40, 18); };
    softShadow(c, grassBox, 6, 0, 4, 0.5f);
    c.fill(grassBox, [=](float, float y) {
        // Ten bands of 63 pixels between halfway line and goal line. The grass starts above the
        // halfway line, where the quotient is negative: y 150 gives -0.48, which floor turns into
        // band -1, a dark one. Plain truncation would give 0 and merge it with the first light
        // band.
        int band = static_cast<int>(std::floor((y - halfway) / (sz * 5.25f)));
        return band % 2 ? rgb(40, 128, 56) : rgb(48, 144, 64);
    });
    const float t = 1.6f;
    // Takes the distance to the nearest of all markings and fills them in one go. Drawn one by
    // one, the half-transparent lines would be brighter where they cross.
    auto lines = [=](float x, float y) {
        float d = 1e9f;
        auto seg = [&](float ax, float ay, float bx, float by) { d = std::min(d, img::segmentDistance(x, y, ax, ay, bx, by)); };
        seg(left, halfway, right, halfway);
        seg(left, halfway, left, goal);
        seg(right, halfway, right, goal);
        seg(left, goal, right, goal);
        float pa = X(-20.16f), pb = X(20.16f), pz = Z(52.5f - 16.5f);
        // Three sides are enough, since the goal line closes the box.
        seg(pa, pz, pb, pz), seg(pa, pz, pa, goal), seg(pb, pz, pb, goal);
        float ga = X(-9.16f), gb = X(9.16f), gz = Z(52.5f - 5.5f);
        seg(ga, gz, gb, gz), seg(ga, gz, ga, goal), seg(gb, gz, gb, goal);
        // An ellipse, because a metre is 7 pixels across but 12 in depth. The test on y keeps the
        // half that belongs to this side of the pitch.
        if (y > halfway) d = std::min(d, img::ellipseDistance(x, y, cx, halfway, sx * 9.15f, sz * 9.15f));
        // The part of this arc inside the penalty area is left out: it is centred at y 678 and
        // shows from about 568 to the area's edge at 612.
        if (y < pz) d = std::min(d, img::ellipseDistance(x, y, cx, Z(41.5f), sx * 9.15f, sz * 9.15f));
        // Adding t cancels the subtraction at the end, so the spot keeps its radius of 3.5 instead
        // of growing to 5.1.
        d = std::min(d, img::circleDistance(x, y, cx, halfway, 3.5f) + t);
        d = std::min(d, img::circleDistance(x, y, cx, Z(41.5f), 3.f) + t);
        return d - t;
    };
    c.fill(lines, rgb(240, 248, 240, 0.8f), boxAround(left, halfway - 20, right, goal, 6));
    // The goal and its net behind the line.
    float na = X(-3.66f), nb = X(3.66f);
    c.fill([=](float x, float y) { return img::roundedBoxDistance(x, y, na, goal, nb, goal + 22, 3); },
           [=](float x, float y) {
               // A net of lines one pixel wide, repeated after 6 pixels in both directions.
               bool mesh = static_cast<int>(x - na) % 6 < 1 || static_cast<int>(y - goal) % 6 < 1;
               return mesh ? rgb(240, 240, 240, 0.7f) : rgb(20, 60, 30, 0.6f);
           },
           boxAround(na, goal, nb, goal + 22, 2));
    return c.toImage();
}

// A stylised ball: a dark central pentagon, five around it foreshortened towards the rim.
void drawBall(Canvas& c, float cx, float cy, float r) {
    auto sphere = [=](float x, float y) { return img::circleDistance(x, y, cx, cy, r); };
    softShadow(c, sphere, 10, 6, 12, 0.5f);
    auto pentagon = [](float px, float py, float r0, float turn, float squash) {
        // Corners are stored flat as x, y pairs relative to the ball's centre; the fill below
        // moves them to the canvas.
        std::vector<float> pts;
        for (int k = 0; k < 5; ++k) {
            float a = turn + k * 2 * kPi / 5;
            float ox = std::cos(a) * r0, oy = std::sin(a) * r0;
            // Squash along the direction to the ball's centre.
            float len = std::hypot(px, py);
            // The middle pentagon lies on the centre and has no direction to be squashed in;
            // without this test it would divide by zero.
            if (len > 0) {
                // Splits off the part of the corner's offset that points away from the ball's
                // centre and shortens just that. With squash 0.55 a corner 20 pixels outwards ends
                // at 11, while its sideways offset is unchanged.
                float ux = px / len, uy = py / len, along = ox * ux + oy * uy;
                ox -= ux * along * (1 - squash);
                oy -= uy * along * (1 - squash);
            }
            pts.push_back(px + ox);
            pts.push_back(py + oy);
        }
        return pts;
    };
    std::vector<std::vector<float>> patches = {pentagon(0, 0, r * 0.3f, -kPi / 2, 1)};
    std::vector<std::pair<float, float>> seams;
    for (int k = 0; k < 5; ++k) {
        float a = -kPi / 2 + k * 2 * kPi / 5;
        // The outer patches sit halfway between the central pentagon's corners, where no seam
        // runs. Their outer corners reach 1.025 r, slightly past the rim, and the sphere's own
        // shape cuts them off.
        patches.push_back(pentagon(std::cos(a + kPi / 5) * r * 0.86f, std::sin(a + kPi / 5) * r * 0.86f, r * 0.3f,
                                   a + kPi / 5, 0.55f));
        seams.emplace_back(std::cos(a) * r * 0.3f, std::sin(a) * r * 0.3f);
    }
    c.fill(sphere, [=](float x, float y) {
        float dx = (x - cx) / r, dy = (y - cy) / r;
        // Light comes from the upper left. The lower clamp matters at the opposite rim, where the
        // formula would drop to about 0.21.
        float light = std::clamp(1.05f - 0.55f * std::hypot(dx + 0.35f, dy + 0.4f), 0.35f, 1.f);
        Rgba base = rgb(250, 250, 250);
        float patch = 1e9f, seam = 1e9f;
        for (auto& p : patches) {
            std::vector<float> abs = p;
            for (std::size_t i = 0; i < abs.size(); i += 2) abs[i] += cx, abs[i + 1] += cy;
            patch = std::min(patch, img::polygonDistance(x, y, abs));
        }
        for (auto [sx, sy] : seams)
            seam = std::min(seam, img::segmentDistance(x, y, cx + sx, cy + sy, cx + sx * 3.3f, cy + sy * 3.3f));
        Rgba p = img::mix(base, rgb(20, 26, 40), img::coverage(patch));
        p = img::mix(p, rgb(90, 96, 110), std::clamp(1.6f - seam, 0.f, 1.f));
        return img::shade(p, light);
    });
    c.fill([=](float x, float y) { return std::abs(sphere(x, y) + 1) - 1.2f; }, rgb(10, 14, 24, 0.8f));
}

eng::Image logo(int w, int h) {
    Canvas c(w, h);
    // Measures below are for a picture 480 high and scale with its height.
    float s = h / 480.f;
    drawBall(c, w * 0.5f, 190 * s, 150 * s);
    // A green ribbon across the ball's foot carrying the name.
    float x0 = 70 * s, x1 = w - 70 * s, y0 = 330 * s, y1 = 450 * s;
    auto ribbon = [=](float x, float y) { return img::roundedBoxDistance(x, y, x0, y0, x1, y1, 22 * s); };
    softShadow(c, ribbon, static_cast<int>(8 * s), 0, static_cast<int>(6 * s), 0.5f);
    c.fill(ribbon, rgb(255, 255, 255));
    // Adding to a distance shrinks the shape, so 5 pixels of the white ribbon stay visible as a
    // border.
    c.fill([=](float x, float y) { return ribbon(x, y) + 5 * s; }, vertical(rgb(46, 170, 84), rgb(16, 102, 52), y0, y1));
    drawText(c, "ELEVENS", 92 * s, w * 0.5f, 425 * s, vertical(rgb(255, 255, 255), rgb(222, 236, 226), y0, y1),
             rgb(8, 40, 22), 5 * s, x1 - x0 - 40 * s);
    return c.toImage();
}

struct TitleText {
    std::string_view small, big;
};
// The index is the digit that ends the title path, so the order must follow title0 to title5 in
// kGuiImages.
constexpr TitleText kTitles[kLanguageCount] = {
    {"Choose your", "FORMATION"}, {"Choisissez votre", "FORMATION"}, {"Elige tu", "FORMACIÓN"},
    {"Wähle deine", "AUFSTELLUNG"}, {"Scegli la", "FORMAZIONE"},    {"Escolha a", "FORMAÇÃO"},
};

eng::Image title(int w, int h, const TitleText& t) {
    Canvas c(w, h);
    // Long words are shrunk by drawText to this width, 635 pixels at the usual size, which leaves
    // room for the outlines.
    float s = h / 360.f, maxW = w - 40 * s;
    drawText(c, t.small, 62 * s, w * 0.5f, 120 * s, vertical(rgb(210, 226, 246), rgb(170, 196, 228), 60 * s, 120 * s),
             rgb(6, 14, 30), 4 * s, maxW);
    drawText(c, t.big, 104 * s, w * 0.5f, 250 * s, vertical(rgb(255, 255, 255), rgb(255, 214, 90), 160 * s, 250 * s),
             rgb(6, 14, 30), 6 * s, maxW);
    // A short gold rule under the big word.
    c.fill([=](float x, float y) { return img::segmentDistance(x, y, w * 0.3f, 296 * s, w * 0.7f, 296 * s) - 4 * s; },
           vertical(rgb(255, 226, 120), rgb(220, 160, 30), 290 * s, 302 * s));
    return c.toImage();
}

}  // namespace

eng::ImageRecipe guiImage(std::string_view path) {
    const GuiImageInfo* info = nullptr;
    for (const GuiImageInfo& g : kGuiImages)
        if (g.path == path) info = &g;
    // Paths outside the table end here, so the branches below can trust the size and the path's
    // form.
    if (!info) return {};
    int w = info->width, h = info->height;
    // Sizes are captured by value because the recipe is run after this function has returned.
    auto draw = [w, h](auto fn) { return eng::ImageRecipe{w, h, fn}; };
    if (path == "gui/backdrop") return draw([w, h] { return backdrop(w, h); });
    if (path == "gui/panel") return draw([w, h] { return panel(w, h); });
    if (path == "gui/panel_formation") return draw([w, h] { return formationPanel(w, h); });
    if (path == "gui/button" || path == "gui/button_next" || path == "gui/button_tall")
        return draw([w, h] { return button(w, h, rgb(252, 252, 254), rgb(196, 206, 220), rgb(70, 84, 104)); });
    if (path == "gui/button_blue" || path == "gui/button_blue_tall")
        return draw([w, h] { return button(w, h, rgb(150, 212, 255), rgb(54, 136, 232), rgb(14, 48, 116)); });
    if (path == "gui/menu_button") return draw([w] { return menuButton(w); });
    if (path == "gui/mark") return draw([w] { return mark(w); });
    if (path == "gui/logo") return draw([w, h] { return logo(w, h); });
    if (path == "gui/empty") return draw([w] { return empty(w); });
    // The table lets through just title0 to title5, so the last character is a valid index. The
    // pointer stays good because kTitles lives as long as the program. A further title needs a row
    // there as well.
    if (path.starts_with("gui/title")) return draw([w, h, t = &kTitles[path.back() - '0']] { return title(w, h, *t); });
    return {};
}

// Glyph sheet paths such as gui/font1 share this prefix; they are not in the table, so guiImage
// gives none for them.
void registerGuiImages() { eng::registerImageGenerator("gui/", guiImage); }

}  // namespace content
