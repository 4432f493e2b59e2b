#pragma once
// Exact overlap tests for trigger volumes. Everything a trigger can see (the ball, the
// movers) is a capsule: a segment swept by a radius, a sphere when both ends coincide.
// The same shapes and distances serve the movers' casts.
#include <algorithm>

#include "engine/core/vec.h"

namespace eng {

struct Capsule {
    Vec3 a, b;
    float radius = 0;
};

// A trigger's volume or a fixed collider's shape, in the world.
struct Volume {
    bool box = false;
    Vec3 center;
    Quat rotation;      // boxes only
    Vec3 halfExtents;   // boxes only
    float radius = 0;   // spheres only
};

// Squared distance from a point to the segment ab.
inline float sqrDistancePointSegment(Vec3 p, Vec3 a, Vec3 b) {
    // Movers stand upright.
    if (a.x == b.x && a.z == b.z) {
        float dx = p.x - a.x, dz = p.z - a.z;
        float dy = p.y - std::clamp(p.y, std::min(a.y, b.y), std::max(a.y, b.y));
        return dx * dx + dy * dy + dz * dz;
    }
    Vec3 ab = b - a;
    float len2 = ab.sqrLength();
    float t = len2 > 0 ? std::clamp(dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
    return (a + ab * t - p).sqrLength();
}
// A sphere meets the capsule: the exact test that overlaps() ends with.
inline bool sphereMeets(Vec3 centre, float radius, const Capsule& c) {
    float r = radius + c.radius;
    return sqrDistancePointSegment(centre, c.a, c.b) <= r * r;
}
// Where the segment ab comes nearest the axis-aligned box [-half, half]: a + (b - a) * t.
struct SegmentBoxNearest {
    float t, sqrDistance;
};
SegmentBoxNearest nearestSegmentBox(Vec3 a, Vec3 b, Vec3 half);
inline float sqrDistanceSegmentBox(Vec3 a, Vec3 b, Vec3 half) { return nearestSegmentBox(a, b, half).sqrDistance; }
bool overlaps(const Volume& v, const Capsule& c);

}  // namespace eng
