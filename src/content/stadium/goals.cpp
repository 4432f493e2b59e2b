// Goals: posts and crossbar ("poteau"), a box net with untagged colliders that keep the
// ball in, and the trigger in the mouth that the goal component listens to.
#include <memory>
#include <string>

#include "content/meshes/primitives.h"
#include "content/stadium/panels.h"
#include "content/stadium/stadium_parts.h"
#include "engine/physics/colliders.h"

namespace content {
namespace {

using eng::Vec3;

constexpr float kPostX = 3.63f;     // post centres: the inner edges stand 3.57 off the middle
constexpr float kPostRadius = 0.06f;
constexpr float kBarY = 2.50f;      // crossbar centre: its underside at 2.44
constexpr float kDepth = 2.0f;      // net depth behind the goal line
constexpr float kNetTop = 2.44f;

constexpr std::uint8_t kWhite = 0, kFrame = 1;

// Geometry of one goal in its own frame: mouth on z = 0, net towards +z.
void addGoalFrame(eng::Mesh& m) {
    for (float sx : {-1.0f, 1.0f}) {
        addCylinder(m, {sx * kPostX, 0, 0}, {sx * kPostX, kBarY + kPostRadius, 0}, kPostRadius, kPostRadius, 12,
                    {0, kWhite});
        addCylinder(m, {sx * kPostX, 0, kDepth}, {sx * kPostX, kNetTop, kDepth}, 0.03f, 0.03f, 6, {0, kFrame});
        addCylinder(m, {sx * kPostX, kNetTop, 0.05f}, {sx * kPostX, kNetTop, kDepth}, 0.025f, 0.025f, 6, {0, kFrame});
        addCylinder(m, {sx * kPostX, 0.02f, 0}, {sx * kPostX, 0.02f, kDepth}, 0.025f, 0.025f, 6, {0, kFrame});
    }
    addCylinder(m, {-kPostX - kPostRadius, kBarY, 0}, {kPostX + kPostRadius, kBarY, 0}, kPostRadius, kPostRadius, 12,
                {0, kWhite});
    addCylinder(m, {-kPostX, kNetTop, kDepth}, {kPostX, kNetTop, kDepth}, 0.025f, 0.025f, 6, {0, kFrame});
    addCylinder(m, {-kPostX, 0.02f, kDepth}, {kPostX, 0.02f, kDepth}, 0.025f, 0.025f, 6, {0, kFrame});
}

// Threads as thin two-sided strips: they stay crisp at any distance, unlike a cut-out texture.
void addNet(eng::Mesh& m) {
    constexpr float kGap = 0.16f, kThread = 0.022f;
    const float width = 2 * kPostX;
    auto strips = [&](Vec3 origin, Vec3 along, float length, Vec3 across, float span, Vec3 facing) {
        int n = static_cast<int>(span / kGap);
        for (int i = 0; i <= n; ++i) {
            Vec3 c = origin + across * (span * i / n) + along * (length * 0.5f);
            addTwoSidedPanel(m, c, facing, along, kThread, length);
        }
    };
    Vec3 X{1, 0, 0}, Y{0, 1, 0}, Z{0, 0, 1};
    // Back.
    strips({-kPostX, 0, kDepth}, Y, kNetTop, X, width, -Z);
    strips({-kPostX, 0, kDepth}, X, width, Y, kNetTop, -Z);
    // Roof.
    strips({-kPostX, kNetTop, 0}, Z, kDepth, X, width, -Y);
    strips({-kPostX, kNetTop, 0}, X, width, Z, kDepth, -Y);
    // Sides.
    for (float sx : {-1.0f, 1.0f}) {
        strips({sx * kPostX, 0, 0}, Y, kNetTop, Z, kDepth, X * -sx);
        strips({sx * kPostX, 0, 0}, Z, kDepth, Y, kNetTop, X * -sx);
    }
}

// Appends `part` turned half round when the goal faces -z, and moved onto its goal line.
void appendPlaced(eng::Mesh& dst, const eng::Mesh& part, float side) {
    auto base = static_cast<std::uint32_t>(dst.vertices.size());
    for (eng::Vertex v : part.vertices) {
        v.position = {side * v.position.x, v.position.y, side * v.position.z + side * 52.5f};
        v.normal = {side * v.normal.x, v.normal.y, side * v.normal.z};
        dst.vertices.push_back(v);
    }
    for (auto i : part.indices) dst.indices.push_back(base + i);
    dst.slots = std::max(dst.slots, part.slots);
}

void addBox(eng::Scene& s, eng::Node* parent, const char* name, const char* tag, Vec3 centre, Vec3 size) {
    eng::Node* n = s.createNode(name, parent);
    n->tag = tag;
    n->localPosition = centre;
    auto* c = n->add<eng::BoxCollider>();
    c->size = size;
    c->restitution = 0.2f;
    c->isStatic = true;
}

}  // namespace

void buildGoals(eng::Scene& s, eng::Node* root) {
    eng::Mesh frame, net;
    addGoalFrame(frame);
    addNet(net);
    auto frames = std::make_shared<eng::Mesh>(), nets = std::make_shared<eng::Mesh>();
    for (int g = 0; g < 2; ++g) {
        float side = g == 0 ? -1.0f : 1.0f;
        appendPlaced(*frames, frame, side);
        appendPlaced(*nets, net, side);

        eng::Node* goal = s.createNode("goal" + std::to_string(g), root);
        goal->localPosition = {0, 0, side * 52.5f};
        goal->setLocalEulerAngles({0, g == 0 ? 180.0f : 0.0f, 0});
        // Only a ball wholly over the line touches it; it ends short of the net's colliders.
        auto* mouth = goal->add<eng::BoxCollider>();
        mouth->isTrigger = true;
        mouth->isStatic = true;
        mouth->center = {0, 1.15f, 1.12f};
        mouth->size = {6.6f, 2.3f, 1.16f};

        const float bar = kBarY + kPostRadius;
        addBox(s, goal, "postLeft", "poteau", {-kPostX, bar * 0.5f, 0}, {2 * kPostRadius, bar, 2 * kPostRadius});
        addBox(s, goal, "postRight", "poteau", {kPostX, bar * 0.5f, 0}, {2 * kPostRadius, bar, 2 * kPostRadius});
        addBox(s, goal, "crossbar", "poteau", {0, kBarY, 0}, {2 * (kPostX + kPostRadius), 2 * kPostRadius, 2 * kPostRadius});
        addBox(s, goal, "netBack", "Untagged", {0, kNetTop * 0.5f, kDepth + 0.05f}, {7.5f, kNetTop + 0.1f, 0.1f});
        addBox(s, goal, "netRoof", "Untagged", {0, kNetTop + 0.05f, 1.05f}, {7.5f, 0.1f, 1.9f});
        addBox(s, goal, "netLeft", "Untagged", {-kPostX - 0.05f, kNetTop * 0.5f, 1.05f}, {0.1f, kNetTop, 1.9f});
        addBox(s, goal, "netRight", "Untagged", {kPostX + 0.05f, kNetTop * 0.5f, 1.05f}, {0.1f, kNetTop, 1.9f});
    }
    eng::Node* f = s.createNode("GoalFrames", root);
    auto& fr = addMeshRenderer(*f, frames);
    fr.material(kWhite) = plain(0.97f, 0.97f, 0.97f);
    fr.material(kFrame) = plain(0.35f, 0.37f, 0.4f);
    fr.isStatic = true;
    eng::Node* n = s.createNode("GoalNets", root);
    auto& nr = addMeshRenderer(*n, nets);
    nr.material(0) = plain(0.93f, 0.93f, 0.95f);
    nr.castShadows = false;
}

}  // namespace content
