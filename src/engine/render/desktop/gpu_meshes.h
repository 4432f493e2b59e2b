#pragma once
// Meshes on the GPU: uploaded once on first draw, with per-bone bounds for fitting the
// shadow map, and freed once nothing holds the mesh any more. A big mesh is also cut into
// runs of triangles with bounds of their own, so a camera can skip the runs it cannot see.
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/render/mesh.h"

namespace eng {

struct Bounds {
    Vec3 min{1e30f, 1e30f, 1e30f}, max{-1e30f, -1e30f, -1e30f};
    bool empty() const { return min.x > max.x; }
    void add(Vec3 p);
    void add(const Bounds& b);
};

// A run of a big mesh's triangles: its indices and, for each bone it uses, the bounds of
// its vertices in that bone's space.
struct MeshChunk {
    std::size_t firstIndex = 0, indexCount = 0;
    std::vector<std::pair<std::uint8_t, Bounds>> boneBounds;
};

class GpuMeshes {
public:
    GpuMeshes() = default;
    GpuMeshes(const GpuMeshes&) = delete;
    GpuMeshes& operator=(const GpuMeshes&) = delete;
    ~GpuMeshes();

    // Uploads on first use; afterwards mesh.glVao is bound by the caller.
    void ensure(const MeshRef& mesh);
    // Bounds of the vertices of each bone, in that bone's space.
    const std::vector<Bounds>& boneBounds(const Mesh& mesh) const;
    // The mesh's runs, or none for a mesh small enough to draw whole.
    const std::vector<MeshChunk>& chunks(const Mesh& mesh) const;
    static constexpr std::size_t kChunkTriangles = 512;
    // Deletes the buffers of meshes nobody holds.
    void collect();

private:
    struct Record {
        std::weak_ptr<Mesh> mesh;
        unsigned vao = 0, vbo = 0, ibo = 0;
        std::vector<Bounds> boneBounds;
        std::vector<MeshChunk> chunks;
    };
    static void release(Record& r);
    std::unordered_map<const Mesh*, Record> records_;
};

}  // namespace eng
