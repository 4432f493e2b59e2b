/*
 * Defines one static bone table and derives the name list and the scene nodes from it. Table
 * position, Bone value and node index are the same number, so a parent is found by plain indexing.
 * Left and right are paired by a separate switch, which has to be kept in step with the enum.
 */
#include "content/humanoid/skeleton.h"

namespace content {

const std::array<BoneDef, kBoneCount>& skeleton() {
    // Rows follow the order of Bone. Offsets add up along the chain: foot.L rests at 1.0 - 0.05 -
    // 0.44 - 0.42 = 0.09 above the origin.
    static const std::array<BoneDef, kBoneCount> k{{
        {"hips", -1, {0, 1.0f, 0}},
        {"spine", kHips, {0, 0.08f, 0}},
        {"chest", kSpine, {0, 0.2f, 0}},
        {"neck", kChest, {0, 0.24f, 0}},
        {"head", kNeck, {0, 0.08f, 0}},
        {"upperarm.L", kChest, {-0.19f, 0.19f, -0.01f}},
        {"lowerarm.L", kUpperArmL, {0, -0.28f, 0}},
        {"hand.L", kLowerArmL, {0, -0.25f, 0}},
        {"upperarm.R", kChest, {0.19f, 0.19f, -0.01f}},
        {"lowerarm.R", kUpperArmR, {0, -0.28f, 0}},
        {"hand.R", kLowerArmR, {0, -0.25f, 0}},
        {"upperleg.L", kHips, {-0.1f, -0.05f, 0}},
        {"lowerleg.L", kUpperLegL, {0, -0.44f, 0}},
        {"foot.L", kLowerLegL, {0, -0.42f, 0}},
        {"upperleg.R", kHips, {0.1f, -0.05f, 0}},
        {"lowerleg.R", kUpperLegR, {0, -0.44f, 0}},
        {"foot.R", kLowerLegR, {0, -0.42f, 0}},
    }};
    return k;
}

std::vector<std::string> boneNames() {
    std::vector<std::string> out;
    for (const BoneDef& b : skeleton()) out.emplace_back(b.name);
    return out;
}

Bone mirrorBone(Bone b) {
    // Swapping twice gives the starting bone back. A new paired bone needs a case for each side,
    // or it falls to default and maps to itself.
    switch (b) {
        case kUpperArmL: return kUpperArmR;
        case kLowerArmL: return kLowerArmR;
        case kHandL: return kHandR;
        case kUpperArmR: return kUpperArmL;
        case kLowerArmR: return kLowerArmL;
        case kHandR: return kHandL;
        case kUpperLegL: return kUpperLegR;
        case kLowerLegL: return kLowerLegR;
        case kFootL: return kFootR;
        case kUpperLegR: return kUpperLegL;
        case kLowerLegR: return kLowerLegL;
        case kFootR: return kFootL;
        default: return b;
    }
}

std::array<eng::Node*, kBoneCount> buildSkeleton(eng::Scene& s, eng::Node* root) {
    std::array<eng::Node*, kBoneCount> nodes{};
    for (int i = 0; i < kBoneCount; ++i) {
        const BoneDef& d = skeleton()[i];
        // The parent's node exists already because parents stand above their children in the
        // table; otherwise this would read a null entry.
        nodes[i] = s.createNode(d.name, d.parent < 0 ? root : nodes[d.parent]);
        nodes[i]->localPosition = d.offset;
    }
    return nodes;
}

}  // namespace content
