/*
 * Moves a mesh's vertices and indices into GL buffers the first time it is asked for, measuring
 * them on the way because the vertex copy is dropped afterwards. The results sit in one record per
 * mesh, keyed by address, with a weak reference so that the record does not keep the mesh alive.
 * The bounds and chunk queries only read those records, and collect frees the ones whose mesh is
 * gone. Uploading and freeing need the GL context current, in the destructor too.
 */
#include "engine/render/desktop/gpu_meshes.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstddef>

namespace eng {

void Bounds::add(Vec3 p) {
    min = {std::min(min.x, p.x), std::min(min.y, p.y), std::min(min.z, p.z)};
    max = {std::max(max.x, p.x), std::max(max.y, p.y), std::max(max.z, p.z)};
}

void Bounds::add(const Bounds& b) {
    // An empty box has min at 1e30 and max at -1e30; adding those corners would stretch this box
    // over everything.
    if (b.empty()) return;
    add(b.min);
    add(b.max);
}

GpuMeshes::~GpuMeshes() {
    for (auto& [mesh, r] : records_) release(r);
}

// A Record has no destructor that frees its GL names, so this must run before one is erased.
void GpuMeshes::release(Record& r) {
    glDeleteVertexArrays(1, &r.vao);
    glDeleteBuffers(1, &r.vbo);
    glDeleteBuffers(1, &r.ibo);
    r.vao = r.vbo = r.ibo = 0;
}

void GpuMeshes::ensure(const MeshRef& mesh) {
    if (mesh->glVao) return;
    // A freed mesh's address may come back for a new one.
    if (auto it = records_.find(mesh.get()); it != records_.end()) {
        release(it->second);
        records_.erase(it);
    }
    Record r;
    r.mesh = mesh;
    glGenVertexArrays(1, &r.vao);
    glGenBuffers(1, &r.vbo);
    glGenBuffers(1, &r.ibo);
    glBindVertexArray(r.vao);
    glBindBuffer(GL_ARRAY_BUFFER, r.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh->vertices.size() * sizeof(Vertex)),
                 mesh->vertices.data(), GL_STATIC_DRAW);
    // The vertex array is already bound, so it records this index buffer; binding the array later
    // brings the indices along.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, r.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh->indices.size() * sizeof(std::uint32_t)),
                 mesh->indices.data(), GL_STATIC_DRAW);
    auto stride = static_cast<GLsizei>(sizeof(Vertex));
    auto at = [](std::size_t off) { return reinterpret_cast<const void*>(off); };
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, at(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, at(offsetof(Vertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(Vertex, u)));
    glEnableVertexAttribArray(3);
    glVertexAttribIPointer(3, 2, GL_UNSIGNED_BYTE, stride, at(offsetof(Vertex, bone)));
    glBindVertexArray(0);

    // Indexed by bone number; a bone without vertices below the highest one used keeps an empty
    // box.
    for (const Vertex& v : mesh->vertices) {
        if (v.bone >= r.boneBounds.size()) r.boneBounds.resize(v.bone + 1u);
        r.boneBounds[v.bone].add(v.position);
    }
    // Cutting starts at 4 * 512 = 2048 triangles. With 2100, the 6300 indices give four runs of
    // 1536 and a last one of 156.
    if (mesh->triangles() >= 4 * kChunkTriangles) {
        for (std::size_t first = 0; first < mesh->indices.size(); first += 3 * kChunkTriangles) {
            MeshChunk c;
            c.firstIndex = first;
            c.indexCount = std::min(3 * kChunkTriangles, mesh->indices.size() - first);
            std::vector<Bounds> byBone(r.boneBounds.size());
            for (std::size_t i = first; i < first + c.indexCount; ++i) {
                const Vertex& v = mesh->vertices[mesh->indices[i]];
                byBone[v.bone].add(v.position);
            }
            for (std::size_t b = 0; b < byBone.size(); ++b)
                if (!byBone[b].empty()) c.boneBounds.emplace_back(static_cast<std::uint8_t>(b), byBone[b]);
            r.chunks.push_back(std::move(c));
        }
    }
    mesh->glVao = r.vao;
    mesh->glVbo = r.vbo;
    mesh->glIbo = r.ibo;
    // Nothing reads a vertex once it is on the GPU (the bounds are taken above): the copy
    // goes, several megabytes in a match. The indices stay; they count the triangles.
    std::vector<Vertex>().swap(mesh->vertices);
    records_[mesh.get()] = std::move(r);
}

const std::vector<Bounds>& GpuMeshes::boneBounds(const Mesh& mesh) const {
    // Shared empty result, so that a mesh without a record still gets a valid reference.
    static const std::vector<Bounds> none;
    auto it = records_.find(&mesh);
    return it == records_.end() ? none : it->second.boneBounds;
}

const std::vector<MeshChunk>& GpuMeshes::chunks(const Mesh& mesh) const {
    static const std::vector<MeshChunk> none;
    auto it = records_.find(&mesh);
    return it == records_.end() ? none : it->second.chunks;
}

void GpuMeshes::collect() {
    for (auto it = records_.begin(); it != records_.end();) {
        if (it->second.mesh.expired()) {
            release(it->second);
            it = records_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace eng
