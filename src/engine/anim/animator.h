#pragma once
// The animation player: one layer of named states. The state most recently asked for is
// current from the moment of the request, at normalized time 0; it never changes by
// itself. Normalized time is cumulative (a loop passes 1 after one cycle) and is read
// from game time, so a read inside a physics step uses that step's time. The pose goes to
// the bone nodes' local rotations once per frame; the figure's own node is never moved.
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
// library.
inline bool sameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i]) return false;
    return true;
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
