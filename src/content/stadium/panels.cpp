/*
 * Appends rectangles to a mesh as four vertices and two triangles, with corners derived from the
 * facing and up directions; a two-sided panel is two of them back to back.
 */
#include "content/stadium/panels.h"

namespace content {
using eng::Vec3;

void addPanel(eng::Mesh& m, Vec3 c, Vec3 facing, Vec3 up, float w, float h, UvRect uv, Part p) {
    Vec3 n = facing.normalized();
    Vec3 u = up.normalized();
    // Front faces wind so that cross(b - a, d - a) points at the viewer, whose right is -t.
    Vec3 t = eng::cross(u, n);
    // With up +y and facing +z, t is +x, so a lies at -x, the viewer's right, and takes u1.
    Vec3 a = c - t * (w * 0.5f) - u * (h * 0.5f);
    Vec3 b = a + t * w, cc = b + u * h, d = a + u * h;
    auto base = static_cast<std::uint32_t>(m.vertices.size());
    m.vertices.push_back({a, n, uv.u1, uv.v1, p.bone, p.slot});
    m.vertices.push_back({b, n, uv.u0, uv.v1, p.bone, p.slot});
    m.vertices.push_back({cc, n, uv.u0, uv.v0, p.bone, p.slot});
    m.vertices.push_back({d, n, uv.u1, uv.v0, p.bone, p.slot});
    m.indices.insert(m.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    if (p.slot + 1 > m.slots) m.slots = p.slot + 1;
}

void addTwoSidedPanel(eng::Mesh& m, Vec3 c, Vec3 facing, Vec3 up, float w, float h, UvRect uv, Part p) {
    addPanel(m, c, facing, up, w, h, uv, p);
    // Swapping u0 and u1 puts the same texel on both faces, so the image is mirrored from behind.
    addPanel(m, c, -facing, up, w, h, {uv.u1, uv.v0, uv.u0, uv.v1}, p);
}

}  // namespace content
