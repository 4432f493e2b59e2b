#include "content/stadium/stadium.h"

#include <memory>

#include "content/meshes/primitives.h"
#include "content/stadium/stadium_images.h"
#include "content/stadium/stadium_parts.h"
#include "engine/physics/colliders.h"
#include "engine/render/components.h"

namespace content {

eng::MeshRenderer& addMeshRenderer(eng::Node& n, eng::MeshRef mesh) {
    auto* r = n.add<eng::MeshRenderer>();
    r->mesh = std::move(mesh);
    return *r;
}

eng::Material material(std::string_view texturePath, float r, float g, float b) {
    eng::Material m;
    m.mainTexture = eng::loadTexture(texturePath);
    m.color[0] = r;
    m.color[1] = g;
    m.color[2] = b;
    return m;
}

eng::Material plain(float r, float g, float b) {
    eng::Material m;
    m.color[0] = r;
    m.color[1] = g;
    m.color[2] = b;
    return m;
}

void buildStadium(eng::Scene& s) {
    registerStadiumImages();
    eng::Node* root = s.createNode("Stadium");
    buildPitch(s, root);
    buildGoals(s, root);
    buildBoards(s, root);
    buildStands(s, root);
    buildFloodlights(s, root);

    // Late-afternoon sun from behind the main camera's left: shadows fall away from it.
    eng::Node* sun = s.createNode("Sun");
    sun->setLocalEulerAngles({48, 62, 0});
    auto* light = sun->add<eng::Light>();
    light->color[0] = 1.0f;
    light->color[1] = 0.95f;
    light->color[2] = 0.86f;
    light->intensity = 0.95f;
    light->ambient[0] = 0.46f;
    light->ambient[1] = 0.5f;
    light->ambient[2] = 0.58f;

    // A light haze that the sky's horizon shares, so the far stands fade into it.
    s.fog.enabled = true;
    s.fog.mode = eng::Fog::Mode::Linear;
    s.fog.color = {0.74f, 0.82f, 0.9f};
    s.fog.start = 70;
    s.fog.end = 420;
}

void buildPitch(eng::Scene& s, eng::Node* root) {
    eng::Node* pitch = s.createNode("Pitch", root);
    pitch->tag = "fieldCollider";
    auto* ground = pitch->add<eng::BoxCollider>();
    ground->center = {0, -0.5f, 0};
    ground->size = {220, 1, 240};
    ground->restitution = 0.5f;
    ground->isStatic = true;

    // Four quarters of one mirrored image; half a texel in from every edge so filtering
    // never wraps the halfway line into the far margin.
    auto mesh = std::make_shared<eng::Mesh>();
    const float X = kPitchImageX, Z = kPitchImageZ;
    const float inU = 0.5f / kPitchImageColumns, inV = 0.5f / kPitchImageRows;
    for (int sx : {-1, 1})
        for (int sz : {-1, 1}) {
            auto base = static_cast<std::uint32_t>(mesh->vertices.size());
            eng::Vec3 up{0, 1, 0};
            mesh->vertices.push_back({{0, 0, 0}, up, inU, inV});
            mesh->vertices.push_back({{sx * X, 0, 0}, up, 1 - inU, inV});
            mesh->vertices.push_back({{sx * X, 0, sz * Z}, up, 1 - inU, 1 - inV});
            mesh->vertices.push_back({{0, 0, sz * Z}, up, inU, 1 - inV});
            // Front faces need cross(b - a, d - a) upwards.
            if (sx * sz < 0) mesh->indices.insert(mesh->indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
            else mesh->indices.insert(mesh->indices.end(), {base, base + 3, base + 2, base, base + 2, base + 1});
        }
    // A darker apron under the stands, so no gap shows between pitch and seating. It is a
    // frame that reaches a metre under the pitch's edge: a whole slab under the pitch would
    // cost a depth test for every pixel the pitch already covers.
    auto apron = std::make_shared<eng::Mesh>();
    constexpr float kW = 190, kD = 210, kUnder = 1;
    const float ix = X - kUnder, iz = Z - kUnder;
    content::addBox(*apron, {0, -0.06f, -(kD * 0.5f + iz) * 0.5f}, {kW, 0.1f, kD * 0.5f - iz});
    content::addBox(*apron, {0, -0.06f, (kD * 0.5f + iz) * 0.5f}, {kW, 0.1f, kD * 0.5f - iz});
    content::addBox(*apron, {-(kW * 0.5f + ix) * 0.5f, -0.06f, 0}, {kW * 0.5f - ix, 0.1f, 2 * iz});
    content::addBox(*apron, {(kW * 0.5f + ix) * 0.5f, -0.06f, 0}, {kW * 0.5f - ix, 0.1f, 2 * iz});
    // The top keeps the whole slab's mapping: 40 repeats across each way.
    for (auto& v : apron->vertices) {
        if (v.normal.y > 0.5f) v.u = (v.position.x / kW + 0.5f) * 40, v.v = (0.5f - v.position.z / kD) * 40;
        else v.u *= 40, v.v *= 40;
    }
    auto& r = addMeshRenderer(*pitch, mesh);
    r.material(0) = material("Stadium/Pitch");
    r.castShadows = false;

    eng::Node* surround = s.createNode("Apron", root);
    auto& a = addMeshRenderer(*surround, apron);
    a.material(0) = material("Stadium/Concrete", 0.55f, 0.6f, 0.5f);
    a.castShadows = false;
}

}  // namespace content
