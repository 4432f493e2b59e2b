// Advertising boards ("ad") round the pitch: outside the assistants' lines (|x| > 36.25)
// and behind the goals (|z| > 54.5), low enough for the board sound (ball under 1.3 m).
#include <cmath>
#include <memory>

#include "content/meshes/primitives.h"
#include "content/stadium/panels.h"
#include "content/stadium/stadium_parts.h"
#include "engine/physics/colliders.h"

namespace content {
namespace {

using eng::Vec3;

constexpr float kHeight = 0.9f, kThick = 0.12f;
constexpr float kSideX = 37.0f, kEndZ = 56.0f;
constexpr float kMetresPerImage = 16.0f;  // four 4 m promos side by side

void addRun(eng::Mesh& m, Vec3 centre, Vec3 facing, float length) {
    // Facing must be a unit vector along x or z; the run stretches along the other of the two
    // axes, and fabs keeps the box size positive for either sign.
    Vec3 along = std::fabs(facing.x) > 0.5f ? Vec3{0, 0, 1} : Vec3{1, 0, 0};
    Vec3 size = along * length + Vec3{std::fabs(facing.x), 0, std::fabs(facing.z)} * kThick + Vec3{0, kHeight, 0};
    addBox(m, centre + Vec3{0, kHeight * 0.5f, 0}, size, {0, 1});
    // Above 1 the image repeats: a side run of 111.88 m shows it about 6.99 times.
    float u = length / kMetresPerImage;
    // The picture stands 1 cm proud of the box so the two faces don't fight for depth; 1.8 cm of
    // plain box shows above and below it.
    addPanel(m, centre + Vec3{0, kHeight * 0.5f, 0} + facing * (kThick * 0.5f + 0.01f), facing, {0, 1, 0}, length,
             kHeight * 0.96f, {0, 0, u, 1}, {0, 0});
}

}  // namespace

void buildBoards(eng::Scene& s, eng::Node* root) {
    auto mesh = std::make_shared<eng::Mesh>();
    // The side runs stop at the inner faces of the end runs (z = 55.94) and the end runs reach the
    // outer faces of the side runs (x = 37.06), so the corners close without overlap.
    const float sideLength = 2 * kEndZ - kThick, endLength = 2 * kSideX + kThick;
    addRun(*mesh, {kSideX, 0, 0}, {-1, 0, 0}, sideLength);
    addRun(*mesh, {-kSideX, 0, 0}, {1, 0, 0}, sideLength);
    addRun(*mesh, {0, 0, kEndZ}, {0, 0, -1}, endLength);
    addRun(*mesh, {0, 0, -kEndZ}, {0, 0, 1}, endLength);

    eng::Node* boards = s.createNode("adBoards", root);
    auto& r = addMeshRenderer(*boards, mesh);
    // Slot 0 is the picture from addPanel, slot 1 the box behind it.
    r.material(0) = material("Stadium/Boards");
    r.material(1) = plain(0.12f, 0.13f, 0.16f);
    r.unlit = true;
    r.isStatic = true;

    struct Side {
        const char* name;
        Vec3 centre, size;
    };
    // The same boxes as in the mesh, centred at half height because addRun takes its centre at
    // ground level.
    const Side sides[] = {
        {"adRight", {kSideX, kHeight * 0.5f, 0}, {kThick, kHeight, sideLength}},
        {"adLeft", {-kSideX, kHeight * 0.5f, 0}, {kThick, kHeight, sideLength}},
        {"adEnd1", {0, kHeight * 0.5f, kEndZ}, {endLength, kHeight, kThick}},
        {"adEnd0", {0, kHeight * 0.5f, -kEndZ}, {endLength, kHeight, kThick}},
    };
    for (const Side& sd : sides) {
        eng::Node* n = s.createNode(sd.name, boards);
        n->tag = "ad";
        n->localPosition = sd.centre;
        auto* c = n->add<eng::BoxCollider>();
        c->size = sd.size;
        c->restitution = 0.3f;
        c->isStatic = true;
    }
}

}  // namespace content
