/*
 * Builds simple solids by appending vertices and triangles to the caller's mesh. Indices are
 * absolute positions in that mesh, so shapes can be added one after another without disturbing
 * earlier ones. Boxes are made of quads, while spheres and cylinders lay out grids of vertices.
 * Triangles run counter-clockwise seen from outside.
 */
#include "content/meshes/primitives.h"

#include <cmath>

namespace content {
using eng::Vec3;

namespace {
constexpr float kPi = 3.14159265358979f;

void tri(eng::Mesh& m, std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    m.indices.insert(m.indices.end(), {a, b, c});
}

// Raises the mesh's slot count to cover the part: slot 2 alone makes it at least 3.
std::uint32_t vert(eng::Mesh& m, Vec3 pos, Vec3 n, float u, float v, Part p) {
    m.vertices.push_back({pos, n, u, v, p.bone, p.slot});
    if (p.slot + 1 > m.slots) m.slots = p.slot + 1;
    return static_cast<std::uint32_t>(m.vertices.size() - 1);
}
}  // namespace

void addQuad(eng::Mesh& m, Vec3 a, Vec3 b, Vec3 c, Vec3 d, float uRepeat, float vRepeat, Part p) {
    // One normal serves all four corners, so they must lie in one plane.
    Vec3 n = eng::cross(b - a, d - a).normalized();
    auto i0 = vert(m, a, n, 0, 0, p);
    auto i1 = vert(m, b, n, uRepeat, 0, p);
    auto i2 = vert(m, c, n, uRepeat, vRepeat, p);
    auto i3 = vert(m, d, n, 0, vRepeat, p);
    tri(m, i0, i1, i2);
    tri(m, i0, i2, i3);
}

void addOrientedBox(eng::Mesh& m, Vec3 c, Vec3 s, const eng::Quat& q, Part p) {
    Vec3 h = s * 0.5f;
    // Turns the scaled corner about the box's centre first and only then moves it to c.
    auto P = [&](float x, float y, float z) { return c + q.rotate({x * h.x, y * h.y, z * h.z}); };
    addQuad(m, P(-1, -1, 1), P(1, -1, 1), P(1, 1, 1), P(-1, 1, 1), 1, 1, p);      // +z
    addQuad(m, P(1, -1, -1), P(-1, -1, -1), P(-1, 1, -1), P(1, 1, -1), 1, 1, p);  // -z
    addQuad(m, P(1, -1, 1), P(1, -1, -1), P(1, 1, -1), P(1, 1, 1), 1, 1, p);      // +x
    addQuad(m, P(-1, -1, -1), P(-1, -1, 1), P(-1, 1, 1), P(-1, 1, -1), 1, 1, p);  // -x
    addQuad(m, P(-1, 1, 1), P(1, 1, 1), P(1, 1, -1), P(-1, 1, -1), 1, 1, p);      // +y
    addQuad(m, P(-1, -1, -1), P(1, -1, -1), P(1, -1, 1), P(-1, -1, 1), 1, 1, p);  // -y
}

void addBox(eng::Mesh& m, Vec3 c, Vec3 s, Part p) { addOrientedBox(m, c, s, eng::Quat{}, p); }

void addSphere(eng::Mesh& m, Vec3 c, float r, int segments, int rings, Part p) {
    auto base = static_cast<std::uint32_t>(m.vertices.size());
    // Both ends are included, so the seam has two vertices in one place, with u = 0 and u = 1, and
    // the texture closes cleanly. 8 segments and 4 rings give 9 * 5 = 45 vertices.
    for (int j = 0; j <= rings; ++j) {
        float v = static_cast<float>(j) / rings;
        float phi = v * kPi - kPi / 2;
        for (int i = 0; i <= segments; ++i) {
            float u = static_cast<float>(i) / segments;
            float th = u * 2 * kPi;
            Vec3 n{std::cos(phi) * std::sin(th), std::sin(phi), std::cos(phi) * std::cos(th)};
            vert(m, c + n * r, n, u, v, p);
        }
    }
    for (int j = 0; j < rings; ++j)
        for (int i = 0; i < segments; ++i) {
            // b lies directly above a. At the poles one triangle of each pair has no area, since
            // the whole row shares one point.
            std::uint32_t a = base + j * (segments + 1) + i, b = a + segments + 1;
            tri(m, a, a + 1, b + 1);
            tri(m, a, b + 1, b);
        }
}

void addCylinder(eng::Mesh& m, Vec3 a, Vec3 b, float ra, float rb, int segments, Part p, bool caps) {
    Vec3 axis = (b - a).normalized();
    // The cross product with the up vector nearly vanishes for an axis close to vertical, so x
    // takes over there.
    Vec3 ref = std::fabs(axis.y) < 0.9f ? Vec3{0, 1, 0} : Vec3{1, 0, 0};
    Vec3 e1 = eng::cross(ref, axis).normalized();
    Vec3 e2 = eng::cross(axis, e1);
    // Tilts the side normals to match the taper: ra = 2, rb = 1 and length 1 give 1, a normal
    // leaning 45 degrees towards b.
    float slope = (ra - rb) / std::max((b - a).length(), 1e-6f);
    auto base = static_cast<std::uint32_t>(m.vertices.size());
    for (int i = 0; i <= segments; ++i) {
        float u = static_cast<float>(i) / segments;
        float th = u * 2 * kPi;
        Vec3 radial = e1 * std::cos(th) + e2 * std::sin(th);
        Vec3 n = (radial + axis * slope).normalized();
        vert(m, a + radial * ra, n, u, 0, p);
        vert(m, b + radial * rb, n, u, 1, p);
    }
    for (int i = 0; i < segments; ++i) {
        // Even vertices lie on the ring at a, odd ones at b, so k + 2 is the next one round on the
        // same ring.
        std::uint32_t k = base + i * 2;
        tri(m, k, k + 2, k + 3);
        tri(m, k, k + 3, k + 1);
    }
    if (!caps) return;
    for (int end = 0; end < 2; ++end) {
        Vec3 c = end ? b : a;
        float r = end ? rb : ra;
        Vec3 n = end ? axis : -axis;
        // Caps need vertices of their own because their normals point along the axis, not
        // outwards.
        auto centre = vert(m, c, n, 0.5f, 0.5f, p);
        auto ring = static_cast<std::uint32_t>(m.vertices.size());
        for (int i = 0; i <= segments; ++i) {
            float th = static_cast<float>(i) / segments * 2 * kPi;
            Vec3 radial = e1 * std::cos(th) + e2 * std::sin(th);
            vert(m, c + radial * r, n, 0.5f + 0.5f * std::cos(th), 0.5f + 0.5f * std::sin(th), p);
        }
        for (int i = 0; i < segments; ++i) {
            // The cap at a faces the other way, so its winding is reversed.
            if (end) tri(m, centre, ring + i, ring + i + 1);
            else tri(m, centre, ring + i + 1, ring + i);
        }
    }
}

}  // namespace content
