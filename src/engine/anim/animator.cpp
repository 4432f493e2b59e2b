/*
 * Plays named states on a figure's bone nodes. Requests go through start, which notes what the
 * bones show now and the time on the clock. Each applyPose then samples the current state at the
 * time passed since, mixes in the noted pose while the blend lasts, and writes the bones. Progress
 * is not accumulated: it is the clock less startedAt_. Each path that touches bones_ calls bind
 * first.
 */
#include "engine/anim/animator.h"

#include <algorithm>

#include "engine/core/app.h"
#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/scene/scene.h"

namespace eng {

namespace {
// currentName returns a reference, so the empty answer needs an object that outlives the call.
const std::string kNoState;
constexpr float kTriggerFade = 0.1f;

// Eases a blend weight in and out: 0.25 gives 0.156, 0.5 stays 0.5, and the slope is zero at both
// ends.
float smooth(float w) { return w * w * (3 - 2 * w); }
}  // namespace

void Animator::awake() {
    // A copy arrives with its template's bone pointers and clock: make them its own.
    boundNode_ = nullptr;
    bind();
    // start returns early for an unknown default state, so a copied state would otherwise stay
    // current.
    state_ = nullptr;
    on_ = true;
    if (clips) start(clips->defaultState, 0);
}

// While off, the clock stands at the moment of switching off, so a state requested then begins at
// that time.
double Animator::clockTime() const { return on_ ? time::now() : offSince_; }

double Animator::playTime() const { return std::max(0.0, clockTime() - startedAt_); }

void Animator::bind() {
    if (boundNode_ == node && boundClips_ == clips.get()) return;
    bool sameFigure = boundNode_ == node;
    Node* oldRoot = bones_.empty() ? nullptr : bones_.front();
    boundNode_ = node;
    boundClips_ = clips.get();
    bones_.clear();
    if (!node || !clips) return;
    for (const std::string& name : clips->bones) {
        Node* b = node->name == name ? node : node->findDeep(name);
        if (!b) ELOG_WARN("{}: no bone named \"{}\" under \"{}\"", clips->name, name, node->name);
        // A missing bone keeps its place as null, so indices still match the sampled rotations.
        bones_.push_back(b);
    }
    // The root bone's rest position is read before the first pose moves it.
    Node* root = bones_.empty() ? nullptr : bones_.front();
    // When only the clip set changes, the same root bone may already be displaced by a pose, so
    // its earlier rest position is kept.
    if (root && !(sameFigure && root == oldRoot)) rootRest_ = root->localPosition;
}

void Animator::start(std::string_view name, float blendSeconds) {
    if (!clips) return;
    const AnimState* s = clips->find(name);
    if (!s) {
        if (clips->reportedUnknown.emplace(name).second)
            ELOG_WARN("{}: no animation state \"{}\"; request ignored", clips->name, name);
        return;
    }
    bind();
    // Blend from what is on screen now, whatever was playing.
    blendFrom_.resize(bones_.size());
    for (std::size_t i = 0; i < bones_.size(); ++i) blendFrom_[i] = bones_[i] ? bones_[i]->localRotation() : Quat{};
    blendFromOffset_ = !bones_.empty() && bones_[0] ? bones_[0]->localPosition - rootRest_ : Vec3{};
    state_ = s;
    startedAt_ = clockTime();
    blendSeconds_ = std::max(0.0f, blendSeconds);
}

// A fraction of 0.25 into a 2 s state blends for 0.5 s. An unknown name still goes to start, which
// reports it.
void Animator::crossFade(std::string_view state, float normalizedFraction) {
    const AnimState* s = clips ? clips->find(state) : nullptr;
    start(state, s ? normalizedFraction * s->length : 0);
}

void Animator::play(std::string_view state) { start(state, 0); }

const std::string& Animator::currentName() const { return state_ ? state_->name : kNoState; }

float Animator::normalizedTime() const {
    if (!state_) return 0;
    return static_cast<float>(playTime() / std::max(state_->length, 1e-6f));
}

bool Animator::isBlending() const { return state_ && blendSeconds_ > 0 && playTime() < blendSeconds_; }

void Animator::setTrigger(std::string_view trigger) {
    if (!clips) return;
    auto it = clips->triggers.find(trigger);
    if (it != clips->triggers.end()) crossFade(it->second, kTriggerFade);
}

void Animator::setOn(bool on) {
    if (on == on_) return;
    // Started at 8, off at 10, on at 13: startedAt_ becomes 11 and play time resumes at 2.
    if (on) startedAt_ += time::now() - offSince_;
    else offSince_ = time::now();
    on_ = on;
}

void Animator::applyPose() {
    if (!on_ || !clips) return;
    bind();
    // Covers a clip set assigned after awake.
    if (!state_) start(clips->defaultState, 0);
    if (!state_) return;
    Vec3 offset;
    samplePose(*state_, normalizedTime(), scratch_, offset);
    float w = 1;
    if (isBlending()) w = smooth(static_cast<float>(playTime() / blendSeconds_));
    for (std::size_t i = 0; i < bones_.size() && i < scratch_.size(); ++i) {
        if (!bones_[i]) continue;
        bones_[i]->setLocalRotation(w < 1 ? Quat::slerp(blendFrom_[i], scratch_[i], w) : scratch_[i]);
    }
    if (!bones_.empty() && bones_[0])
        bones_[0]->localPosition = rootRest_ + blendFromOffset_ * (1 - w) + offset * w;
}

int Animator::stateIndex() const {
    if (!state_ || !clips || clips->states.empty()) return -1;
    // Pointer subtraction needs state_ to point into this same vector.
    return static_cast<int>(state_ - clips->states.data());
}

// A request made after this blends from the pose shown here, because start reads the bones
// themselves.
void Animator::showPose(int index, float normalizedTime) {
    if (!clips || index < 0 || index >= static_cast<int>(clips->states.size())) return;
    bind();
    Vec3 offset;
    samplePose(clips->states[static_cast<std::size_t>(index)], normalizedTime, scratch_, offset);
    for (std::size_t i = 0; i < bones_.size() && i < scratch_.size(); ++i)
        if (bones_[i]) bones_[i]->setLocalRotation(scratch_[i]);
    if (!bones_.empty() && bones_[0]) bones_[0]->localPosition = rootRest_ + offset;
}

void advanceAnimations(Scene& s) {
    s.forEach<Animator>([](Animator& a) { a.applyPose(); });
}

void installAnimationHook() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    frameHooks().afterUpdate.emplace_back(advanceAnimations);
}

}  // namespace eng
