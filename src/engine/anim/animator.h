#pragma once
// The animation player: one layer of named states. The state most recently asked for is
// current from the moment of the request, at normalized time 0; it never changes by
// itself. Normalized time is cumulative (a loop passes 1 after one cycle) and is read
// from game time, so a read inside a physics step uses that step's time. The pose goes to
// the bone nodes' local rotations once per frame; the figure's own node is never moved.
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/clip.h"
#include "engine/scene/component.h"

namespace eng {

class Scene;
class Node;

// State names are short and asked for many times a step: compared in place, not in the
// library. Against a literal the loop folds to a few compares.
inline bool sameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i]) return false;
    return true;
}

template <class Word>
bool sameEnds(const char* a, const char* b, std::size_t n) {
    Word a0, a1, b0, b1;
    std::memcpy(&a0, a, sizeof a0);
    std::memcpy(&b0, b, sizeof b0);
    std::memcpy(&a1, a + n - sizeof a1, sizeof a1);
    std::memcpy(&b1, b + n - sizeof b1, sizeof b1);
    return ((a0 ^ b0) | (a1 ^ b1)) == 0;
}
// The same answer for two names neither of which is known while compiling: two words that
// overlap (the first and the last of them), never a byte past either end.
inline bool sameNameAtRunTime(std::string_view a, std::string_view b) {
    const std::size_t n = a.size();
    if (n != b.size()) return false;
    if (n >= 4 && n < 8) return sameEnds<std::uint32_t>(a.data(), b.data(), n);
    if (n >= 8 && n <= 16) return sameEnds<std::uint64_t>(a.data(), b.data(), n);
    if (n < 4) return n == 0 || (a[0] == b[0] && a[n / 2] == b[n / 2] && a[n - 1] == b[n - 1]);
    return sameName(a, b);
}

class Animator : public ComponentOf<Animator> {
public:
    std::shared_ptr<const ClipSet> clips;

    void awake() override;

    // Current at once with time 0; the old pose blends out over fraction x the new length.
    void crossFade(std::string_view state, float normalizedFraction);
    // Current at once with time 0, no blend.
    void play(std::string_view state);
    const std::string& currentName() const;
    bool isName(std::string_view state) const {
        return sameName(state_ ? std::string_view(state_->name) : std::string_view(), state);
    }
    float normalizedTime() const;
    bool isBlending() const;
    // Starts the state the clip set maps the trigger to; unmapped triggers do nothing.
    void setTrigger(std::string_view trigger);
    // While off, pose and time stand still; requests are taken but do not advance.
    void setOn(bool on);
    bool isOn() const { return on_; }

    // Writes the pose for the present game time to the bones.
    void applyPose();
    // The current state as an index into the clip set's states; -1 for none.
    int stateIndex() const;
    // Writes a state's pose at a normalized time to the bones, unblended, leaving the
    // player's own state and time alone (a replay shows what was drawn before).
    void showPose(int stateIndex, float normalizedTime);

private:
    void start(std::string_view state, float blendSeconds);
    void bind();
    double clockTime() const;
    double playTime() const;

    const AnimState* state_ = nullptr;
    double startedAt_ = 0;  // game time the current state began, moved on by time spent off
    double offSince_ = 0;
    bool on_ = true;
    float blendSeconds_ = 0;
    std::vector<Quat> blendFrom_;
    Vec3 blendFromOffset_;

    // Bones resolved under the node that holds this copy, for the clip set it was bound to.
    const Node* boundNode_ = nullptr;
    const ClipSet* boundClips_ = nullptr;
    std::vector<Node*> bones_;
    Vec3 rootRest_;
    std::vector<Quat> scratch_;
};

// Poses every animator of the scene; runs once per frame after the frame routines.
void advanceAnimations(Scene& s);
// Adds advanceAnimations to the frame loop once (later calls do nothing).
void installAnimationHook();

}  // namespace eng
