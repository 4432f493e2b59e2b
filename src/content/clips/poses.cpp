/*
 * Builds key poses by value: a pose is copied, chosen bones are overwritten and the result is
 * handed back, so no call alters its caller's pose. Both stance and mirror start from the all-zero
 * restPose.
 */
#include "content/clips/poses.h"

namespace content {

eng::Pose restPose() {
    eng::Pose p;
    p.euler.assign(kBoneCount, {});
    return p;
}

eng::Pose mirror(const eng::Pose& p) {
    eng::Pose m = restPose();
    for (int b = 0; b < kBoneCount; ++b) {
        eng::Vec3 e = p.euler[b];
        // A bend about x looks the same in a mirror, while turns about y and z reverse: stance's
        // right arm {2, 0, 7} lands on the left as {2, 0, -7}.
        m.euler[mirrorBone(static_cast<Bone>(b))] = {e.x, -e.y, -e.z};
    }
    m.rootOffset = {-p.rootOffset.x, p.rootOffset.y, p.rootOffset.z};
    return m;
}

eng::Pose with(eng::Pose p, std::initializer_list<BoneAngles> set, eng::Vec3 rootOffset) {
    // The whole angle triple is overwritten, not added to, and a bone listed twice takes its last
    // entry.
    for (const BoneAngles& s : set) p.euler[s.bone] = s.deg;
    p.rootOffset = rootOffset;
    return p;
}

eng::Pose with(eng::Pose p, std::initializer_list<BoneAngles> set) {
    eng::Vec3 keep = p.rootOffset;
    return with(std::move(p), set, keep);
}

eng::Pose stance() {
    return with(restPose(), {{kUpperArmR, {2, 0, 7}},
                             {kLowerArmR, {-14, 0, 0}},
                             {kUpperArmL, {2, 0, -7}},
                             {kLowerArmL, {-14, 0, 0}},
                             {kUpperLegR, {0, 4, 3}},
                             {kFootR, {0, 0, -3}},
                             {kUpperLegL, {0, -4, -3}},
                             {kFootL, {0, 0, 3}}});
}

std::vector<eng::PoseKey> mirrored(const std::vector<eng::PoseKey>& keys) {
    std::vector<eng::PoseKey> out;
    for (const eng::PoseKey& k : keys) out.push_back({k.at, mirror(k.pose)});
    return out;
}

}  // namespace content
