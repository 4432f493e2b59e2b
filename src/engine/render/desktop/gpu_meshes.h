#pragma once
// Meshes on the GPU: uploaded once on first draw, with per-bone bounds for fitting the
// shadow map, and freed once nothing holds the mesh any more.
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
    // Deletes the buffers of meshes nobody holds.
    void collect();

private:
    struct Record {
        std::weak_ptr<Mesh> mesh;
        unsigned vao = 0, vbo = 0, ibo = 0;
        std::vector<Bounds> boneBounds;
    };
    static void release(Record& r);
    std::unordered_map<const Mesh*, Record> records_;
};

}  // namespace eng
