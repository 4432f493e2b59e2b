#pragma once
// Exact overlap tests for trigger volumes. Everything a trigger can see (the ball, the
// movers) is a capsule: a segment swept by a radius, a sphere when both ends coincide.
// The same shapes and distances serve the movers' casts.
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
float sqrDistancePointSegment(Vec3 p, Vec3 a, Vec3 b);
// Where the segment ab comes nearest the axis-aligned box [-half, half]: a + (b - a) * t.
struct SegmentBoxNearest {
    float t, sqrDistance;
};
SegmentBoxNearest nearestSegmentBox(Vec3 a, Vec3 b, Vec3 half);
inline float sqrDistanceSegmentBox(Vec3 a, Vec3 b, Vec3 half) { return nearestSegmentBox(a, b, half).sqrDistance; }
bool overlaps(const Volume& v, const Capsule& c);

}  // namespace eng
