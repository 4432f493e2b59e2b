#pragma once
// The scene renderer: the sun's shadow map, then every auto-rendering camera in depth
// order, each mesh renderer in one draw call per pass. Cameras may also render from a
// GUI pass, over what the GUI drew so far.
#include <glm/mat4x4.hpp>

#include <vector>

#include "engine/render/components.h"
#include "engine/render/desktop/gl_program.h"
#include "engine/render/desktop/gpu_meshes.h"
#include "engine/render/desktop/scene_target.h"
#include "engine/render/desktop/shadow_map.h"

namespace eng {

class Scene;

struct FrameStats {
    int drawCalls = 0;
    long long triangles = 0;
};

class GlRenderer : public RenderBackend {
public:
    // Texels of the shadow map a caster draws into.
    struct TexelRect {
        int x0, y0, x1, y1;
    };
    GlRenderer() = default;
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;
    ~GlRenderer() override;

    // Compiles the programs; false (logged) when the GL cannot run them.
    bool init();
    // The frame's 3-D part: shadows, then the cameras that render on their own.
    void renderFrame(Scene& s);
    void renderCameraNow(const Camera& c) override;
    // Counts since renderFrame began: the whole frame once it has been presented.
    const FrameStats& stats() const { return stats_; }

private:
    struct DrawItem {
        MeshRenderer* renderer;
        int firstBone, boneCount;
        glm::vec3 lightLo{0}, lightHi{0};  // a caster's box in the light's view
        glm::vec3 worldLo{0}, worldHi{0};
        bool shadowSeen = false;  // a moving caster whose shadow some camera of the map sees
    };
    struct Sun {
        bool present = false, shadows = false;
        glm::vec3 toLight{0, 1, 0};
        glm::vec3 color{1, 1, 1};
        glm::vec3 ambient{0.5f, 0.5f, 0.5f};
        glm::mat4 viewProj{1};
        glm::vec3 lo{0}, hi{0};  // the light's box, in its view
        float texel = 0;
    };

    void collect(Scene& s);
    void uploadNewTextures();
    void prepareSun(Scene& s);
    // The map for the cameras with these view-projections.
    void renderShadows(const std::vector<glm::mat4>& views);
    bool shadowInView(const DrawItem& d, const std::vector<glm::mat4>& views) const;
    // within: only the casters over it (clipping to it is the caller's).
    void drawCasters(bool statics, const TexelRect* within);
    TexelRect texelsOf(const DrawItem& d) const;
    void renderCamera(const Camera& c, const Scene& s);
    void drawSky(const Camera& c, const Scene& s, const glm::mat4& viewProj);
    // Binds the renderer's textures, one unit per distinct texture, and the program for
    // that many units; returns the program.
    const GlProgram& bindMaterials(MeshRenderer& r);
    void setFrameUniforms(const GlProgram& p);
    void draw(const Mesh& m);
    void drawRange(const Mesh& m, std::size_t firstIndex, std::size_t indexCount);
    // The mesh's chunks that can show through viewProj, or all of a mesh without chunks.
    void drawSeen(const DrawItem& d, const Mesh& m, const glm::mat4& viewProj);
    // Whether the item's box spans fewer than kCoarseBelowPixels on screen, seen from eye
    // with `pixels` pixels per metre at one metre.
    static bool looksSmall(const DrawItem& d, glm::vec3 eye, float pixels);
    static constexpr float kCoarseBelowPixels = 150;
    // Meshes drawn before the camera pass's one flush.
    static constexpr std::size_t kFewTriangles = 64;

    // Scene programs by texture-unit count (kUnitCounts) and cut-out or opaque.
    static constexpr int kUnitCounts[] = {1, 5, 10};
    static constexpr int kScenePrograms = 6;
    GlProgram scene_[kScenePrograms], shadow_, sky_;
    int current_ = -1;
    // The camera pass each program last had its per-pass uniforms for.
    long long passOf_[kScenePrograms] = {};
    long long pass_ = 0;
    struct PassUniforms {
        glm::mat4 viewProj{1};
        glm::vec3 cameraPos{0};
        const Scene* scene = nullptr;
    } passUniforms_;
    std::vector<Texture*> toDraw_;
    GpuMeshes meshes_;
    // The map keeps what the casters that never move drew; each frame redraws only the
    // texels moving casters covered then or now. staticKey_ says what the static part shows.
    ShadowMap shadowMap_{2048};
    SceneTarget sceneTarget_;
    int viewHeight_ = 0;  // of the buffer the cameras draw into
    std::size_t staticKey_ = 0;
    TexelRect lastMoving_{0, 0, 0, 0};
    std::vector<glm::mat4> shadowViews_;
    float floorY_ = 0;  // the lowest point of anything drawn: where shadows end
    unsigned white_ = 0, emptyVao_ = 0;
    std::vector<DrawItem> items_;
    std::vector<glm::mat4> bones_;
    Sun sun_;
    long long frame_ = 0, shadowFrame_ = -1;
    FrameStats stats_;
};

}  // namespace eng
