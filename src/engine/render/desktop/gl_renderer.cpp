#include "engine/render/desktop/gl_renderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <iterator>
#include <string>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/core/log.h"
#include "engine/core/screen.h"
#include "engine/gui/gui.h"
#include "engine/render/desktop/gl_texture.h"
#include "engine/render/desktop/scene_shaders.h"
#include "engine/scene/scene.h"

namespace eng {
namespace {

constexpr int kShadowUnit = shaders::kMaxSlots;

glm::vec3 toGlm(Vec3 v) { return {v.x, v.y, v.z}; }

glm::mat4 localMatrix(const Node& n) {
    const Quat& q = n.localRotation();
    glm::mat4 m = glm::mat4_cast(glm::quat(q.w, q.x, q.y, q.z));
    m[0] *= n.localScale.x;
    m[1] *= n.localScale.y;
    m[2] *= n.localScale.z;
    m[3] = glm::vec4(toGlm(n.localPosition), 1);
    return m;
}

glm::mat4 worldMatrix(const Node* n) {
    glm::mat4 m = localMatrix(*n);
    for (const Node* p = n->parent(); p; p = p->parent()) m = localMatrix(*p) * m;
    return m;
}

// The engine's cameras look along their +z with +x to the right: a mirror of GL's view
// space, hence the negated forward row (and clockwise front faces).
glm::mat4 viewMatrix(const Node& n) {
    Quat q = n.rotation();
    glm::vec3 r = toGlm(q.rotate({1, 0, 0})), u = toGlm(q.rotate({0, 1, 0})), f = toGlm(q.rotate({0, 0, 1}));
    glm::vec3 e = toGlm(n.position());
    glm::mat4 v(1);
    v[0][0] = r.x; v[1][0] = r.y; v[2][0] = r.z; v[3][0] = -glm::dot(r, e);
    v[0][1] = u.x; v[1][1] = u.y; v[2][1] = u.z; v[3][1] = -glm::dot(u, e);
    v[0][2] = -f.x; v[1][2] = -f.y; v[2][2] = -f.z; v[3][2] = glm::dot(f, e);
    return v;
}

float aspect() {
    const Screen& s = screen();
    return s.height > 0 ? static_cast<float>(s.width) / static_cast<float>(s.height) : 1.0f;
}

bool boundUnder(const MeshRenderer& r) {
    if (r.boneNodes.empty()) return false;
    for (const Node* n = r.boneNodes.front(); n; n = n->parent())
        if (n == r.node) return true;
    return false;
}

// A copy of a template carries the template's bone pointers: bind by name under this copy.
// A bone may name the renderer's own node.
void resolveBones(MeshRenderer& r) {
    const Mesh& m = *r.mesh;
    if (m.bones.empty() || (r.boneNodes.size() == m.bones.size() && boundUnder(r))) return;
    r.boneNodes.clear();
    for (const std::string& name : m.bones) {
        Node* b = name == r.node->name ? r.node : r.node->findDeep(name);
        if (!b) {
            ELOG_WARN("mesh of {} has no bone node \"{}\": those parts follow the object", r.node->name, name);
            b = r.node;
        }
        r.boneNodes.push_back(b);
    }
}

// Grows [lo, hi] over box b carried by matrix m.
void growBox(glm::vec3& lo, glm::vec3& hi, const glm::mat4& m, const Bounds& b) {
    for (int c = 0; c < 8; ++c) {
        glm::vec3 p((c & 1) ? b.max.x : b.min.x, (c & 2) ? b.max.y : b.min.y, (c & 4) ? b.max.z : b.min.z);
        glm::vec3 q = glm::vec3(m * glm::vec4(p, 1));
        lo = glm::min(lo, q);
        hi = glm::max(hi, q);
    }
}

// Whether a world box can show through viewProj: false only when it lies wholly outside
// one of the six clip planes.
bool inView(const glm::mat4& viewProj, glm::vec3 lo, glm::vec3 hi) {
    if (lo.x > hi.x) return true;
    glm::mat4 t = glm::transpose(viewProj);
    const glm::vec4 planes[6] = {t[3] + t[0], t[3] - t[0], t[3] + t[1], t[3] - t[1], t[3] + t[2], t[3] - t[2]};
    for (const glm::vec4& p : planes) {
        // The box corner furthest along the plane's normal.
        glm::vec3 far(p.x >= 0 ? hi.x : lo.x, p.y >= 0 ? hi.y : lo.y, p.z >= 0 ? hi.z : lo.z);
        if (glm::dot(glm::vec3(p), far) + p.w < 0) return false;
    }
    return true;
}

// The shader's fog terms (x, y, z, w): factor = clamp(x d + y) * 2^-(z d + w d^2).
glm::vec4 fogTerms(const Fog& fog) {
    if (!fog.enabled) return {0, 1, 0, 0};
    constexpr float kLog2e = 1.44269504f;
    switch (fog.mode) {
    case Fog::Mode::Linear: {
        float span = std::max(fog.end - fog.start, 0.001f);
        return {-1.0f / span, fog.end / span, 0, 0};
    }
    case Fog::Mode::Exponential: return {0, 1, fog.density * kLog2e, 0};
    case Fog::Mode::ExponentialSquared: break;
    }
    return {0, 1, 0, fog.density * fog.density * kLog2e};
}

// Empty rectangles (x1 <= x0) take no part.
GlRenderer::TexelRect united(const GlRenderer::TexelRect& a, const GlRenderer::TexelRect& b) {
    if (a.x1 <= a.x0 || a.y1 <= a.y0) return b;
    if (b.x1 <= b.x0 || b.y1 <= b.y0) return a;
    return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

bool overlap(const GlRenderer::TexelRect& a, const GlRenderer::TexelRect& b) {
    return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1;
}

glm::mat4 viewProjOf(const Camera& c) {
    return glm::perspective(glm::radians(c.fieldOfView), aspect(), c.nearPlane, c.farPlane) * viewMatrix(*c.node);
}

}  // namespace

GlRenderer::~GlRenderer() {
    if (white_) glDeleteTextures(1, &white_);
    if (emptyVao_) glDeleteVertexArrays(1, &emptyVao_);
}

bool GlRenderer::init() {
    static_assert(kUnitCounts[std::size(kUnitCounts) - 1] == shaders::kMaxSlots);
    static_assert(kScenePrograms == 2 * std::size(kUnitCounts));
    for (int v = 0; v < kScenePrograms; ++v) {
        int units = kUnitCounts[v / 2];
        bool cutout = v % 2 == 1;
        std::string fragment = shaders::sceneFragment(units, cutout);
        std::string name = "scene (" + std::to_string(units) + (cutout ? " units, cut-out)" : " units)");
        if (!scene_[v].build(name, shaders::kSceneVertex, fragment.c_str())) return false;
        glUseProgram(scene_[v].id());
        GLint unitOf[shaders::kMaxSlots];
        for (int i = 0; i < units; ++i) unitOf[i] = i;
        glUniform1iv(scene_[v].uniform("uTex"), units, unitOf);
        glUniform1i(scene_[v].uniform("uShadowMap"), kShadowUnit);
    }
    glUseProgram(0);
    if (!shadow_.build("shadow", shaders::kShadowVertex, shaders::kShadowFragment) ||
        !sky_.build("sky", shaders::kSkyVertex, shaders::kSkyFragment))
        return false;

    // Made like the opaque textures it stands in for, in format, filters, wrap and a level
    // below its first: the software renderer compiles a variant of a program for each mix
    // of these that its units sample.
    const std::uint16_t px[4] = {0xffff, 0xffff, 0xffff, 0xffff};
    glGenTextures(1, &white_);
    glBindTexture(GL_TEXTURE_2D, white_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB565, 2, 2, 0, GL_RGB, GL_UNSIGNED_SHORT_5_6_5, px);
    glTexImage2D(GL_TEXTURE_2D, 1, GL_RGB565, 1, 1, 0, GL_RGB, GL_UNSIGNED_SHORT_5_6_5, px);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glBindTexture(GL_TEXTURE_2D, 0);
    glGenVertexArrays(1, &emptyVao_);
    shadowMap_.prepare();
    return true;
}

void GlRenderer::collect(Scene& s) {
    items_.clear();
    bones_.clear();
    floorY_ = 1e30f;
    s.forEach<MeshRenderer>([this](MeshRenderer& r) {
        if (!r.visible || !r.mesh || r.mesh->indices.empty() || !r.node->activeInHierarchy()) return;
        meshes_.ensure(r.mesh);
        if (r.mesh->coarse) meshes_.ensure(r.mesh->coarse);
        if (r.mesh->caster) meshes_.ensure(r.mesh->caster);
        resolveBones(r);
        int first = static_cast<int>(bones_.size());
        if (r.boneNodes.empty()) {
            bones_.push_back(worldMatrix(r.node));
        } else {
            std::size_t n = std::min<std::size_t>(r.boneNodes.size(), shaders::kMaxBones);
            for (std::size_t i = 0; i < n; ++i) bones_.push_back(worldMatrix(r.boneNodes[i]));
        }
        DrawItem d{&r, first, static_cast<int>(bones_.size()) - first};
        d.worldLo = glm::vec3(1e30f);
        d.worldHi = glm::vec3(-1e30f);
        const auto& bounds = meshes_.boneBounds(*r.mesh);
        for (int b = 0; b < d.boneCount && b < static_cast<int>(bounds.size()); ++b)
            if (!bounds[b].empty()) growBox(d.worldLo, d.worldHi, bones_[d.firstBone + b], bounds[b]);
        if (d.worldLo.x <= d.worldHi.x) floorY_ = std::min(floorY_, d.worldLo.y);
        items_.push_back(d);
    });
}

void GlRenderer::uploadNewTextures() {
    toDraw_.clear();
    for (const DrawItem& d : items_)
        for (const Material& m : d.renderer->materials)
            if (Texture* t = m.mainTexture.get();
                t && t->glId == 0 && std::find(toDraw_.begin(), toDraw_.end(), t) == toDraw_.end())
                toDraw_.push_back(t);
    if (toDraw_.empty()) return;
    // The first frame of a scene draws its kits side by side, not one per upload, and hands
    // them over before any pass.
    std::vector<Texture*> beside;
    std::copy_if(toDraw_.begin(), toDraw_.end(), std::back_inserter(beside),
                 [](const Texture* t) { return t->drawsBesideOthers(); });
    if (beside.size() > 1) drawTogether(beside);
    for (Texture* t : toDraw_) uploadTexture(*t);
}

void GlRenderer::prepareSun(Scene& s) {
    sun_ = {};
    s.forEach<Light>([this](Light& l) {
        if (sun_.present || !l.node->activeInHierarchy()) return;
        sun_.present = true;
        sun_.shadows = l.shadows == Light::Shadows::Soft;
        sun_.toLight = -toGlm(l.node->forward().normalized());
        sun_.color = glm::vec3(l.color[0], l.color[1], l.color[2]) * l.intensity;
        sun_.ambient = {l.ambient[0], l.ambient[1], l.ambient[2]};
    });
    if (!sun_.present) {
        // No light: flat, fully lit, so content without one still shows.
        sun_.color = glm::vec3(0);
        sun_.ambient = glm::vec3(1);
        return;
    }
    if (!sun_.shadows) return;

    // Fit an orthographic box around every caster, seen along the light.
    glm::vec3 dir = -sun_.toLight;
    glm::vec3 up = std::fabs(dir.y) > 0.99f ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0);
    glm::mat4 view = glm::lookAt(glm::vec3(0), dir, up);
    glm::vec3 lo(1e30f), hi(-1e30f);
    for (DrawItem& d : items_) {
        if (!d.renderer->castShadows) continue;
        glm::vec3 dlo(1e30f), dhi(-1e30f);
        const auto& bounds = meshes_.boneBounds(*d.renderer->mesh);
        for (int b = 0; b < d.boneCount && b < static_cast<int>(bounds.size()); ++b)
            if (!bounds[b].empty()) growBox(dlo, dhi, view * bones_[d.firstBone + b], bounds[b]);
        d.lightLo = dlo;
        d.lightHi = dhi;
        lo = glm::min(lo, dlo);
        hi = glm::max(hi, dhi);
    }
    if (lo.x > hi.x) {
        sun_.shadows = false;
        return;
    }
    // Whole-metre steps keep the map from swimming as players move about.
    lo = glm::floor(lo) - 1.0f;
    hi = glm::ceil(hi) + 1.0f;
    glm::mat4 proj = glm::ortho(lo.x, hi.x, lo.y, hi.y, -hi.z, -lo.z);
    sun_.viewProj = proj * view;
    sun_.lo = lo;
    sun_.hi = hi;
    sun_.texel = std::max(hi.x - lo.x, hi.y - lo.y) / static_cast<float>(shadowMap_.size());
}

void GlRenderer::draw(const Mesh& m) { drawRange(m, 0, m.indices.size()); }

void GlRenderer::drawRange(const Mesh& m, std::size_t first, std::size_t count) {
    glBindVertexArray(m.glVao);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count), GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(first * sizeof(std::uint32_t)));
    ++stats_.drawCalls;
    stats_.triangles += static_cast<long long>(count / 3);
}

void GlRenderer::drawSeen(const DrawItem& d, const Mesh& m, const glm::mat4& viewProj) {
    const std::vector<MeshChunk>& chunks = meshes_.chunks(m);
    if (chunks.empty()) {
        draw(m);
        return;
    }
    // Runs of neighbouring chunks in view go out as one call.
    std::size_t runFirst = 0, runCount = 0;
    for (const MeshChunk& c : chunks) {
        glm::vec3 lo(1e30f), hi(-1e30f);
        for (const auto& [bone, bounds] : c.boneBounds)
            if (bone < d.boneCount) growBox(lo, hi, bones_[d.firstBone + bone], bounds);
        if (inView(viewProj, lo, hi)) {
            if (runCount == 0) runFirst = c.firstIndex;
            runCount = c.firstIndex + c.indexCount - runFirst;
        } else if (runCount > 0) {
            drawRange(m, runFirst, runCount);
            runCount = 0;
        }
    }
    if (runCount > 0) drawRange(m, runFirst, runCount);
}

GlRenderer::TexelRect GlRenderer::texelsOf(const DrawItem& d) const {
    // Two texels over for rounding; the comparison filter only reads, it writes nothing.
    const float n = static_cast<float>(shadowMap_.size());
    auto at = [&](float v, float lo, float hi) { return (v - lo) / (hi - lo) * n; };
    auto clampTexel = [&](float v) { return static_cast<int>(std::clamp(v, 0.0f, n)); };
    return {clampTexel(std::floor(at(d.lightLo.x, sun_.lo.x, sun_.hi.x)) - 2),
            clampTexel(std::floor(at(d.lightLo.y, sun_.lo.y, sun_.hi.y)) - 2),
            clampTexel(std::ceil(at(d.lightHi.x, sun_.lo.x, sun_.hi.x)) + 2),
            clampTexel(std::ceil(at(d.lightHi.y, sun_.lo.y, sun_.hi.y)) + 2)};
}

bool GlRenderer::looksSmall(const DrawItem& d, glm::vec3 eye, float pixels) {
    if (d.worldLo.x > d.worldHi.x) return false;
    float across = glm::length(d.worldHi - d.worldLo);
    float away = glm::length((d.worldLo + d.worldHi) * 0.5f - eye);
    return across * pixels < kCoarseBelowPixels * away;
}

bool GlRenderer::shadowInView(const DrawItem& d, const std::vector<glm::mat4>& views) const {
    glm::vec3 dir = -sun_.toLight;
    // A low sun throws shadows too far to bound.
    if (d.worldLo.x > d.worldHi.x || dir.y > -0.1f) return true;
    // The box swept along the light down to the lowest thing drawn holds every spot it shades.
    glm::vec3 shift = dir * (std::max(d.worldHi.y - floorY_, 0.0f) / -dir.y);
    glm::vec3 lo = glm::min(d.worldLo, d.worldLo + shift), hi = glm::max(d.worldHi, d.worldHi + shift);
    return std::any_of(views.begin(), views.end(), [&](const glm::mat4& v) { return inView(v, lo, hi); });
}

void GlRenderer::drawCasters(bool statics, const TexelRect* within) {
    GLint bonesAt = shadow_.uniform("uBones");
    for (const DrawItem& d : items_) {
        if (!d.renderer->castShadows || d.renderer->isStatic != statics || (!statics && !d.shadowSeen)) continue;
        if (within && !overlap(texelsOf(d), *within)) continue;
        glUniformMatrix4fv(bonesAt, d.boneCount, GL_FALSE, glm::value_ptr(bones_[d.firstBone]));
        // A blurred shadow shows no facets.
        draw(d.renderer->mesh->forShadows());
    }
}

void GlRenderer::renderShadows(const std::vector<glm::mat4>& views) {
    // Moving casters whose shadows no camera sees are left out; the static map keeps all.
    for (DrawItem& d : items_) d.shadowSeen = d.renderer->castShadows && shadowInView(d, views);
    shadowViews_ = views;
    // What the static map shows: the light's box and where each static caster stands.
    std::size_t key = 0;
    auto mix = [&key](std::size_t v) { key ^= v + 0x9e3779b97f4a7c15ull + (key << 6) + (key >> 2); };
    auto mixFloats = [&mix](const float* f, int n) {
        for (int i = 0; i < n; ++i) mix(std::hash<float>{}(f[i]));
    };
    mixFloats(glm::value_ptr(sun_.viewProj), 16);
    bool anyStatic = false;
    for (const DrawItem& d : items_) {
        if (!d.renderer->castShadows || !d.renderer->isStatic) continue;
        anyStatic = true;
        mix(std::hash<const void*>{}(d.renderer->mesh.get()));
        mixFloats(glm::value_ptr(bones_[d.firstBone]), 16);
    }

    glUseProgram(shadow_.id());
    glUniformMatrix4fv(shadow_.uniform("uViewProj"), 1, GL_FALSE, glm::value_ptr(sun_.viewProj));
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_SCISSOR_TEST);
    // Only faces turned to the sun: closed shapes cast the same, at half the fill. The
    // light's view is not mirrored like a camera's, so its front faces wind the GL way.
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CCW);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 3.0f);

    shadowMap_.prepare();
    glBindFramebuffer(GL_FRAMEBUFFER, shadowMap_.framebuffer());
    glViewport(0, 0, shadowMap_.size(), shadowMap_.size());
    TexelRect moving{0, 0, 0, 0};
    for (const DrawItem& d : items_)
        if (d.shadowSeen && !d.renderer->isStatic) moving = united(moving, texelsOf(d));
    if (!anyStatic || key != staticKey_) {
        staticKey_ = anyStatic ? key : 0;
        glClear(GL_DEPTH_BUFFER_BIT);
        if (anyStatic) drawCasters(true, nullptr);
    } else if (TexelRect r = united(moving, lastMoving_); r.x1 > r.x0 && r.y1 > r.y0) {
        // Only where moving casters were or are: cleared, and the static casters over it
        // drawn again, clipped to it. A second map kept to copy from would hold 8 MB.
        glEnable(GL_SCISSOR_TEST);
        glScissor(r.x0, r.y0, r.x1 - r.x0, r.y1 - r.y0);
        glClear(GL_DEPTH_BUFFER_BIT);
        drawCasters(true, &r);
    }
    lastMoving_ = moving;
    drawCasters(false, nullptr);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, screen().width, screen().height);
    shadowFrame_ = frame_;
}

const GlProgram& GlRenderer::bindMaterials(MeshRenderer& r) {
    float colors[shaders::kMaxSlots * 4];
    float offsets[shaders::kMaxSlots * 2];
    GLint unitOf[shaders::kMaxSlots] = {};
    unsigned unitTexture[shaders::kMaxSlots];
    int units = 0;
    bool cutout = false;
    int slots = std::clamp(r.mesh->slots, 1, shaders::kMaxSlots);
    for (int i = 0; i < shaders::kMaxSlots; ++i) {
        const Material* mat = i < static_cast<int>(r.materials.size()) ? &r.materials[i] : nullptr;
        for (int k = 0; k < 4; ++k) colors[i * 4 + k] = mat ? mat->color[k] : 1.0f;
        offsets[i * 2] = mat ? mat->offset[0] : 0.0f;
        offsets[i * 2 + 1] = mat ? mat->offset[1] : 0.0f;
        if (i >= slots) continue;
        unsigned tex = mat && mat->mainTexture ? uploadTexture(*mat->mainTexture) : 0;
        if (tex == 0) tex = white_;
        // A texel under full alpha, or a see-through colour, may fall under the cut-out's half.
        if (mat && (mat->color[3] < 1.0f || (mat->mainTexture && mat->mainTexture->seeThrough))) cutout = true;
        int u = static_cast<int>(std::find(unitTexture, unitTexture + units, tex) - unitTexture);
        if (u == units) unitTexture[units++] = tex;
        unitOf[i] = u;
    }
    int v = 0;
    while (kUnitCounts[v] < units) ++v;
    v = v * 2 + (cutout ? 1 : 0);
    const GlProgram& p = scene_[v];
    if (current_ != v) {
        glUseProgram(p.id());
        current_ = v;
    }
    if (passOf_[v] != pass_) {
        setFrameUniforms(p);
        passOf_[v] = pass_;
    }
    // Units the draw leaves unused get the stand-in too: the software renderer compiles a
    // variant of a program for every mix of textures bound to the units it declares, the
    // stale ones left from earlier draws included.
    for (int u = 0; u < kUnitCounts[v / 2]; ++u) {
        glActiveTexture(GL_TEXTURE0 + u);
        glBindTexture(GL_TEXTURE_2D, u < units ? unitTexture[u] : white_);
    }
    glUniform4fv(p.uniform("uSlotColor"), shaders::kMaxSlots, colors);
    glUniform2fv(p.uniform("uSlotOffset"), shaders::kMaxSlots, offsets);
    glUniform1iv(p.uniform("uSlotUnit"), shaders::kMaxSlots, unitOf);
    return p;
}

void GlRenderer::setFrameUniforms(const GlProgram& p) {
    const PassUniforms& f = passUniforms_;
    glUniformMatrix4fv(p.uniform("uViewProj"), 1, GL_FALSE, glm::value_ptr(f.viewProj));
    glUniformMatrix4fv(p.uniform("uLightViewProj"), 1, GL_FALSE, glm::value_ptr(sun_.viewProj));
    glUniform1f(p.uniform("uShadowOn"), sun_.shadows ? 1.0f : 0.0f);
    glUniform1f(p.uniform("uNormalOffset"), sun_.texel * 1.5f);
    glUniform3fv(p.uniform("uToLight"), 1, glm::value_ptr(sun_.toLight));
    glUniform3fv(p.uniform("uLightColor"), 1, glm::value_ptr(sun_.color));
    glUniform3fv(p.uniform("uAmbient"), 1, glm::value_ptr(sun_.ambient));
    glUniform3fv(p.uniform("uCameraPos"), 1, glm::value_ptr(f.cameraPos));
    glUniform4fv(p.uniform("uFog"), 1, glm::value_ptr(fogTerms(f.scene->fog)));
    glUniform3fv(p.uniform("uFogColor"), 1, glm::value_ptr(toGlm(f.scene->fog.color)));
}

void GlRenderer::drawSky(const Camera& c, const Scene& s, const glm::mat4& viewProj) {
    glm::vec3 zenith(c.clearColor[0], c.clearColor[1], c.clearColor[2]);
    glm::vec3 horizon = s.fog.enabled ? toGlm(s.fog.color) : glm::mix(zenith, glm::vec3(1), 0.35f);
    glUseProgram(sky_.id());
    glUniformMatrix4fv(sky_.uniform("uInvViewProj"), 1, GL_FALSE, glm::value_ptr(glm::inverse(viewProj)));
    glUniform3fv(sky_.uniform("uZenith"), 1, glm::value_ptr(zenith));
    glUniform3fv(sky_.uniform("uHorizon"), 1, glm::value_ptr(horizon));
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(emptyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++stats_.drawCalls;
    ++stats_.triangles;
    glDepthMask(GL_TRUE);
}

void GlRenderer::renderCamera(const Camera& c, const Scene& s) {
    glm::mat4 viewProj = viewProjOf(c);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);
    ++pass_;
    passUniforms_ = {viewProj, toGlm(c.node->position()), &s};
    current_ = -1;
    glActiveTexture(GL_TEXTURE0 + kShadowUnit);
    glBindTexture(GL_TEXTURE_2D, shadowMap_.texture());

    const glm::vec3 eye = toGlm(c.node->position());
    // Pixels per metre at one metre away.
    const float pixels = static_cast<float>(viewHeight_) / (2 * std::tan(glm::radians(c.fieldOfView) * 0.5f));
    auto drawItem = [&](const DrawItem& d) {
        const GlProgram& p = bindMaterials(*d.renderer);
        glUniform1f(p.uniform("uUnlit"), d.renderer->unlit ? 1.0f : 0.0f);
        glUniformMatrix4fv(p.uniform("uBones"), d.boneCount, GL_FALSE, glm::value_ptr(bones_[d.firstBone]));
        const MeshRef& m = d.renderer->mesh;
        drawSeen(d, m->coarse && looksSmall(d, eye, pixels) ? *m->coarse : *m, viewProj);
    };
    // The software renderer starts shading a batch only once it is flushed. The meshes of
    // few triangles (the ground, the boards) go first and out on their own, so its threads
    // shade the pitch while this one transforms the figures and the stands. Opaque draws
    // with a depth test come out the same in any order.
    auto few = [](const DrawItem& d) { return d.renderer->mesh->triangles() <= kFewTriangles; };
    bool toFlush = false;
    for (const DrawItem& d : items_) {
        if (!few(d) || !inView(viewProj, d.worldLo, d.worldHi)) continue;
        drawItem(d);
        toFlush = true;
    }
    for (const DrawItem& d : items_) {
        if (few(d) || !inView(viewProj, d.worldLo, d.worldHi)) continue;
        if (toFlush) glFlush();
        toFlush = false;
        drawItem(d);
    }
    if (c.clearsColor) drawSky(c, s, viewProj);
    glBindVertexArray(0);
    glUseProgram(0);
    glActiveTexture(GL_TEXTURE0);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
}

void GlRenderer::renderFrame(Scene& s) {
    ++frame_;
    stats_ = {};
    if (frame_ % 120 == 0) meshes_.collect();
    collect(s);
    uploadNewTextures();
    prepareSun(s);

    std::vector<Camera*> cams;
    s.forEach<Camera>([&cams](Camera& c) {
        if (c.autoRender && c.node->activeInHierarchy()) cams.push_back(&c);
    });
    std::stable_sort(cams.begin(), cams.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    if (sun_.shadows) {
        std::vector<glm::mat4> views;
        for (const Camera* c : cams) views.push_back(viewProjOf(*c));
        renderShadows(views);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    const Screen& sc = screen();
    glViewport(0, 0, sc.width, sc.height);
    if (cams.empty()) {
        glClearColor(0.05f, 0.08f, 0.1f, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        return;
    }
    const float k = std::clamp(sc.sceneScale, 0.1f, 1.0f);
    const int w = std::max(1, static_cast<int>(std::lround(sc.width * k)));
    const int h = std::max(1, static_cast<int>(std::lround(sc.height * k)));
    const bool scaled = h < sc.height && sceneTarget_.bind(w, h);
    viewHeight_ = scaled ? h : sc.height;
    for (Camera* c : cams) renderCamera(*c, s);
    if (scaled) sceneTarget_.present(sc.width, sc.height);
}

void GlRenderer::renderCameraNow(const Camera& c) {
    Scene* s = c.node ? c.node->scene() : nullptr;
    if (!s) return;
    gui::flushNow();
    collect(*s);
    // A map drawn earlier this frame for this view still fits: keep its projection.
    glm::mat4 view = viewProjOf(c);
    if (shadowFrame_ != frame_ || std::find(shadowViews_.begin(), shadowViews_.end(), view) == shadowViews_.end()) {
        prepareSun(*s);
        if (sun_.shadows) renderShadows({view});
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, screen().width, screen().height);
    viewHeight_ = screen().height;
    renderCamera(c, *s);
}

}  // namespace eng
