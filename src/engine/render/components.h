#pragma once
// What the renderer draws: mesh renderers with per-instance materials, cameras, the
// directional light. Plain data; the desktop renderer reads it, the headless build keeps it.
#include <vector>

#include "engine/render/mesh.h"
#include "engine/render/texture.h"
#include "engine/scene/component.h"

namespace eng {

struct Material {
    TextureRef mainTexture;
    float color[4] = {1, 1, 1, 1};
    float offset[2] = {0, 0};  // main-texture offset, in texture lengths
};

class MeshRenderer : public ComponentOf<MeshRenderer> {
public:
    MeshRef mesh;
    std::vector<Material> materials;  // one per slot; dressing one copy never changes another
    bool visible = true;              // show or hide; the node keeps moving while hidden
    bool castShadows = true;
    // Never moves (stands, goals, boards): its shadow is drawn once and kept.
    bool isStatic = false;
    bool unlit = false;               // sky, boards and markers ignore the light
    // Bone nodes resolved by name when the renderer first draws this copy.
    std::vector<Node*> boneNodes;
    Material& material(int slot) {
        if (slot >= static_cast<int>(materials.size())) materials.resize(slot + 1);
        return materials[slot];
    }
};

class Camera : public ComponentOf<Camera> {
public:
    float fieldOfView = 45;  // vertical, degrees
    float nearPlane = 0.3f, farPlane = 500;
    float clearColor[3] = {0.45f, 0.62f, 0.85f};
    bool clearsColor = true;
    // Draws on its own each frame; cameras rendered from a GUI pass set this false.
    bool autoRender = true;
    int depth = 0;  // lower draws first
    // Screen pixels with the origin at the bottom left; z is the distance in front.
    Vec3 worldToScreenPoint(Vec3 world) const;
    // Renders now, over what the GUI drew so far (clears depth only).
    void render();
};

class Light : public ComponentOf<Light> {
public:
    enum class Shadows { None, Soft };
    Shadows shadows = Shadows::Soft;
    float color[3] = {1, 0.97f, 0.9f};
    float intensity = 1;
    float ambient[3] = {0.42f, 0.45f, 0.5f};
};

// The renderer the desktop build installs; null in the headless build.
class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    virtual void renderCameraNow(const Camera& c) = 0;
};
RenderBackend*& renderBackend();

}  // namespace eng
