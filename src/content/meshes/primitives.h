#pragma once
// Building blocks for generated meshes. Each appends to a mesh, so one figure or one
// stand is a single mesh (one draw call per material slot).
#include "engine/render/mesh.h"

namespace content {

struct Part {
    std::uint8_t bone = 0;
    std::uint8_t slot = 0;
};

// An axis-aligned box centred at c with full extents s; UVs per face 0..1.
void addBox(eng::Mesh& m, eng::Vec3 c, eng::Vec3 s, Part p = {});
// A box turned by q about its centre.
void addOrientedBox(eng::Mesh& m, eng::Vec3 c, eng::Vec3 s, const eng::Quat& q, Part p = {});
// A UV sphere; u around, v from bottom to top.
void addSphere(eng::Mesh& m, eng::Vec3 c, float r, int segments, int rings, Part p = {});
// A tapered cylinder from a to b (radii ra, rb), capped; u around, v along.
void addCylinder(eng::Mesh& m, eng::Vec3 a, eng::Vec3 b, float ra, float rb, int segments, Part p = {},
                 bool caps = true);
// A flat quad with corners a, b, c, d (counter-clockwise seen from the front) and UV repeat.
void addQuad(eng::Mesh& m, eng::Vec3 a, eng::Vec3 b, eng::Vec3 c, eng::Vec3 d, float uRepeat = 1,
             float vRepeat = 1, Part p = {});

}  // namespace content
