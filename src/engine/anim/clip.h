#pragma once
// Animation data: named states made of full-body key poses. Rotations are Euler angles in
// degrees per bone (applied z, x, then y, like scene nodes); bone 0 may also move, by an
// offset from its rest position. Clips animate in place: the figure's own node never moves.
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/vec.h"

namespace eng {

struct Pose {
    std::vector<Vec3> euler;  // one per bone of the clip set
    Vec3 rootOffset;          // bone 0, from its rest position
};

struct PoseKey {
    float at = 0;  // normalized time in [0, 1]
    Pose pose;
};

struct AnimState {
    std::string name;
    float length = 1;  // seconds
    bool loop = false;
    std::vector<PoseKey> keys;  // ascending; a loop wraps from its last key back to the first
};

struct ClipSet {
    std::string name;                              // for log lines
    std::vector<std::string> bones;                // bone node names, searched under the animator
    std::vector<AnimState> states;
    std::string defaultState;                      // what a new copy shows before any request
    std::map<std::string, std::string, std::less<>> triggers;  // trigger -> state
    // Names already reported missing, so a state asked for every step logs once.
    mutable std::set<std::string, std::less<>> reportedUnknown;

    const AnimState* find(std::string_view state) const;
};

// The pose of a state at a normalized time: loops wrap, one-shots hold their ends.
// Keys are joined by smooth (Catmull-Rom) curves per angle.
void samplePose(const AnimState& s, float normalizedTime, std::vector<Quat>& rotations, Vec3& rootOffset);
// The Euler angles themselves, before conversion (for checks on authored content).
Pose sampleEuler(const AnimState& s, float normalizedTime);

}  // namespace eng
