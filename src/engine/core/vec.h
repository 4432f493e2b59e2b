#pragma once
// Small value types shared by the engine and the game. The game keeps plain floats;
// these exist so positions and rotations travel as one value.
#include <cmath>
#include <cstdint>
#include <cstring>

namespace eng {

struct Vec3 {
    float x = 0, y = 0, z = 0;
    constexpr Vec3() = default;
    constexpr Vec3(float ax, float ay, float az) : x(ax), y(ay), z(az) {}
    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vec3& operator+=(Vec3 o) { x += o.x; y += o.y; z += o.z; return *this; }
    Vec3& operator-=(Vec3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
    Vec3& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
    constexpr bool operator==(const Vec3&) const = default;
    float length() const { return std::sqrt(x * x + y * y + z * z); }
    float sqrLength() const { return x * x + y * y + z * z; }
    Vec3 normalized() const { float l = length(); return l > 1e-12f ? *this / l : Vec3{}; }
};

// The bits of a float: tests of several at once, as integers, need no branch for each.
inline std::uint32_t floatBits(float a) {
    std::uint32_t u;
    std::memcpy(&u, &a, sizeof u);
    return u;
}
// With the sign bit shifted out, zero only for a zero of either sign.
inline std::uint32_t magnitudeBits(float a) { return floatBits(a) << 1; }
inline bool finiteBits(std::uint32_t u) { return (u & 0x7f800000u) != 0x7f800000u; }

// +0 exactly, not -0: a turn by it is no turn at all, to the bit.
inline bool isPlusZero(float a) { return floatBits(a) == 0; }

// The same bits: a value worked out from these gives the same result again (NaN included,
// and -0 apart from +0).
template <class T>
bool sameBits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

inline constexpr float dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline constexpr Vec3 cross(Vec3 a, Vec3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline float distance(Vec3 a, Vec3 b) { return (a - b).length(); }

struct Quat {
    float x = 0, y = 0, z = 0, w = 1;
    Quat operator*(const Quat& b) const {
        return {w * b.x + x * b.w + y * b.z - z * b.y, w * b.y - x * b.z + y * b.w + z * b.x,
                w * b.z + x * b.y - y * b.x + z * b.w, w * b.w - x * b.x - y * b.y - z * b.z};
    }
    Vec3 rotate(Vec3 v) const {
        Vec3 u{x, y, z};
        Vec3 t = cross(u, v) * 2.0f;
        return v + t * w + cross(u, t);
    }
    Quat conjugate() const { return {-x, -y, -z, w}; }
    Quat normalized() const {
        float l = std::sqrt(x * x + y * y + z * z + w * w);
        return l > 0 ? Quat{x / l, y / l, z / l, w / l} : Quat{};
    }
    static Quat axisAngle(Vec3 axis, float radians) {
        Vec3 a = axis.normalized() * std::sin(radians * 0.5f);
        return {a.x, a.y, a.z, std::cos(radians * 0.5f)};
    }
    // Euler angles in degrees, applied z first, then x, then y (yaw last).
    static Quat euler(Vec3 deg);
    // The inverse of euler(): x in [-90, 90], y and z in [0, 360).
    Vec3 toEuler() const;
    // Rotation turning +z towards dir with world up +y.
    static Quat lookRotation(Vec3 dir, Vec3 up = {0, 1, 0});
    static Quat slerp(const Quat& a, const Quat& b, float t);
};

constexpr float kDeg2Rad = 0.017453292519943295f;
constexpr float kRad2Deg = 57.29577951308232f;

}  // namespace eng
