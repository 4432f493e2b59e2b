/*
 * Rasterises shapes and masks into a float canvas and converts the result to 8-bit pixels. A
 * distance function is sampled at pixel centres, coverage() turns the distance into a weight, and
 * blend() composites the paint with that weight. Masks take a side path: they are made from a
 * distance or a glyph, optionally padded, grown or blurred, then drawn through the same blend().
 * Drawing order matters, since each call composites over what is already there. Values stay in
 * floats until toImage(), which is where they are rounded.
 */
#include "content/images/canvas.h"

#include <algorithm>
#include <cmath>

namespace content::img {

Rgba rgb(int r, int g, int b, float a) { return {r / 255.f, g / 255.f, b / 255.f, a}; }

// t is not clamped, so values outside 0..1 extrapolate; callers with an open range clamp first.
// Alpha is interpolated like the colours.
Rgba mix(Rgba x, Rgba y, float t) {
    return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
}

Rgba shade(Rgba c, float f) {
    if (f <= 1) return {c.r * f, c.g * f, c.b * f, c.a};
    // The part of f above 1 is the share of the way to white: 1.5 goes halfway, and 2 or more
    // gives plain white.
    float t = std::min(f - 1, 1.f);
    return {c.r + (1 - c.r) * t, c.g + (1 - c.g) * t, c.b + (1 - c.b) * t, c.a};
}

Rgba withAlpha(Rgba c, float a) { return {c.r, c.g, c.b, a}; }

// Alpha is ignored. Black to white is the largest distance for colours in 0..1, about 441.7 (255
// times the root of 3).
float colourDistance(Rgba x, Rgba y) {
    float dr = x.r - y.r, dg = x.g - y.g, db = x.b - y.b;
    return 255.f * std::sqrt(dr * dr + dg * dg + db * db);
}

// dilate() and blur() keep the mask's size and drop whatever spreads past its edge, so padding has
// to come before them.
Mask padded(const Mask& m, int by) {
    Mask out(m.width + 2 * by, m.height + 2 * by);
    for (int y = 0; y < m.height; ++y)
        for (int x = 0; x < m.width; ++x) out.ref(x + by, y + by) = m.at(x, y);
    return out;
}

Mask dilate(const Mask& m, float radius) {
    struct Tap {
        int dx, dy;
        float w;
    };
    std::vector<Tap> taps;
    int r = static_cast<int>(std::ceil(radius));
    for (int dy = -r; dy <= r; ++dy)
        for (int dx = -r; dx <= r; ++dx) {
            // The pen's rim fades over one pixel. With radius 2 the tap at (2, 0) weighs 0.5, the
            // one at (1, 2) about 0.26, and the one at (2, 2) is dropped.
            float w = std::clamp(radius + 0.5f - std::hypot(float(dx), float(dy)), 0.f, 1.f);
            if (w > 0) taps.push_back({dx, dy, w});
        }
    Mask out(m.width, m.height);
    // Splat from covered pixels only: glyphs and shapes are mostly empty.
    for (int y = 0; y < m.height; ++y)
        for (int x = 0; x < m.width; ++x) {
            float a = m.at(x, y);
            if (a <= 0) continue;
            for (const Tap& t : taps) {
                int tx = x + t.dx, ty = y + t.dy;
                if (tx < 0 || ty < 0 || tx >= m.width || ty >= m.height) continue;
                float& o = out.ref(tx, ty);
                // The maximum, not the sum, keeps overlapping stamps from building up a soft edge
                // into a solid one.
                o = std::max(o, a * t.w);
            }
        }
    return out;
}

namespace {

// Averages along one axis with a running sum, so the cost per sample does not grow with the
// radius. stride steps within a line and lineStride steps between lines, which lets the same code
// handle rows and columns. in and out must be different buffers, because samples behind the
// current one are still read after their output is written.
void boxPass(const std::vector<float>& in, std::vector<float>& out, int n, int stride, int count,
             int lineStride, int radius) {
    float norm = 1.f / float(2 * radius + 1);
    for (int line = 0; line < count; ++line) {
        const float* src = in.data() + static_cast<std::size_t>(line) * lineStride;
        float* dst = out.data() + static_cast<std::size_t>(line) * lineStride;
        float sum = 0;
        // Samples beyond the line count as zero while the divisor stays the same, so coverage
        // fades towards the mask's border.
        auto sample = [&](int i) { return i < 0 || i >= n ? 0.f : src[static_cast<std::size_t>(i) * stride]; };
        for (int i = -radius; i <= radius; ++i) sum += sample(i);
        for (int i = 0; i < n; ++i) {
            dst[static_cast<std::size_t>(i) * stride] = sum * norm;
            // Slides the window on by one: with radius 2, moving from i = 5 to 6 adds sample 8 and
            // removes sample 3.
            sum += sample(i + radius + 1) - sample(i - radius);
        }
    }
}

}  // namespace

Mask blur(const Mask& m, int radius) {
    Mask a = m, b = m;
    if (radius <= 0) return a;
    for (int pass = 0; pass < 3; ++pass) {
        // Rows go from a to b and columns back from b to a, so each round ends with the result in
        // a. Three rounds spread coverage up to 3 * radius pixels along each axis.
        boxPass(a.a, b.a, m.width, 1, m.height, m.width, radius);
        boxPass(b.a, a.a, m.height, m.width, m.width, 1, radius);
    }
    return a;
}

Canvas::Canvas(int w, int h, Rgba fill) : width(w), height(h), px(static_cast<std::size_t>(w) * h, fill) {}

void Canvas::blend(int x, int y, Rgba c, float cov) {
    if (x < 0 || y < 0 || x >= width || y >= height) return;
    float k = std::clamp(c.a * cov, 0.f, 1.f);
    // Leaving here also guarantees oa > 0 for the divisions below.
    if (k <= 0) return;
    Rgba& d = at(x, y);
    float da = d.a * (1 - k);
    float oa = k + da;
    // Colours are weighted by their alpha and divided by the total to stay unpremultiplied.
    // Half-covered white over opaque black gives grey 0.5 at alpha 1; over an empty pixel it stays
    // pure white at alpha 0.5.
    d = {(c.r * k + d.r * da) / oa, (c.g * k + d.g * da) / oa, (c.b * k + d.b * da) / oa, oa};
}

void Canvas::fill(const Distance& d, const Paint& p, Box area) {
    if (area.empty()) area = {0, 0, width, height};
    // The area is clipped to the canvas. It also limits how often d is called, so a tight box
    // saves time on small shapes.
    for (int y = std::max(area.y0, 0); y < std::min(area.y1, height); ++y)
        for (int x = std::max(area.x0, 0); x < std::min(area.x1, width); ++x) {
            float fx = x + 0.5f, fy = y + 0.5f;
            float cov = coverage(d(fx, fy));
            if (cov > 0) blend(x, y, p(fx, fy), cov);
        }
}

void Canvas::fill(const Distance& d, Rgba c, Box area) {
    fill(d, [c](float, float) { return c; }, area);
}

void Canvas::fillAll(const Paint& p) {
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) blend(x, y, p(x + 0.5f, y + 0.5f));
}

void Canvas::draw(const Mask& m, int ox, int oy, Rgba c) {
    for (int y = 0; y < m.height; ++y)
        for (int x = 0; x < m.width; ++x)
            if (float a = m.at(x, y); a > 0) blend(ox + x, oy + y, c, a);
}

void Canvas::draw(const Mask& m, int ox, int oy, const Paint& p) {
    // The paint receives canvas coordinates, not mask coordinates, so one gradient can run across
    // several masks drawn at different offsets.
    for (int y = 0; y < m.height; ++y)
        for (int x = 0; x < m.width; ++x)
            if (float a = m.at(x, y); a > 0) blend(ox + x, oy + y, p(ox + x + 0.5f, oy + y + 0.5f), a);
}

eng::Image Canvas::toImage() const {
    eng::Image img;
    img.width = width;
    img.height = height;
    img.rgba.resize(px.size() * 4);
    // Clamping comes before rounding because a value outside 0..1 would wrap around in the byte.
    auto byte = [](float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); };
    for (std::size_t i = 0; i < px.size(); ++i) {
        img.rgba[i * 4 + 0] = byte(px[i].r);
        img.rgba[i * 4 + 1] = byte(px[i].g);
        img.rgba[i * 4 + 2] = byte(px[i].b);
        img.rgba[i * 4 + 3] = byte(px[i].a);
    }
    return img;
}

float circleDistance(float x, float y, float cx, float cy, float r) { return std::hypot(x - cx, y - cy) - r; }

float roundedBoxDistance(float x, float y, float x0, float y0, float x1, float y1, float radius) {
    float cx = (x0 + x1) * 0.5f, cy = (y0 + y1) * 0.5f;
    // Half extents of the inner box that remains after taking the radius off each side; growing it
    // back by the radius rounds the corners. For a box 0..10 with radius 2 the centre gives -3 - 2
    // = -5. The radius should not exceed half the shorter side.
    float hx = (x1 - x0) * 0.5f - radius, hy = (y1 - y0) * 0.5f - radius;
    float qx = std::abs(x - cx) - hx, qy = std::abs(y - cy) - hy;
    float outside = std::hypot(std::max(qx, 0.f), std::max(qy, 0.f));
    return outside + std::min(std::max(qx, qy), 0.f) - radius;
}

float ellipseDistance(float x, float y, float cx, float cy, float rx, float ry) {
    float dx = x - cx, dy = y - cy;
    float k = std::hypot(dx / rx, dy / ry);
    // At the centre the gradient below would divide zero by zero; the nearest outline point lies
    // at the shorter radius.
    if (k <= 0) return std::min(rx, ry);
    // First-order: the implicit function's value over the length of its gradient.
    float grad = std::hypot(dx / (rx * rx), dy / (ry * ry)) / k;
    // The result is unsigned, so the inside is positive too. Subtract half a line width to draw
    // the outline as a stroke.
    return std::abs(k - 1) / grad;
}

float segmentDistance(float x, float y, float ax, float ay, float bx, float by) {
    float vx = bx - ax, vy = by - ay, wx = x - ax, wy = y - ay;
    float len2 = vx * vx + vy * vy;
    // Clamping t gives round ends, and a segment of zero length is treated as a point.
    float t = len2 > 0 ? std::clamp((wx * vx + wy * vy) / len2, 0.f, 1.f) : 0.f;
    return std::hypot(wx - vx * t, wy - vy * t);
}

float polygonDistance(float x, float y, const std::vector<float>& xy) {
    std::size_t n = xy.size() / 2;
    float best = 1e30f;
    int positive = 0, negative = 0;
    for (std::size_t i = 0; i < n; ++i) {
        std::size_t j = (i + 1) % n;
        float ax = xy[2 * i], ay = xy[2 * i + 1], bx = xy[2 * j], by = xy[2 * j + 1];
        best = std::min(best, segmentDistance(x, y, ax, ay, bx, by));
        // The sign tells which side of the edge the point is on. A point inside a convex outline
        // is on the same side of every edge, whichever way the vertices wind.
        float cross = (bx - ax) * (y - ay) - (by - ay) * (x - ax);
        (cross >= 0 ? positive : negative)++;
    }
    bool inside = positive == 0 || negative == 0;
    return inside ? -best : best;
}

// Distance 0 gives half coverage, half a pixel inside gives full and half a pixel outside gives
// none.
float coverage(float distance) { return std::clamp(0.5f - distance, 0.f, 1.f); }

Mask maskOf(int w, int h, const Distance& d) {
    Mask m(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) m.ref(x, y) = coverage(d(x + 0.5f, y + 0.5f));
    return m;
}

}  // namespace content::img
