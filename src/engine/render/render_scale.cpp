#include "engine/render/render_scale.h"

#include <algorithm>

namespace eng {

namespace {
constexpr int kMostRoomyNeeded = 64;  // about half a minute at 60 fps
}

RenderScale::RenderScale(float cap, float lowest) : cap_(cap), lowest_(std::min(lowest, cap)), scale_(cap) {}

float RenderScale::frame(double seconds) {
    sum_ += seconds;
    if (++frames_ < kWindow) return scale_;
    const double mean = sum_ / frames_;
    sum_ = 0;
    frames_ = 0;
    const bool wasRaised = justRaised_;
    justRaised_ = false;
    if (mean > kLong) {
        roomy_ = 0;
        if (wasRaised) roomyNeeded_ = std::min(2 * roomyNeeded_, kMostRoomyNeeded);
        scale_ = std::max(lowest_, scale_ * kStep);
    } else if (mean < kRoom && scale_ < cap_ && ++roomy_ >= roomyNeeded_) {
        roomy_ = 0;
        scale_ = std::min(cap_, scale_ / kStep);
        justRaised_ = true;
    } else if (mean >= kRoom) {
        roomy_ = 0;
    }
    return scale_;
}

}  // namespace eng
