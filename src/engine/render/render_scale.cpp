#include "engine/render/render_scale.h"

#include <algorithm>

namespace eng {

namespace {
constexpr float kStep = 0.85f;
constexpr float kSceneCap = 2;
constexpr int kMostRoomyNeeded = 64;  // about half a minute at 60 fps
}  // namespace

std::vector<Resolution> resolutionLadder(float ratio) {
    ratio = std::max(ratio, 1.0f);
    std::vector<Resolution> ladder;
    for (float s = std::min(kSceneCap, ratio); s > 1.001f; s *= kStep) ladder.push_back({s, ratio});
    ladder.push_back({1, ratio});
    for (float c = ratio * kStep; c > 1.001f; c *= kStep) ladder.push_back({1, c});
    if (ratio > 1.001f) ladder.push_back({1, 1});
    return ladder;
}

int RenderScale::frame(double seconds) {
    sum_ += seconds;
    if (++frames_ < kWindow) return step_;
    const double mean = sum_ / frames_;
    sum_ = 0;
    frames_ = 0;
    const bool wasRaised = justRaised_;
    justRaised_ = false;
    if (mean > kLong) {
        roomy_ = 0;
        if (wasRaised) roomyNeeded_ = std::min(2 * roomyNeeded_, kMostRoomyNeeded);
        step_ = std::min(step_ + 1, steps_ - 1);
    } else if (mean < kRoom && step_ > 0 && ++roomy_ >= roomyNeeded_) {
        roomy_ = 0;
        --step_;
        justRaised_ = true;
    } else if (mean >= kRoom) {
        roomy_ = 0;
    }
    return step_;
}

}  // namespace eng
