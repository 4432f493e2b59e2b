/*
 * Turns a state's key poses into one pose at a normalized time. sampleEuler finds the segment
 * holding that time, then runs curve once per bone and once for the root offset; samplePose
 * converts the resulting angles to quaternions. The segment index may fall outside the key list,
 * and keyAt alone maps it back, which lets tangent and curve ignore where a loop wraps.
 */
#include "engine/anim/clip.h"

#include <algorithm>
#include <cmath>

namespace eng {

const AnimState* ClipSet::find(std::string_view state) const {
    for (const AnimState& s : states)
        if (s.name == state) return &s;
    return nullptr;
}

namespace {

Vec3 hermite(Vec3 p0, Vec3 m0, Vec3 p1, Vec3 m1, float span, float u) {
    float u2 = u * u, u3 = u2 * u;
    float h00 = 2 * u3 - 3 * u2 + 1, h10 = u3 - 2 * u2 + u, h01 = -2 * u3 + 3 * u2, h11 = u3 - u2;
    return p0 * h00 + m0 * (h10 * span) + p1 * h01 + m1 * (h11 * span);
}

// Key number i of a state seen as an endless sequence: loops repeat shifted by whole cycles.
struct KeyRef {
    float at;
    const Pose* pose;
};

KeyRef keyAt(const AnimState& s, int i) {
    int n = static_cast<int>(s.keys.size());
    if (!s.loop) {
        int c = std::clamp(i, 0, n - 1);
        return {s.keys[c].at, &s.keys[c].pose};
    }
    // Floor division, since plain integer division rounds towards zero. With 4 keys, i = -1 gives
    // cycle -1 and key 3 one cycle earlier; i = 4 gives cycle 1 and key 0.
    int cycle = (i >= 0 ? i / n : -((-i + n - 1) / n));
    int k = i - cycle * n;
    return {s.keys[k].at + static_cast<float>(cycle), &s.keys[k].pose};
}

template <class Get>
Vec3 tangent(const AnimState& s, int i, Get get) {
    // One-shots ease into and out of their end poses, so a held pose is at rest.
    int n = static_cast<int>(s.keys.size());
    if (!s.loop && (i <= 0 || i >= n - 1)) return {};
    KeyRef a = keyAt(s, i - 1), b = keyAt(s, i + 1);
    float dt = b.at - a.at;
    return dt > 1e-6f ? (get(*b.pose) - get(*a.pose)) / dt : Vec3{};
}

template <class Get>
Vec3 curve(const AnimState& s, int i, float t, Get get) {
    KeyRef a = keyAt(s, i), b = keyAt(s, i + 1);
    float span = b.at - a.at;
    if (span <= 1e-6f) return get(*b.pose);
    // A one-shot sampled before its first key gets u = 0, and so holds that key's pose.
    float u = std::clamp((t - a.at) / span, 0.0f, 1.0f);
    return hermite(get(*a.pose), tangent(s, i, get), get(*b.pose), tangent(s, i + 1, get), span, u);
}

}  // namespace

Pose sampleEuler(const AnimState& s, float normalizedTime) {
    Pose out;
    if (s.keys.empty()) return out;
    int n = static_cast<int>(s.keys.size());
    std::size_t bones = s.keys.front().pose.euler.size();
    out.euler.resize(bones);
    if (n == 1) return s.keys.front().pose;

    float t = s.loop ? normalizedTime - std::floor(normalizedTime) : std::clamp(normalizedTime, 0.0f, 1.0f);
    // The segment [i, i+1] holding t; a loop's wrap segment starts at the last key.
    int i;
    if (s.loop && t < s.keys.front().at) {
        // With loop keys at 0.2 and 0.7, t = 0.1 lies between -0.3 and 0.2, so u = 0.8.
        i = -1;
    } else {
        i = 0;
        while (i + 1 < n && s.keys[i + 1].at <= t) ++i;
        if (!s.loop && i == n - 1) return s.keys.back().pose;
    }
    for (std::size_t b = 0; b < bones; ++b)
        out.euler[b] = curve(s, i, t, [b](const Pose& p) { return b < p.euler.size() ? p.euler[b] : Vec3{}; });
    out.rootOffset = curve(s, i, t, [](const Pose& p) { return p.rootOffset; });
    return out;
}

void samplePose(const AnimState& s, float normalizedTime, std::vector<Quat>& rotations, Vec3& rootOffset) {
    Pose p = sampleEuler(s, normalizedTime);
    rotations.resize(p.euler.size());
    for (std::size_t b = 0; b < p.euler.size(); ++b) rotations[b] = Quat::euler(p.euler[b]);
    rootOffset = p.rootOffset;
}

}  // namespace eng
