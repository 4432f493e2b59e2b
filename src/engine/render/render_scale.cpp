#include "engine/render/render_scale.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace eng {

namespace {
constexpr float kSceneCap = 2;
constexpr int kMostRoomyNeeded = 64;  // about half a minute at 60 fps
}  // namespace

std::vector<Resolution> resolutionLadder(float ratio) {
    ratio = std::max(ratio, 1.0f);
    std::vector<Resolution> ladder;
    for (float s = std::min(kSceneCap, ratio); s > 1.001f; s *= kLadderStep) ladder.push_back({s, ratio});
    ladder.push_back({1, ratio});
    for (float c = ratio * kLadderStep; c > 1.001f; c *= kLadderStep) ladder.push_back({1, c});
    if (ratio > 1.001f) ladder.push_back({1, 1});
    return ladder;
}

int RenderScale::frame(double seconds) {
    window_[static_cast<std::size_t>(frames_)] = seconds;
    if (++frames_ < kWindow) return step_;
    frames_ = 0;
    const double mean = std::accumulate(window_.begin(), window_.end(), 0.0) / kWindow;
    const bool wasRaised = justRaised_;
    justRaised_ = false;
    if (mean > kLong) {
        roomy_ = 0;
        if (wasRaised) roomyNeeded_ = std::min(2 * roomyNeeded_, kMostRoomyNeeded);
        // A frame's cost goes about with its pixels, and a step takes off a little over a
        // quarter of them: frames twice too long go down two steps, not one per window. The
        // middle frame says how long they run, so that one hitch (a load) takes one step.
        auto middle = window_.begin() + kWindow / 2;
        std::nth_element(window_.begin(), middle, window_.end());
        const double perStep = -2 * std::log(double{kLadderStep});
        const int down = std::max(1, static_cast<int>(std::lround(std::log(*middle / kLong) / perStep)));
        step_ = std::min(step_ + down, steps_ - 1);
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
