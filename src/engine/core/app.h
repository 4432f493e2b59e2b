#pragma once
// The frame loop. One frame: poll input, the physics steps the clock owes (each: every
// component's step, then the world's step with its reports), every frame routine, the
// animation players, rendering, the GUI pass, then a pending scene load and the commit
// of whatever the frame wrote to the preferences.
#include <functional>
#include <string>
#include <vector>

namespace eng {

class Scene;
class Input;

class Backend {
public:
    virtual ~Backend() = default;
    // Reads this frame's events into the input; returns the wall-clock seconds since the
    // previous frame. Pause, resume and quit requests go to the app.
    virtual double poll(Input& in) = 0;
    virtual void render(Scene& s) = 0;
    virtual void beginGui() = 0;
    virtual void endGui() = 0;
    // Shows the frame and waits for the frame cap.
    virtual void present() = 0;
};

// Work that other engine modules add to a frame (the animation players, for one).
struct FrameHooks {
    std::vector<std::function<void(Scene&)>> afterUpdate;  // after every frame routine
    std::vector<std::function<void(Scene&)>> afterStep;    // after each physics world step
    std::vector<std::function<void(Scene&)>> beforeRender; // every frame, paused ones too
    std::vector<std::function<void()>> beforeGui, afterGui;  // around the scene's GUI pass
    std::vector<std::function<void()>> endOfFrame;         // after the scene load, last
};
FrameHooks& frameHooks();

class App {
public:
    explicit App(Backend& b) : backend_(b) {}
    // Runs frames until quit, or until maxFrames have run (negative: no limit).
    int run(const std::string& firstScene, long long maxFrames = -1);
    // One frame; false once the app should stop.
    bool frame();
    // The system sent the app to the background, or brought it back.
    static void setPaused(bool paused);
    // The game's own pauses (a full-screen advertisement, the pause menu), one per owner.
    // The clock stands while any is held or the app is in the background; a paused frame
    // runs no physics step and no frame routine, only the drawing and the GUI pass.
    static void setHeld(const void* owner, bool held);
    static bool inBackground();

private:
    Backend& backend_;
};

}  // namespace eng
