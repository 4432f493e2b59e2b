#pragma once
// Flat rectangles for generated scenery, placed by what they face rather than by corners.
#include "content/meshes/primitives.h"

namespace content {

struct UvRect {
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;  // v0 at the top edge, as images store their rows
};

// A w x h rectangle centred at c, seen from the side `facing` points to, with `up` along
// its height. The image reads the right way round for that viewer.
void addPanel(eng::Mesh& m, eng::Vec3 c, eng::Vec3 facing, eng::Vec3 up, float w, float h, UvRect uv = {},
              Part p = {});
// Both faces, for things seen from either side (flags, nets).
void addTwoSidedPanel(eng::Mesh& m, eng::Vec3 c, eng::Vec3 facing, eng::Vec3 up, float w, float h, UvRect uv = {},
                      Part p = {});

}  // namespace content
