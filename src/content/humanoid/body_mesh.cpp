/*
 * Builds the meshes of a human figure from simple solids and elliptic rings, and keeps them for
 * reuse. On the first request for a shape, bodyMesh has makeBody run three times: at full, coarse
 * and shadow detail. The add functions append to one mesh, with positions in the space of the bone
 * each vertex rides, so coordinates start again near zero for each limb. Some helpers change the
 * vertices from a remembered index to the end, so that index must be taken just before the parts
 * it should cover.
 */
#include "content/humanoid/body_mesh.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

#include "content/humanoid/skeleton.h"
#include "content/meshes/primitives.h"

namespace content {
using eng::Vec3;

// Orders the keys of bodyMesh's cache. A field that changes the mesh must appear on both sides
// here, or two different shapes would count as equal and share one mesh.
bool BodyShape::operator<(const BodyShape& o) const {
    return std::tie(hair, build, longSleeves, gloves) < std::tie(o.hair, o.build, o.longSleeves, o.gloves);
}

namespace {
constexpr float kPi = 3.14159265358979f;

Part part(Bone b, Slot s) { return {static_cast<std::uint8_t>(b), static_cast<std::uint8_t>(s)}; }

// Sides around the body's rounds: the full figure, a coarse one for small on-screen sizes,
// which also drops the face's little boxes, and the fewest for the shadow map, where a
// limb is a texel or two across.
struct Detail {
    int loft = 12, limb = 8, headAround = 10, headUp = 6, jointAround = 6, jointUp = 4;
    bool face = true;
};
constexpr Detail kFull{};
// The values are matched to Detail's fields by position: 8 loft sides, 6 limb sides, a head of 8
// by 5, joints of 4 by 3, no face. Reordering the fields would silently mix them up.
constexpr Detail kCoarse{8, 6, 8, 5, 4, 3, false};
constexpr Detail kCaster{5, 3, 5, 3, 3, 2, false};

// Maps the UVs of the vertices added since `from` into a rectangle of the texture.
void remapUV(eng::Mesh& m, std::size_t from, float u0, float u1, float v0, float v1) {
    for (std::size_t i = from; i < m.vertices.size(); ++i) {
        auto& v = m.vertices[i];
        // Expects incoming UVs from 0 to 1. The rectangle may be given backwards: with v0 = 0.6
        // and v1 = 0, an incoming 0.25 becomes 0.45, which flips the texture along v.
        v.u = u0 + v.u * (u1 - u0);
        v.v = v0 + v.v * (v1 - v0);
    }
}

// Stretches the vertices added since `from` about c (an ellipsoid from a sphere).
void stretch(eng::Mesh& m, std::size_t from, Vec3 c, Vec3 s) {
    for (std::size_t i = from; i < m.vertices.size(); ++i) {
        auto& v = m.vertices[i];
        Vec3 d = v.position - c;
        v.position = c + Vec3{d.x * s.x, d.y * s.y, d.z * s.z};
        // Normals are divided by the scale where positions are multiplied, so they stay at right
        // angles to the stretched surface. No component of s may be zero.
        v.normal = Vec3{v.normal.x / s.x, v.normal.y / s.y, v.normal.z / s.z}.normalized();
    }
}

// A horizontal elliptic ring; theta 0 is the back centre, pi/2 the right side.
struct Ring {
    Bone bone;
    float y, rx, rz, v;
    float z = 0;
    Vec3 at(float th) const { return {rx * std::sin(th), y, z - rz * std::cos(th)}; }
};

// Bands between consecutive rings, bottom to top; each quad has its own vertices so the
// slot may change from quad to quad. slotOf(band, u) picks it. Normals are shared along
// each ring, so the surface shades smoothly from band to band.
template <class SlotOf>
void loft(eng::Mesh& m, const std::vector<Ring>& rings, int segs, SlotOf slotOf) {
    auto last = static_cast<int>(rings.size()) - 1;
    auto normalAt = [&](int j, float th) {
        // The slope along the body comes from the rings on either side; at the two ends the index
        // is clamped, so the ring itself stands in for the missing neighbour.
        Vec3 along = rings[std::min(j + 1, last)].at(th) - rings[std::max(j - 1, 0)].at(th);
        Vec3 around{rings[j].rx * std::cos(th), 0, rings[j].rz * std::sin(th)};
        // The order matters: at the back centre, up crossed with right gives -z, which is
        // outwards. Swapped, the normals would point into the body.
        return eng::cross(along, around).normalized();
    };
    for (int j = 0; j < last; ++j) {
        for (int i = 0; i < segs; ++i) {
            float u0 = static_cast<float>(i) / segs, u1 = static_cast<float>(i + 1) / segs;
            // Tested at the middle of the quad, so a limit that falls on an edge cannot go either
            // way through rounding.
            Slot slot = slotOf(j, 0.5f * (u0 + u1));
            auto vert = [&](int r, float u) {
                float th = u * 2 * kPi;
                m.vertices.push_back({rings[r].at(th), normalAt(r, th), u, rings[r].v,
                                      static_cast<std::uint8_t>(rings[r].bone), static_cast<std::uint8_t>(slot)});
                return static_cast<std::uint32_t>(m.vertices.size() - 1);
            };
            // Each corner takes the bone of its own ring, so a band between two bones, such as
            // hips to spine, bends with the joint and does not tear open.
            auto a0 = vert(j, u0), a1 = vert(j, u1);
            auto b0 = vert(j + 1, u0), b1 = vert(j + 1, u1);
            m.indices.insert(m.indices.end(), {a1, a0, b0, a1, b0, b1});
            if (slot + 1 > m.slots) m.slots = slot + 1;
        }
    }
}

// Closes a ring from below with a fan.
void capBelow(eng::Mesh& m, const Ring& r, int segs, Slot slot) {
    auto centre = static_cast<std::uint32_t>(m.vertices.size());
    m.vertices.push_back({{0, r.y, r.z}, {0, -1, 0}, 0.5f, r.v, static_cast<std::uint8_t>(r.bone), static_cast<std::uint8_t>(slot)});
    // Runs to segs inclusive: the last point repeats the first position with u = 1 instead of 0,
    // so the final triangle does not squeeze the whole texture backwards.
    for (int i = 0; i <= segs; ++i) {
        float u = static_cast<float>(i) / segs;
        m.vertices.push_back({r.at(u * 2 * kPi), {0, -1, 0}, u, r.v, static_cast<std::uint8_t>(r.bone), static_cast<std::uint8_t>(slot)});
    }
    for (int i = 0; i < segs; ++i) m.indices.insert(m.indices.end(), {centre, centre + 1 + i, centre + 2 + i});
}

void addTorso(eng::Mesh& m, float b, const Detail& q) {
    // The last two rings leave out b, so the neck opening has the same size for each build.
    std::vector<Ring> rings{
        {kHips, 0.0f, 0.176f * b, 0.12f * b, 0.0f},  // the hem rides the pelvis, over the shorts
        {kSpine, 0.08f, 0.158f * b, 0.105f * b, 0.3f},
        {kChest, 0.04f, 0.185f * b, 0.118f * b, 0.6f, 0.005f},
        {kChest, 0.17f, 0.205f * b, 0.112f * b, 0.85f},
        {kChest, 0.235f, 0.085f, 0.075f, 0.96f, 0.005f},
        {kChest, 0.262f, 0.068f, 0.064f, 1.0f, 0.01f},
    };
    loft(m, rings, q.loft, [](int band, float u) {
        // Six rings make bands 0 to 4, and band 4 is the collar. With 12 sides the quad middles at
        // 1/24, 3/24 and 5/24 lie below 0.25 and three more above 0.75, so half of bands 2 and 3
        // goes to the upper back.
        bool back = u < 0.25f || u > 0.75f;
        if (band == 4) return kCollar;
        if (band >= 2 && back) return kUpperBack;
        return kShirt;
    });
}

void addShorts(eng::Mesh& m, float b, const Detail& q) {
    std::vector<Ring> rings{
        {kHips, -0.09f, 0.158f * b, 0.102f * b, 0.6f},
        {kHips, -0.02f, 0.17f * b, 0.112f * b, 0.78f},
        {kHips, 0.09f, 0.152f * b, 0.103f * b, 1.0f},
    };
    loft(m, rings, q.loft, [](int, float) { return kShorts; });
    // The loft is open at the bottom; without this cap one could look up into the pelvis between
    // the legs.
    capBelow(m, rings.front(), q.loft, kShorts);
    for (Bone leg : {kUpperLegL, kUpperLegR}) {
        auto from = m.vertices.size();
        addCylinder(m, {0, 0.02f, 0}, {0, -0.21f, 0}, 0.094f * b, 0.087f * b, q.limb, part(leg, kShorts), false);
        // Each leg gets half of the texture's width. v starts at 0.6, where the pelvis part ends,
        // and falls to 0 at the hem, so the pattern carries on.
        remapUV(m, from, leg == kUpperLegR ? 0.0f : 0.5f, leg == kUpperLegR ? 0.5f : 1.0f, 0.6f, 0.0f);
    }
}

void addLeg(eng::Mesh& m, float b, bool right, const Detail& q) {
    Bone up = right ? kUpperLegR : kUpperLegL, low = right ? kLowerLegR : kLowerLegL, foot = right ? kFootR : kFootL;
    // Starts at -0.12, inside the shorts leg that reaches -0.21, and is thinner than it, so no gap
    // shows at the hem.
    addCylinder(m, {0, -0.12f, 0}, {0, -0.45f, 0}, 0.079f * b, 0.056f * b, q.limb, part(up, kSkin), false);
    // The ball covers the knee when it bends. Its 0.056 matches both the thigh's lower radius and
    // the sock's upper one; change them together.
    addSphere(m, {0, 0.005f, 0.004f}, 0.056f * b, q.jointAround, q.jointUp, part(low, kSkin));
    // Socks reach the knee; v runs up the leg like the shirt's.
    struct Seg { float y0, y1, r0, r1, v0, v1; };
    // Neighbouring segments share height, radius and v, for example -0.14, 0.064 and 0.72, so the
    // sock has no step or texture break.
    for (Seg s : {Seg{-0.03f, -0.14f, 0.056f, 0.064f, 1.0f, 0.72f}, Seg{-0.14f, -0.36f, 0.064f, 0.041f, 0.72f, 0.15f},
                  Seg{-0.36f, -0.42f, 0.041f, 0.043f, 0.15f, 0.0f}}) {
        auto from = m.vertices.size();
        addCylinder(m, {0, s.y0, 0}, {0, s.y1, 0}, s.r0 * b, s.r1 * b, q.limb, part(low, kSocks), false);
        remapUV(m, from, 0, 1, s.v0, s.v1);
    }
    addBox(m, {0, -0.055f, 0.06f}, {0.098f * b, 0.07f, 0.25f}, part(foot, kShoes));
    addBox(m, {0, -0.01f, -0.015f}, {0.088f * b, 0.05f, 0.11f}, part(foot, kShoes));
}

void addArm(eng::Mesh& m, float b, bool right, const BodyShape& shape, const Detail& q) {
    Bone up = right ? kUpperArmR : kUpperArmL, low = right ? kLowerArmR : kLowerArmL, hand = right ? kHandR : kHandL;
    // Sleeves take the shirt's side strip near the shoulders.
    float u0 = right ? 0.18f : 0.68f, u1 = right ? 0.32f : 0.82f;
    // Taken before the shoulder ball, so one remap covers ball and sleeve together.
    auto from = m.vertices.size();
    addSphere(m, {0, -0.02f, 0}, 0.06f * b, q.jointAround, q.jointUp, part(up, kSleeves));
    float sleeveEnd = shape.longSleeves ? -0.29f : -0.16f;
    addCylinder(m, {0, -0.01f, 0}, {0, sleeveEnd, 0}, 0.06f * b, 0.054f * b, q.limb, part(up, kSleeves), false);
    remapUV(m, from, u0, u1, 0.98f, 0.7f);
    if (!shape.longSleeves)
        addCylinder(m, {0, -0.14f, 0}, {0, -0.29f, 0}, 0.047f * b, 0.041f * b, q.limb, part(up, kSkin), false);
    // Taken again, so that the forearm alone is remapped, and only when sleeved: its v from 0.7 to
    // 0.45 continues where the upper sleeve stopped.
    from = m.vertices.size();
    Slot fore = shape.longSleeves ? kSleeves : kSkin;
    addCylinder(m, {0, 0.02f, 0}, {0, -0.24f, 0}, (shape.longSleeves ? 0.048f : 0.042f) * b, 0.032f * b, q.limb,
                part(low, fore), false);
    if (shape.longSleeves) remapUV(m, from, u0, u1, 0.7f, 0.45f);
    if (shape.gloves) addBox(m, {0, -0.07f, 0.005f}, {0.05f, 0.13f, 0.1f}, part(hand, kShoes));
    else addBox(m, {0, -0.055f, 0.005f}, {0.034f, 0.1f, 0.074f}, part(hand, kSkin));
}

void addHair(eng::Mesh& m, HairStyle style, Vec3 c, Vec3 skull, const Detail& q) {
    if (style == HairStyle::Bald) return;
    struct Cut { float grow, lift, front, back; };
    Cut cut{0.014f, 0.0f, 0.42f, -0.32f};
    switch (style) {
        case HairStyle::Buzz:
        case HairStyle::Mohawk: cut = {0.006f, 0.0f, 0.5f, -0.25f}; break;
        case HairStyle::Afro: cut = {0.05f, 0.03f, 0.3f, -0.2f}; break;
        case HairStyle::Long: cut = {0.02f, 0.005f, 0.4f, -0.6f}; break;
        case HairStyle::Curly: cut = {0.026f, 0.02f, 0.4f, -0.3f}; break;
        default: break;
    }
    auto from = m.vertices.size();
    Vec3 hc = c + Vec3{0, cut.lift, -0.004f};
    // Radius 1 on purpose: position minus centre is then a unit direction, which the loop needs
    // for the hairline and for its own scaling.
    addSphere(m, hc, 1, q.headAround, q.headUp, part(kHead, kHair));
    for (std::size_t i = from; i < m.vertices.size(); ++i) {
        auto& v = m.vertices[i];
        Vec3 d = v.position - hc;  // unit direction
        // The hairline's height slopes from back to front. With the default cut it is -0.32 at d.z
        // = -1, 0.05 at the side and 0.42 at d.z = 1, so the forehead stays free while the hair
        // reaches down behind.
        float line = cut.back + (cut.front - cut.back) * 0.5f * (d.z + 1);
        Vec3 r = skull + Vec3{cut.grow, cut.grow + cut.lift, cut.grow};
        // Below the hairline the shell folds inside the skull, out of sight.
        float k = d.y < line ? 0.8f : 1.0f;
        v.position = hc + Vec3{d.x * r.x, d.y * r.y, d.z * r.z} * k;
        // The same inverse scaling as in stretch. The factor k can be left out because shrinking
        // evenly does not turn a normal.
        v.normal = Vec3{d.x / r.x, d.y / r.y, d.z / r.z}.normalized();
    }
    if (style == HairStyle::Long) addBox(m, c + Vec3{0, -0.045f, -0.08f}, {0.16f, 0.12f, 0.05f}, part(kHead, kHair));
    if (style == HairStyle::Mohawk)
        addBox(m, c + Vec3{0, skull.y - 0.005f, -0.01f}, {0.035f, 0.05f, 0.19f}, part(kHead, kHair));
}

void addHead(eng::Mesh& m, float b, HairStyle hair, const Detail& q) {
    addCylinder(m, {0, -0.02f, 0}, {0, 0.12f, 0}, 0.05f * b, 0.046f * b, q.limb, part(kNeck, kSkin), false);
    Vec3 c{0, 0.1f, 0.012f};
    Vec3 skull{0.09f, 0.113f, 0.102f};
    auto from = m.vertices.size();
    addSphere(m, c, 1, q.headAround, q.headUp, part(kHead, kSkin));
    // The sphere has radius 1, so the scale is simply the skull's three radii. They do not depend
    // on b, so only the neck follows the build.
    stretch(m, from, c, skull);
    if (q.face) {
        addBox(m, c + Vec3{0, -0.015f, 0.098f}, {0.024f, 0.04f, 0.03f}, part(kHead, kSkin));
        for (float side : {-1.0f, 1.0f}) {
            addBox(m, c + Vec3{side * 0.088f, -0.005f, -0.005f}, {0.022f, 0.045f, 0.03f}, part(kHead, kSkin));
            addBox(m, c + Vec3{side * 0.034f, 0.028f, 0.092f}, {0.034f, 0.009f, 0.012f}, part(kHead, kHair));
        }
    }
    addHair(m, hair, c, skull, q);
}

eng::MeshRef makeBody(const BodyShape& s, const Detail& q) {
    auto m = std::make_shared<eng::Mesh>();
    m->bones = boneNames();
    addTorso(*m, s.build, q);
    addShorts(*m, s.build, q);
    addLeg(*m, s.build, false, q);
    addLeg(*m, s.build, true, q);
    addArm(*m, s.build, false, s, q);
    addArm(*m, s.build, true, s, q);
    addHead(*m, s.build, s.hair, q);
    // Set by hand because not every body uses each slot: a bald one without a face has no hair
    // vertices. All detail levels thus offer the same slots to the materials.
    m->slots = kSlotCount;
    return m;
}
}  // namespace

eng::MeshRef bodyMesh(const BodyShape& shape) {
    static std::map<BodyShape, eng::MeshRef> cache;
    // A reference into the map, null when the shape is new, so the assignment below fills the
    // cache itself. The build is compared exactly: 1.0 and 1.01 get separate sets of three meshes.
    auto& slot = cache[shape];
    if (!slot) {
        slot = makeBody(shape, kFull);
        slot->coarse = makeBody(shape, kCoarse);
        slot->caster = makeBody(shape, kCaster);
    }
    return slot;
}

eng::MeshRef handBallMesh() {
    static eng::MeshRef ball = [] {
        auto m = std::make_shared<eng::Mesh>();
        addSphere(*m, {0, 0, 0}, 0.115f, 12, 8, {});
        return m;
    }();
    return ball;
}

}  // namespace content
