/*
 * Keeps the newest frames in one flat array sized once by the constructor: push writes at next_,
 * and last copies through frame, so a clip outlives later pushes.
 */
#include "game/match/replay_buffer.h"

#include <algorithm>

ReplayBuffer::ReplayBuffer(std::size_t slots, std::size_t capacity)
    : slots_(slots), capacity_(std::max<std::size_t>(capacity, 1)), samples_(slots_ * capacity_) {}

void ReplayBuffer::push(std::span<const ReplaySample> frame) {
    const std::size_t n = std::min(frame.size(), slots_);
    ReplaySample* out = samples_.data() + next_ * slots_;
    std::copy_n(frame.begin(), n, out);
    // A short frame is padded with absent samples, or the overwritten frame's would show through.
    std::fill(out + n, out + slots_, ReplaySample{});
    next_ = (next_ + 1) % capacity_;
    count_ = std::min(count_ + 1, capacity_);
}

std::span<const ReplaySample> ReplayBuffer::frame(std::size_t i) const {
    // With capacity 5, count 3 and next_ 3, this gives (3 + 5 - 3) % 5 = 0.
    const std::size_t oldest = (next_ + capacity_ - count_) % capacity_;
    return {samples_.data() + ((oldest + i) % capacity_) * slots_, slots_};
}

ReplayClip ReplayBuffer::last(std::size_t n) const {
    ReplayClip c;
    c.slots = slots_;
    n = std::min(n, count_);
    c.samples.reserve(n * slots_);
    for (std::size_t i = count_ - n; i < count_; ++i) {
        const auto f = frame(i);
        c.samples.insert(c.samples.end(), f.begin(), f.end());
    }
    return c;
}
