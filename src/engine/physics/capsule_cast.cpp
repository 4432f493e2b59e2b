#include "engine/physics/capsule_cast.h"

#include <algorithm>

namespace eng {

namespace {

// Closer than this counts as touching.
constexpr float kTouch = 1e-4f;
// Rounding leaves a slid motion a hair into the surface it slides along.
constexpr float kGlide = 1e-5f;
constexpr int kMaxIterations = 24;
constexpr float kParallel = 1e-6f;

struct Nearest {
    Vec3 gap;      // from the other core's nearest point to the capsule's
    Vec3 onOther;  // the other core's nearest point
};

// Newton's method on the distance between the shapes. Under a translation that distance
// is convex in the travel, so every step lands at or before the first touch, and a
// distance that stops falling never falls again.
template <class NearestFn>
bool advance(const Capsule& c, Vec3 motion, float reach, float otherRadius, NearestFn nearest, CastHit& hit) {
    float t = 0;
    float length = motion.length();
    for (int i = 0; i < kMaxIterations; ++i) {
        Vec3 offset = motion * t;
        Nearest n = nearest(c.a + offset, c.b + offset);
        float dist = n.gap.length();
        if (dist < 1e-7f) return false;
        Vec3 normal = n.gap / dist;
        float closing = -dot(normal, motion);
        float free = dist - reach;
        bool touching = free <= kTouch;
        if (touching && t == 0 && closing <= kGlide * length) return false;
        if (touching || i + 1 == kMaxIterations) {
            hit = {t, normal, n.onOther + normal * otherRadius};
            return true;
        }
        if (closing <= 0) return false;
        t += free / closing;
        if (t > 1) return false;
    }
    return false;
}

}  // namespace

void nearestSegmentSegment(Vec3 p1, Vec3 q1, Vec3 p2, Vec3 q2, float& s, float& t) {
    Vec3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
    float a = dot(d1, d1), e = dot(d2, d2), f = dot(d2, r);
    if (a <= kParallel && e <= kParallel) {
        s = t = 0;
        return;
    }
    if (a <= kParallel) {
        s = 0;
        t = std::clamp(f / e, 0.0f, 1.0f);
        return;
    }
    float c = dot(d1, r);
    if (e <= kParallel) {
        t = 0;
        s = std::clamp(-c / a, 0.0f, 1.0f);
        return;
    }
    float b = dot(d1, d2);
    float denom = a * e - b * b;
    // Parallel segments: any nearest pair will do, take the one at p1's end.
    s = denom > kParallel * a * e ? std::clamp((b * f - c * e) / denom, 0.0f, 1.0f) : 0.0f;
    t = (b * s + f) / e;
    if (t < 0) {
        t = 0;
        s = std::clamp(-c / a, 0.0f, 1.0f);
    } else if (t > 1) {
        t = 1;
        s = std::clamp((b - c) / a, 0.0f, 1.0f);
    }
}

bool cast(const Capsule& moving, Vec3 motion, const Capsule& other, CastHit& hit) {
    return advance(moving, motion, moving.radius + other.radius, other.radius,
                   [&](Vec3 a, Vec3 b) {
                       float s, t;
                       nearestSegmentSegment(a, b, other.a, other.b, s, t);
                       Vec3 q = other.a + (other.b - other.a) * t;
                       return Nearest{a + (b - a) * s - q, q};
                   },
                   hit);
}

bool cast(const Capsule& moving, Vec3 motion, const Volume& other, CastHit& hit) {
    if (!other.box) return cast(moving, motion, Capsule{other.center, other.center, other.radius}, hit);
    // In the box's frame, where it is [-half, half].
    Quat inv = other.rotation.conjugate();
    Capsule local{inv.rotate(moving.a - other.center), inv.rotate(moving.b - other.center), moving.radius};
    Vec3 half = other.halfExtents;
    bool touched = advance(local, inv.rotate(motion), moving.radius, 0,
                           [&](Vec3 a, Vec3 b) {
                               Vec3 p = a + (b - a) * nearestSegmentBox(a, b, half).t;
                               Vec3 q{std::clamp(p.x, -half.x, half.x), std::clamp(p.y, -half.y, half.y),
                                      std::clamp(p.z, -half.z, half.z)};
                               return Nearest{p - q, q};
                           },
                           hit);
    if (touched) {
        hit.normal = other.rotation.rotate(hit.normal);
        hit.point = other.center + other.rotation.rotate(hit.point);
    }
    return touched;
}

}  // namespace eng
