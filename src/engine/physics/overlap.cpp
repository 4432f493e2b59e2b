#include "engine/physics/overlap.h"

#include <algorithm>
#include <array>

namespace eng {

namespace {

float axis(Vec3 v, int i) { return i == 0 ? v.x : i == 1 ? v.y : v.z; }

// Most pairs are metres apart on some axis, where the exact test is not needed. The slack
// is far above rounding, so this never rejects a pair the exact test would keep.
bool apart(Vec3 centre, float reach, const Capsule& c) {
    float r = reach * 1.001f + 1e-3f;
    for (int i = 0; i < 3; ++i) {
        float lo = std::min(axis(c.a, i), axis(c.b, i)), hi = std::max(axis(c.a, i), axis(c.b, i));
        if (axis(centre, i) < lo - r || axis(centre, i) > hi + r) return true;
    }
    return false;
}

float sqrDistancePointBox(Vec3 p, Vec3 half) {
    float d = 0;
    for (int i = 0; i < 3; ++i) {
        float out = std::max(0.0f, std::fabs(axis(p, i)) - axis(half, i));
        d += out * out;
    }
    return d;
}

}  // namespace

SegmentBoxNearest nearestSegmentBox(Vec3 a, Vec3 b, Vec3 half) {
    // The distance along the segment is convex and quadratic between the parameters where
    // a coordinate crosses a face plane: minimise each piece exactly.
    Vec3 d = b - a;
    std::array<float, 8> ts{0, 1};
    std::size_t n = 2;
    for (int i = 0; i < 3; ++i) {
        float di = axis(d, i);
        if (di == 0) continue;
        for (float face : {-axis(half, i), axis(half, i)}) {
            float t = (face - axis(a, i)) / di;
            if (!(t > 0 && t < 1)) continue;
            // Kept in order as they come: at most eight.
            std::size_t k = n++;
            for (; k > 0 && ts[k - 1] > t; --k) ts[k] = ts[k - 1];
            ts[k] = t;
        }
    }
    SegmentBoxNearest best{0, sqrDistancePointBox(a, half)};
    if (float atB = sqrDistancePointBox(b, half); atB < best.sqrDistance) best = {1, atB};
    for (std::size_t k = 0; k + 1 < n; ++k) {
        float t0 = ts[k], t1 = ts[k + 1];
        if (t1 <= t0) continue;
        Vec3 mid = a + d * (0.5f * (t0 + t1));
        float qa = 0, qb = 0;
        for (int i = 0; i < 3; ++i) {
            float m = axis(mid, i), h = axis(half, i);
            if (std::fabs(m) <= h) continue;
            float offset = axis(a, i) - (m > 0 ? h : -h);
            qa += axis(d, i) * axis(d, i);
            qb += offset * axis(d, i);
        }
        float t = qa > 0 ? std::clamp(-qb / qa, t0, t1) : t0;
        if (float at = sqrDistancePointBox(a + d * t, half); at < best.sqrDistance) best = {t, at};
    }
    return best;
}

bool overlaps(const Volume& v, const Capsule& c) {
    if (!v.box) {
        return !apart(v.center, v.radius + c.radius, c) && sphereMeets(v.center, v.radius, c);
    }
    // Cheap rejects with the box's bounding sphere first.
    float bound = v.halfExtents.length() + c.radius;
    if (apart(v.center, bound, c)) return false;
    if (sqrDistancePointSegment(v.center, c.a, c.b) > bound * bound) return false;
    Quat inv = v.rotation.conjugate();
    Vec3 a = inv.rotate(c.a - v.center), b = inv.rotate(c.b - v.center);
    return sqrDistanceSegmentBox(a, b, v.halfExtents) <= c.radius * c.radius;
}

}  // namespace eng
