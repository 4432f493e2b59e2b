#pragma once
// The named skeleton every person and the menu figure share. The origin is at the feet,
// +y up, +z forward, +x the figure's right; about 1.8 m tall. Bones rest with identity
// rotations (arms hanging, legs straight), so a pose is just each bone's rotation.
#include <array>
#include <string>
#include <vector>

#include "engine/core/vec.h"
#include "engine/scene/scene.h"

namespace content {

enum Bone : int {
    kHips,
    kSpine,
    kChest,
    kNeck,
    kHead,
    kUpperArmL,
    kLowerArmL,
    kHandL,
    kUpperArmR,
    kLowerArmR,
    kHandR,
    kUpperLegL,
    kLowerLegL,
    kFootL,
    kUpperLegR,
    kLowerLegR,
    kFootR,
    kBoneCount
};

struct BoneDef {
    const char* name;
    int parent;       // -1: the figure's own node
    eng::Vec3 offset; // rest position in the parent's space
};

const std::array<BoneDef, kBoneCount>& skeleton();
std::vector<std::string> boneNames();
// The same bone on the other side of the body (itself for the middle line).
Bone mirrorBone(Bone b);

// Creates the bone nodes under root; returns them by Bone index.
std::array<eng::Node*, kBoneCount> buildSkeleton(eng::Scene& s, eng::Node* root);

}  // namespace content
