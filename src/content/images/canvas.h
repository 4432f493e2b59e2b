#pragma once
// A float RGBA canvas and antialiased shapes for the generated images. Shapes are signed
// distance functions in pixels (negative inside), so edges come out smooth at any size.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/render/image.h"

namespace content::img {

struct Rgba {
    float r = 0, g = 0, b = 0, a = 0;
};

// From 0..255 channels.
Rgba rgb(int r, int g, int b, float a = 1);
Rgba mix(Rgba x, Rgba y, float t);
// Scales the colour channels: below 1 darkens, above 1 lightens towards white.
Rgba shade(Rgba c, float f);
Rgba withAlpha(Rgba c, float a);
float colourDistance(Rgba x, Rgba y);  // in 0..255 units

// One channel of coverage, for text and shadows.
struct Mask {
    int width = 0, height = 0;
    std::vector<float> a;
    Mask() = default;
    Mask(int w, int h) : width(w), height(h), a(static_cast<std::size_t>(w) * h, 0.f) {}
    float at(int x, int y) const {
        return x < 0 || y < 0 || x >= width || y >= height ? 0.f : a[static_cast<std::size_t>(y) * width + x];
    }
    float& ref(int x, int y) { return a[static_cast<std::size_t>(y) * width + x]; }
};

// The same coverage with an empty border of `by` pixels all round.
Mask padded(const Mask& m, int by);
// Grows the covered area by radius pixels (a round pen), for outlines.
Mask dilate(const Mask& m, float radius);
// Three box passes: close to a gaussian of the same radius, for soft shadows.
Mask blur(const Mask& m, int radius);

using Distance = std::function<float(float x, float y)>;
using Paint = std::function<Rgba(float x, float y)>;

// A pixel rectangle [x0, x1) x [y0, y1); the empty box means the whole canvas.
struct Box {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool empty() const { return x1 <= x0 || y1 <= y0; }
};

struct Canvas {
    int width = 0, height = 0;
    std::vector<Rgba> px;  // straight (not premultiplied) alpha, rows from the top

    Canvas(int w, int h, Rgba fill = {});
    Rgba& at(int x, int y) { return px[static_cast<std::size_t>(y) * width + x]; }
    const Rgba& at(int x, int y) const { return px[static_cast<std::size_t>(y) * width + x]; }
    // Porter-Duff "over" with an extra coverage factor.
    void blend(int x, int y, Rgba c, float coverage = 1);
    // Paints every pixel centre where the distance is inside, antialiased over one pixel.
    void fill(const Distance& d, const Paint& p, Box area = {});
    void fill(const Distance& d, Rgba c, Box area = {});
    void fillAll(const Paint& p);
    // The mask's coverage in one colour, its top-left at (x, y).
    void draw(const Mask& m, int x, int y, Rgba c);
    void draw(const Mask& m, int x, int y, const Paint& p);
    eng::Image toImage() const;
};

// Distance functions, all in pixels.
float circleDistance(float x, float y, float cx, float cy, float r);
float roundedBoxDistance(float x, float y, float x0, float y0, float x1, float y1, float radius);
// Distance to an ellipse's outline, close enough for lines a few pixels wide.
float ellipseDistance(float x, float y, float cx, float cy, float rx, float ry);
float segmentDistance(float x, float y, float ax, float ay, float bx, float by);
// Convex polygon with vertices in either winding order.
float polygonDistance(float x, float y, const std::vector<float>& xy);
float coverage(float distance);

// The distance's inside area as a mask, for shadows and outlines.
Mask maskOf(int w, int h, const Distance& d);

}  // namespace content::img
