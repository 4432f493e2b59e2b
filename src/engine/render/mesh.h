#pragma once
// CPU-side meshes. A vertex belongs to one bone (rigid skinning) and one material slot;
// positions are in that bone's local space (bone 0 is the renderer's own node).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/vec.h"

namespace eng {

struct Vertex {
    Vec3 position;
    Vec3 normal;
    float u = 0, v = 0;
    std::uint8_t bone = 0;
    std::uint8_t slot = 0;
};

struct Mesh {
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;  // triangles
    std::vector<std::string> bones;      // names of the bone nodes, searched under the renderer's node; empty = rigid
    int slots = 1;                       // material slots used by the vertices
    // The same shape in fewer triangles, on the same bones and slots: drawn where the mesh
    // shows small and into the shadow map. Empty: the mesh itself.
    std::shared_ptr<Mesh> coarse;
    // Fewer still, for the shadow map alone, where a texel is several centimetres across
    // and the lookup blurs it: a person redrawn there every frame. Empty: the coarse mesh.
    std::shared_ptr<Mesh> caster;
    unsigned glVao = 0, glVbo = 0, glIbo = 0;  // filled by the renderer
    std::size_t triangles() const { return indices.size() / 3; }
    const Mesh& forShadows() const { return caster ? *caster : coarse ? *coarse : *this; }
};
using MeshRef = std::shared_ptr<Mesh>;

}  // namespace eng
