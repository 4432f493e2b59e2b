#pragma once
// How much resolution the match gets, so that it holds its frame: a ladder of resolutions
// from the best to the cheapest, and a stepper that starts at the top, steps down while
// frames run long (as many steps at once as the pixels must shrink by), and steps back up
// after a spell of frames with room to spare; a step up that ran long at once waits twice
// as long before it is tried again.
#include <array>
#include <vector>

namespace eng {

// Pixels per CSS pixel (per window unit) of the 3-D scene and of the whole canvas.
struct Resolution {
    float scene = 1, canvas = 1;
};

// Each step of the ladder keeps this much of the last one's width and height.
inline constexpr float kLadderStep = 0.85f;

// For a screen of `ratio` pixels per CSS pixel: the scene from at most 2 CSS px down to
// 1 under a GUI at the screen's full resolution, then the whole canvas, GUI and all, down
// to 1 CSS px.
std::vector<Resolution> resolutionLadder(float ratio);

class RenderScale {
public:
    // Slower than this a 60 Hz display misses about one frame in ten.
    static constexpr double kLong = 1.0 / 55;
    static constexpr double kRoom = 1.0 / 57;  // frames this fast have room
    static constexpr int kWindow = 30;         // frames averaged for one decision

    explicit RenderScale(int steps) : steps_(steps) {}

    // One frame's duration in seconds; returns the step for the next frame, 0 the best.
    int frame(double seconds);
    int step() const { return step_; }

private:
    int steps_, step_ = 0;
    std::array<double, kWindow> window_{};
    int frames_ = 0;
    int roomy_ = 0;        // windows in a row with room
    int roomyNeeded_ = 4;  // before the next step up
    bool justRaised_ = false;
};

}  // namespace eng
