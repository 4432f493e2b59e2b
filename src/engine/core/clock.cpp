/*
 * Turns wall-clock frame lengths into game time and owed physics steps, carrying the unspent
 * remainder into the next frame.
 */
#include "engine/core/clock.h"

#include <algorithm>

namespace eng {

int Clock::beginFrame(double realDelta) {
    realDelta = std::max(0.0, realDelta);
    real_ += realDelta;
    ++frames_;
    const bool resuming = resuming_;
    resuming_ = false;
    if (paused_ || resuming) {
        delta_ = 0;
        return 0;
    }
    awake_ += realDelta;
    delta_ = std::min(realDelta, kMaxFrameDelta);
    frameTime_ += delta_;
    // A 0.05 s frame with nothing carried over owes two steps and leaves 0.01.
    acc_ += delta_;
    int n = 0;
    // A small tolerance keeps 60 fps frames from drifting a step late through rounding.
    while (acc_ >= kStep - 1e-9) {
        acc_ -= kStep;
        ++n;
    }
    // The tolerance can leave the remainder a hair below zero.
    if (acc_ < 0) acc_ = 0;
    now_ = frameTime_;
    return n;
}

void Clock::enterStep() {
    inStep_ = true;
    ++steps_;
    fixedTime_ += kStep;
    now_ = fixedTime_;
}

void Clock::leaveSteps() {
    inStep_ = false;
    now_ = frameTime_;
}

}  // namespace eng
