#pragma once
// Tools for authoring key poses by hand. Angles in degrees, per bone (see skeleton.h):
// x > 0 swings a hanging limb backwards and leans the spine forward, bends the knee,
// points the toes; on the right side z > 0 lifts a limb outwards; y > 0 turns right.
#include <initializer_list>
#include <vector>

#include "content/humanoid/skeleton.h"
#include "engine/anim/clip.h"

namespace content {

eng::Pose restPose();
// The same pose seen in a mirror through the body's middle line.
eng::Pose mirror(const eng::Pose& p);
// Relaxed upright stance, the base of most poses.
eng::Pose stance();

struct BoneAngles {
    Bone bone;
    eng::Vec3 deg;
};
// p with some bones replaced.
eng::Pose with(eng::Pose p, std::initializer_list<BoneAngles> set, eng::Vec3 rootOffset);
eng::Pose with(eng::Pose p, std::initializer_list<BoneAngles> set);

std::vector<eng::PoseKey> mirrored(const std::vector<eng::PoseKey>& keys);

}  // namespace content
