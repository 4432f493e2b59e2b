#include "engine/core/vec.h"

#include <algorithm>
#include <cmath>

namespace eng {

Quat Quat::euler(Vec3 deg) {
    // People turn about the vertical only: most calls carry a yaw and two zeros.
    // A turn by +0 degrees is exactly what axisAngle would make, without its sine and cosine.
    Quat qx = isPlusZero(deg.x) ? Quat{} : axisAngle({1, 0, 0}, deg.x * kDeg2Rad);
    Quat qy = axisAngle({0, 1, 0}, deg.y * kDeg2Rad);
    Quat qz = isPlusZero(deg.z) ? Quat{} : axisAngle({0, 0, 1}, deg.z * kDeg2Rad);
    return (qy * qx * qz).normalized();
}

static float wrap360(float a) {
    a = std::fmod(a, 360.0f);
    if (a < 0) a += 360.0f;
    return a >= 360.0f ? 0.0f : a;
}

Vec3 Quat::toEuler() const {
    // R = Ry * Rx * Rz; its third column is the image of +z, its second row the image terms of y.
    Vec3 f = rotate({0, 0, 1});
    Vec3 u = rotate({0, 1, 0});
    Vec3 r = rotate({1, 0, 0});
    float sx = std::clamp(-f.y, -1.0f, 1.0f);
    float ax = std::asin(sx);
    float ay, az;
    if (std::fabs(sx) < 0.9999f) {
        ay = std::atan2(f.x, f.z);
        az = std::atan2(r.y, u.y);
    } else {
        // Looking straight up or down: fold the roll into the yaw.
        ay = std::atan2(-r.z, r.x);
        az = 0;
    }
    return {ax * kRad2Deg, wrap360(ay * kRad2Deg), wrap360(az * kRad2Deg)};
}

Quat Quat::lookRotation(Vec3 dir, Vec3 up) {
    // Every person turns on the spot every step: a level heading is a plain yaw.
    if (dir.y == 0 && up.x == 0 && up.z == 0 && up.y > 0) {
        float len = std::sqrt(dir.x * dir.x + dir.z * dir.z);
        if (len == 0) return {};
        float c = dir.z / len, s = dir.x / len;
        // The half-angle from the larger of 1 + c and 1 - c keeps precision at both ends.
        if (c >= 0) {
            float w = std::sqrt((1 + c) * 0.5f);
            return {0, s / (2 * w), 0, w};
        }
        float y = std::sqrt((1 - c) * 0.5f);
        float w = s / (2 * y);
        return w < 0 ? Quat{0, -y, 0, -w} : Quat{0, y, 0, w};
    }
    Vec3 f = dir.normalized();
    if (f.sqrLength() == 0) return {};
    Vec3 r = cross(up, f);
    if (r.sqrLength() < 1e-10f) r = cross({0, 0, 1}, f);
    r = r.normalized();
    Vec3 u = cross(f, r);
    // Columns r, u, f form the rotation matrix.
    float m00 = r.x, m01 = u.x, m02 = f.x;
    float m10 = r.y, m11 = u.y, m12 = f.y;
    float m20 = r.z, m21 = u.z, m22 = f.z;
    Quat q;
    float tr = m00 + m11 + m22;
    if (tr > 0) {
        float s = std::sqrt(tr + 1.0f) * 2;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        float s = std::sqrt(1.0f + m00 - m11 - m22) * 2;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        float s = std::sqrt(1.0f + m11 - m00 - m22) * 2;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        float s = std::sqrt(1.0f + m22 - m00 - m11) * 2;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q.normalized();
}

Quat Quat::slerp(const Quat& a, const Quat& bIn, float t) {
    Quat b = bIn;
    float c = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    if (c < 0) { b = {-b.x, -b.y, -b.z, -b.w}; c = -c; }
    if (c > 0.9995f) {
        return Quat{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                    a.w + (b.w - a.w) * t}.normalized();
    }
    float th = std::acos(c), s = std::sin(th);
    float wa = std::sin((1 - t) * th) / s, wb = std::sin(t * th) / s;
    return {a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
}

}  // namespace eng
