#pragma once
// The time bases of a run. Game time advances only in the foreground; inside a physics
// step it reads as that step's time. Real time counts the background too; awake time is
// real time in the foreground alone. The frame that ends a pause spans the time away (a
// hidden page or a phone's app in the background runs no frames at all), so it counts as
// paused too.

namespace eng {

class Clock {
public:
    static constexpr double kStep = 0.02;       // physics step
    static constexpr double kMaxFrameDelta = 0.1;  // a resume must not burst into steps

    // Starts a frame that lasted realDelta seconds of wall clock. Returns the number of
    // physics steps the frame owes.
    int beginFrame(double realDelta);
    // Game time becomes the time of the next physics step.
    void enterStep();
    // Back to the frame's own time after the steps.
    void leaveSteps();
    void setPaused(bool p) {
        resuming_ = resuming_ || (paused_ && !p && away_);
        if (!p) away_ = false;
        paused_ = p;
    }
    // The pause under way is spent away (a hidden page, an app in the background): the
    // frame that ends it spans the time away. The game's own holds (its pause, an
    // advertisement) run frames all along, and the frame after them counts as usual.
    void markAway() { away_ = true; }
    bool paused() const { return paused_; }
    void markSceneLoad() { sceneStart_ = frameTime_; }

    double time() const { return now_; }
    double frameTime() const { return frameTime_; }
    double realtime() const { return real_; }
    double awakeTime() const { return awake_; }
    double timeSinceLevelLoad() const { return now_ - sceneStart_; }
    double deltaTime() const { return inStep_ ? kStep : delta_; }
    long long frameCount() const { return frames_; }
    long long stepCount() const { return steps_; }

private:
    double now_ = 0, frameTime_ = 0, fixedTime_ = 0, real_ = 0, awake_ = 0, delta_ = 0, acc_ = 0;
    double sceneStart_ = 0;
    long long frames_ = 0, steps_ = 0;
    bool paused_ = false, resuming_ = false, away_ = false, inStep_ = false;
};

// Read many times a step by every player: inline, and constant-initialised, so a read is
// a plain load.
inline Clock& clock() {
    static Clock c;
    return c;
}

// Short names the game reads.
namespace time {
inline double now() { return clock().time(); }
inline double realtimeSinceStartup() { return clock().realtime(); }
inline double awakeSinceStartup() { return clock().awakeTime(); }
inline double sinceLevelLoad() { return clock().timeSinceLevelLoad(); }
inline double deltaTime() { return clock().deltaTime(); }
inline constexpr double fixedDeltaTime = Clock::kStep;
}  // namespace time

}  // namespace eng
