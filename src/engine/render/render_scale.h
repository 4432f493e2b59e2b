#pragma once
// How much of the screen's resolution the 3-D scene gets, so that the match holds its
// frame: it starts at a cap, steps down while frames run long, and steps back up after a
// spell of frames with room to spare; a step up that ran long at once waits twice as long
// before it is tried again.

namespace eng {

class RenderScale {
public:
    static constexpr double kLong = 1.0 / 50;  // a frame slower than this runs long
    static constexpr double kRoom = 1.0 / 57;  // frames this fast have room
    static constexpr int kWindow = 30;         // frames averaged for one decision
    static constexpr float kStep = 0.85f;

    // Scales in screen pixels per pixel, the lowest at most the cap.
    RenderScale(float cap, float lowest);

    // One frame's duration in seconds; returns the scale for the next one.
    float frame(double seconds);
    float scale() const { return scale_; }

private:
    float cap_, lowest_, scale_;
    double sum_ = 0;
    int frames_ = 0;
    int roomy_ = 0;          // windows in a row with room
    int roomyNeeded_ = 4;    // before the next step up
    bool justRaised_ = false;
};

}  // namespace eng
