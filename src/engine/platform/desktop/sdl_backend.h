#pragma once
// The desktop back end: an SDL2 window with a GL 3.3 core context, keyboard, mouse,
// touch and game controllers, and a steady 60 fps cap.
#include <functional>
#include <string>

#include "engine/core/app.h"

struct SDL_Window;
union SDL_Event;

namespace eng {

// The largest frame buffer a GPU draws into.
struct GpuLimits {
    int viewportWidth = 0, viewportHeight = 0;  // GL_MAX_VIEWPORT_DIMS
    int renderbuffer = 0;                       // GL_MAX_RENDERBUFFER_SIZE, a side
};
// Why a drawable of width x height is more than a GPU with `limits` draws; empty when it fits.
std::string whyBeyondGpu(int width, int height, const GpuLimits& limits);

struct WindowOptions {
    int width = 1280, height = 720;
    bool fullscreen = false;
    std::string title = "Elevens";
};

class SdlBackend : public Backend {
public:
    ~SdlBackend() override;
    // False (with one log line) when no window or GL 3.3 context can be had.
    bool init(const WindowOptions& o);

    double poll(Input& in) override;
    void render(Scene& s) override;
    void beginGui() override;
    void endGui() override;
    void present() override;

    // Why the window's drawable is more than this GPU draws, empty when it fits; asked
    // once init has made the context.
    std::string whyTooLargeForGpu() const;

    SDL_Window* window() const { return window_; }
    // Filled in by the renderer and the GUI when they start.
    std::function<void(Scene&)> onRender;
    std::function<void()> onBeginGui, onEndGui;
    std::function<void(const SDL_Event&)> onEvent;
    std::function<void(Input&)> afterEvents;  // scripted keys and pointers, before the bindings
    std::function<void(Input&)> afterPoll;  // scripted axes and buttons go over the devices' own
    std::function<void()> beforePresent;  // the finished frame is still in the back buffer
    std::function<void()> afterPresent;

    // Every frame counts as 1/60 s, as on the headless clock, whatever the wall clock
    // says: a recorded or replayed game then steps exactly as its replay will.
    bool steadyClock = false;

private:
    void toggleFullscreen();
    SDL_Window* window_ = nullptr;
    void* gl_ = nullptr;
    double last_ = -1;
    double nextFrame_ = 0;
    bool presented_ = false;
    bool fullscreen_ = false;
};

}  // namespace eng
