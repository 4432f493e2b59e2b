#pragma once
// How far a capsule can travel in a straight line before it touches a capsule (another
// mover, the ball) or a box or sphere: the movers' collide and slide, without Bullet.
#include "engine/physics/overlap.h"

namespace eng {

struct CastHit {
    float fraction = 1;  // of the motion, at the first touch
    Vec3 normal;         // unit, from the other shape towards the moving capsule
    Vec3 point;          // on the other shape's surface
};

// False when the motion ends before any touch, or when the two already touch and the
// motion leaves or glides along the other shape. Cores that already cross have no way
// out to choose: the motion goes through.
bool cast(const Capsule& moving, Vec3 motion, const Capsule& other, CastHit& hit);
bool cast(const Capsule& moving, Vec3 motion, const Volume& other, CastHit& hit);

// Nearest points of the segments p1q1 and p2q2: p1 + (q1 - p1) * s, p2 + (q2 - p2) * t.
void nearestSegmentSegment(Vec3 p1, Vec3 q1, Vec3 p2, Vec3 q2, float& s, float& t);

}  // namespace eng
