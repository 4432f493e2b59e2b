#pragma once
// What the match drew, step by step: every person's and the ball's place and heading and
// the animation each person showed. A ring holds the last seconds; a clip is a stretch
// copied out of it, kept for as long as it is wanted.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/vec.h"

// A node's local pose as the node keeps it (a rotation not yet worked out from its angles
// or direction stays so), and the state its figure shows. 36 bytes.
struct ReplaySample {
    static constexpr std::uint8_t kAbsent = 0xff;
    eng::Vec3 position;
    eng::Quat rotation;  // the rotation, or in x, y, z the angles or direction it comes from
    float animTime = 0;  // normalized time of the state
    std::int16_t animState = -1;  // index into the figure's clip set; -1: none
    std::uint8_t source = kAbsent;  // how the rotation was given; kAbsent: nobody in the slot
    bool pending = false;
    bool present() const { return source != kAbsent; }
};

struct ReplayClip {
    std::size_t slots = 0;
    std::vector<ReplaySample> samples;  // frames one after another, `slots` each
    int focusSlot = -1;                 // whom the camera beside the run follows; -1: the ball
    int goalEnd = 1;                    // the end the ball went in at: the sign of its z
    std::size_t frames() const { return slots ? samples.size() / slots : 0; }
    std::span<const ReplaySample> frame(std::size_t i) const { return {samples.data() + i * slots, slots}; }
};

class ReplayBuffer {
public:
    ReplayBuffer(std::size_t slots, std::size_t capacity);
    // The newest frame: `slots` samples; over the oldest once full.
    void push(std::span<const ReplaySample> frame);
    std::size_t frames() const { return count_; }
    // Frame i counted from the oldest still held.
    std::span<const ReplaySample> frame(std::size_t i) const;
    // The newest n frames (all of them when fewer are held), oldest first.
    ReplayClip last(std::size_t n) const;
    // What the ring holds whatever it has been given.
    std::size_t bytes() const { return samples_.size() * sizeof(ReplaySample); }

private:
    std::size_t slots_, capacity_, next_ = 0, count_ = 0;
    std::vector<ReplaySample> samples_;
};
