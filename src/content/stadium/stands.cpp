// Stands on all four sides: terraces, seats and roof in one mesh, and a crowd of cut-out
// spectators in another, whose groups are its bones (CrowdMotion moves them). The stand on the
// camera's side (-x) starts low, so it never rises into the match camera's view.
#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "content/meshes/primitives.h"
#include "content/stadium/hash.h"
#include "content/stadium/crowd_motion.h"
#include "content/stadium/panels.h"
#include "content/stadium/stadium_images.h"
#include "content/stadium/stadium_parts.h"

namespace content {
namespace {

using eng::Vec3;

// Indices into the frame renderer's materials: the builder writes them into the geometry and
// buildStands fills the same indices, so a new slot needs a material there as well.
enum Slot : std::uint8_t { kConcrete, kSeats, kRoof, kFascia };

struct Tier {
    int rows;
    float rowDepth, rise;
    float gapBefore = 0;  // height of the balcony face below the tier
};

struct StandSpec {
    const char* name;
    Vec3 origin;   // middle of the front edge, on the ground
    float yaw;     // degrees; the stand's back is its local +z
    float length;
    float frontWall;
    std::vector<Tier> tiers;
    bool roof;
    std::uint32_t seed;
};

// Stand-local frame: x along the front edge, z away from the pitch.
class StandBuilder {
public:
    StandBuilder(const StandSpec& s, eng::Mesh& frame, eng::Mesh& crowd) : spec_(s), m_(frame), crowd_(crowd) {}

    // Climbs from the front edge with y as the current tread height and z as the distance back, so
    // each piece starts where the last one ended. For StandNorth y goes from 1.3 to 10.3 and z
    // from 0 to 14.4 over 18 rows.
    void build() {
        const float half = spec_.length * 0.5f;
        float y = spec_.frontWall, z = 0;
        face({0, y * 0.5f, 0}, {0, 0, -1}, spec_.length, y, kConcrete, 1);
        // Counts on through the tiers and feeds the crowd hash; starting again at 0 would seat the
        // upper tier's spectators like the lower's.
        int row = 0;
        for (const Tier& t : spec_.tiers) {
            if (t.gapBefore > 0) {
                face({0, y + t.gapBefore * 0.5f, z}, {0, 0, -1}, spec_.length, t.gapBefore, kFascia, 1);
                ends(z, z + 0.01f, y + t.gapBefore);
                y += t.gapBefore;
            }
            for (int i = 0; i < t.rows; ++i, ++row) {
                // Riser, tread, the two end walls, then this row's spectators.
                face({0, y + t.rise * 0.5f, z}, {0, 0, -1}, spec_.length, t.rise, kConcrete, 1);
                y += t.rise;
                addPanel(m_, {0, y, z + t.rowDepth * 0.5f}, {0, 1, 0}, {0, 0, 1}, spec_.length, t.rowDepth,
                         {0, 0, spec_.length, 1}, {0, kSeats});
                // Must follow the rise: the strips run from the ground up to the finished tread,
                // and side by side they close the stepped ends.
                ends(z, z + t.rowDepth, y);
                crowdRow(row, y, z + t.rowDepth * 0.4f);
                z += t.rowDepth;
            }
        }
        // Back wall up to the roof line.
        float top = y + (spec_.roof ? 5.0f : 1.5f);
        face({0, top * 0.5f, z}, {0, 0, -1}, spec_.length, top, kConcrete, 1);
        face({0, top * 0.5f, z + 0.3f}, {0, 0, 1}, spec_.length, top, kConcrete, 1);
        addBox(m_, {0, top + 0.15f, z + 0.15f}, {spec_.length, 0.3f, 0.3f}, {0, kRoof});
        if (spec_.roof) {
            // A cantilever over most of the terrace, tipped up towards the pitch.
            float reach = z * 0.8f;
            eng::Quat tilt = eng::Quat::axisAngle({1, 0, 0}, 6 * eng::kDeg2Rad);
            addOrientedBox(m_, {0, top + 0.6f, z - reach * 0.5f}, {spec_.length + 1, 0.4f, reach + 0.6f}, tilt,
                           {0, kRoof});
            // Struts every 16 m from 4 m inside the end: an 80 m stand gets five, at -36, -20, -4,
            // 12 and 28.
            for (float x = -half + 4; x < half; x += 16)
                addCylinder(m_, {x, top - 3.0f, z}, {x, top + 0.8f, z - reach * 0.45f}, 0.12f, 0.12f, 5,
                            {0, kRoof});
        }
    }

private:
    // c is the panel's centre. At texPerMetre 1 an image spans 4 m, so an 80 m wall runs from 0 to
    // 20 in u.
    void face(Vec3 c, Vec3 facing, float w, float h, Slot slot, float texPerMetre) {
        addPanel(m_, c, facing, {0, 1, 0}, w, h, {0, 0, w * texPerMetre * 0.25f, h * texPerMetre * 0.25f},
                 {0, slot});
    }
    void ends(float z0, float z1, float height) {
        for (float sx : {-1.0f, 1.0f})
            addPanel(m_, {sx * spec_.length * 0.5f, height * 0.5f, (z0 + z1) * 0.5f}, {sx, 0, 0}, {0, 1, 0}, z1 - z0,
                     height, {0, 0, (z1 - z0) * 0.25f, height * 0.25f}, {0, kConcrete});
    }
    // Whole seats only: 80 m at 0.55 m gives 145, filled from the -x end, and the last 0.25 m
    // stays empty.
    void crowdRow(int row, float y, float z) {
        constexpr float kSpacing = 0.55f, kWidth = 0.52f, kHeight = 1.04f;
        int seats = static_cast<int>(spec_.length / kSpacing);
        for (int i = 0; i < seats; ++i) {
            // The seed, row and seat go in, and each choice below takes its own shift of the
            // result.
            std::uint32_t h = hash32(spec_.seed ^ static_cast<std::uint32_t>(row * 7919 + i * 104729));
            if (h % 100 < 10) continue;  // empty seats
            // The cast to int comes before the subtraction because an unsigned value below 50
            // would wrap round. The shift is then -50 to 49 steps, about 7.5 cm either way.
            float x = -spec_.length * 0.5f + (i + 0.5f) * kSpacing + (static_cast<int>((h >> 8) % 100) - 50) * 0.0015f;
            int col = static_cast<int>((h >> 12) % kCrowdColumns);
            // One value in ten picks the atlas's last row; the others share the rows before it, 0
            // to 2 of 4. With a single row the modulo would divide by zero.
            int cell = (h >> 20) % 10 == 0 ? kCrowdRows - 1 : static_cast<int>((h >> 16) % (kCrowdRows - 1));
            UvRect uv{float(col) / kCrowdColumns, float(cell) / kCrowdRows, float(col + 1) / kCrowdColumns,
                      float(cell + 1) / kCrowdRows};
            // Bone 0 is the crowd's own node, so groups start at 1, matching the order in which
            // buildStands lists the bones.
            auto group = static_cast<std::uint8_t>(1 + (h >> 24) % CrowdMotion::kGroups);
            addPanel(crowd_, {x, y - 0.08f + kHeight * 0.5f, z}, {0, 0, -1}, {0, 1, 0}, kWidth, kHeight, uv,
                     {group, 0});
        }
    }

    const StandSpec& spec_;
    eng::Mesh& m_;
    eng::Mesh& crowd_;
};

// Bakes the stand's place into the vertices, so its node needs no transform. A yaw of 90 turns
// local +z into +x, the back of StandFar. Running it twice on a mesh would turn and shift it
// twice.
void placeInWorld(eng::Mesh& m, Vec3 origin, float yawDeg) {
    float c = std::cos(yawDeg * eng::kDeg2Rad), s = std::sin(yawDeg * eng::kDeg2Rad);
    auto turn = [c, s](Vec3 v) { return Vec3{v.x * c + v.z * s, v.y, -v.x * s + v.z * c}; };
    for (eng::Vertex& v : m.vertices) {
        v.position = turn(v.position) + origin;
        v.normal = turn(v.normal);
    }
}

}  // namespace

void buildStands(eng::Scene& s, eng::Node* root) {
    const std::vector<StandSpec> stands = {
        {"StandFar", {40.5f, 0, 0}, 90, 118, 1.3f, {{14, 0.8f, 0.42f}, {14, 0.8f, 0.56f, 2.4f}}, true, 11},
        {"StandNear", {-40.5f, 0, 0}, -90, 118, 0.8f, {{12, 0.8f, 0.45f}}, false, 23},
        {"StandNorth", {0, 0, 59.5f}, 0, 80, 1.3f, {{18, 0.8f, 0.5f}}, true, 37},
        {"StandSouth", {0, 0, -59.5f}, 180, 80, 1.3f, {{18, 0.8f, 0.5f}}, true, 41},
    };
    // The meshes never change: every load of the stadium shares the first one's.
    static std::vector<std::pair<eng::MeshRef, eng::MeshRef>> built;
    for (std::size_t i = 0; i < stands.size(); ++i) {
        const StandSpec& spec = stands[i];
        const std::string crowdName = std::string(spec.name) + "Crowd";
        // True only on the first call, when built grows in step with i; later calls find the entry
        // at the same index, so the order of stands must not vary between calls.
        if (built.size() == i) {
            // The crowd is its own mesh: thousands of small quads the shadow pass need not draw.
            auto f = std::make_shared<eng::Mesh>(), c = std::make_shared<eng::Mesh>();
            StandBuilder(spec, *f, *c).build();
            for (eng::Mesh* m : {f.get(), c.get()}) placeInWorld(*m, spec.origin, spec.yaw);
            // The order is what the vertices' bone numbers refer to: the crowd node first, then
            // group 0 as bone 1. The nodes created further down carry the same names.
            c->bones.push_back(crowdName);
            for (int g = 0; g < CrowdMotion::kGroups; ++g) c->bones.push_back(CrowdMotion::groupName(g));
            built.emplace_back(f, c);
        }
        const eng::MeshRef& frame = built[i].first;
        const eng::MeshRef& crowd = built[i].second;

        eng::Node* n = s.createNode(spec.name, root);
        auto& r = addMeshRenderer(*n, frame);
        r.material(kConcrete) = material("Stadium/Concrete", 0.85f, 0.84f, 0.82f);
        r.material(kSeats) = material("Stadium/Seats");
        r.material(kRoof) = plain(0.86f, 0.88f, 0.9f);
        r.material(kFascia) = plain(0.1f, 0.22f, 0.55f);
        r.isStatic = true;
        eng::Node* people = s.createNode(crowdName, n);
        for (int g = 0; g < CrowdMotion::kGroups; ++g) s.createNode(CrowdMotion::groupName(g), people);
        auto& c = addMeshRenderer(*people, crowd);
        c.material(0) = material("Stadium/Crowd");
        c.castShadows = false;
        people->add<CrowdMotion>();
    }
}

// Four masts at the corners share one mesh with two materials, 0 for masts and housings, 1 for
// lamps.
void buildFloodlights(eng::Scene& s, eng::Node* root) {
    auto mesh = std::make_shared<eng::Mesh>();
    for (float sx : {-1.0f, 1.0f})
        for (float sz : {-1.0f, 1.0f}) {
            Vec3 base{sx * 52, 0, sz * 68};
            Vec3 head = base + Vec3{0, 44, 0};
            addCylinder(*mesh, base, head, 0.9f, 0.45f, 6, {0, 0});
            // The lamp bank faces the centre spot.
            Vec3 toCentre = Vec3{-base.x, -20, -base.z}.normalized();
            Vec3 flat = Vec3{toCentre.x, 0, toCentre.z}.normalized();
            eng::Quat q = eng::Quat::lookRotation(toCentre);
            addOrientedBox(*mesh, head + flat * 0.4f, {8, 4.4f, 0.5f}, q, {0, 0});
            for (int i = 0; i < 4; ++i)
                for (int j = 0; j < 3; ++j) {
                    // Lamp centres at x -3, -1, 1, 3 and y -1.4, 0, 1.4 in the bank's frame; z 0.3
                    // makes them stand out from the housing, whose face is at 0.25.
                    Vec3 local{-3.0f + 2.0f * i, -1.4f + 1.4f * j, 0.3f};
                    addOrientedBox(*mesh, head + flat * 0.4f + q.rotate(local), {1.6f, 1.1f, 0.2f}, q, {0, 1});
                }
        }
    eng::Node* n = s.createNode("Floodlights", root);
    auto& r = addMeshRenderer(*n, mesh);
    r.material(0) = plain(0.55f, 0.57f, 0.6f);
    r.material(1) = plain(2.2f, 2.15f, 1.9f);
    r.isStatic = true;
}

}  // namespace content
