#pragma once
// Exact overlap tests for trigger volumes. Everything a trigger can see (the ball, the
// movers) is a capsule: a segment swept by a radius, a sphere when both ends coincide.
#include "engine/core/vec.h"

namespace eng {

struct Capsule {
    Vec3 a, b;
    float radius = 0;
};

struct TriggerVolume {
    bool box = false;
    Vec3 center;
    Quat rotation;      // boxes only
    Vec3 halfExtents;   // boxes only
    float radius = 0;   // spheres only
};

// Squared distance from a point to the segment ab.
float sqrDistancePointSegment(Vec3 p, Vec3 a, Vec3 b);
// Squared distance from the segment ab to the axis-aligned box [-half, half].
float sqrDistanceSegmentBox(Vec3 a, Vec3 b, Vec3 half);
bool overlaps(const TriggerVolume& v, const Capsule& c);

}  // namespace eng
