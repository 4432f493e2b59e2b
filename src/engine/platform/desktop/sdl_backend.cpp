/*
 * Runs the SDL window, its GL context, and the input and timing of a frame. init must succeed
 * before the rest is used: it makes the window and context and fills the shared screen() and
 * input(). poll then turns SDL events into Input calls, refreshes screen() and merges keys, pads
 * and hooks; render draws at the size poll stored; present swaps the buffers and, on the desktop,
 * waits out the frame. The std::function hooks are optional and tested before each call.
 */
#include "engine/platform/desktop/sdl_backend.h"

#include <SDL.h>
#include <epoxy/gl.h>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#include <emscripten/html5.h>
#endif

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/screen.h"
#include "engine/input/bindings.h"
#include "engine/input/input.h"
#include "engine/platform/desktop/game_pads.h"
#include "engine/scene/scene_manager.h"

namespace eng {
namespace {

constexpr double kFrameCap = 1.0 / 60.0;

double nowSeconds() {
    return static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(SDL_GetPerformanceFrequency());
}

// The drawing buffer's size. A page may size its canvas below SDL's idea of it (the
// match's resolution stepping down), so the web reads the canvas itself.
void drawableSize(SDL_Window* window, int* w, int* h) {
#ifdef __EMSCRIPTEN__
    (void)window;
    emscripten_get_canvas_element_size("#canvas", w, h);
#else
    SDL_GL_GetDrawableSize(window, w, h);
#endif
}

// Letters and digits map by offset, so Key::A and Key::Num0 must each start a run in SDL's order:
// SDLK_c is SDLK_a + 2 and becomes Key::A + 2. Other keys need a case here, or they become
// Unknown, which poll drops.
Key mapKey(SDL_Keycode k) {
    if (k >= SDLK_a && k <= SDLK_z) return static_cast<Key>(static_cast<int>(Key::A) + (k - SDLK_a));
    if (k >= SDLK_0 && k <= SDLK_9) return static_cast<Key>(static_cast<int>(Key::Num0) + (k - SDLK_0));
    switch (k) {
        case SDLK_ESCAPE: case SDLK_AC_BACK: return Key::Escape;
        case SDLK_SPACE: return Key::Space;
        case SDLK_RETURN: return Key::Return;
        case SDLK_TAB: return Key::Tab;
        case SDLK_BACKSPACE: return Key::Backspace;
        case SDLK_LCTRL: return Key::LeftControl;
        case SDLK_RCTRL: return Key::RightControl;
        case SDLK_LSHIFT: return Key::LeftShift;
        case SDLK_RSHIFT: return Key::RightShift;
        case SDLK_UP: return Key::Up;
        case SDLK_DOWN: return Key::Down;
        case SDLK_LEFT: return Key::Left;
        case SDLK_RIGHT: return Key::Right;
        case SDLK_F1: return Key::F1;
        case SDLK_F2: return Key::F2;
        case SDLK_F3: return Key::F3;
        case SDLK_F11: return Key::F11;
        case SDLK_F12: return Key::F12;
        default: return Key::Unknown;
    }
}

}  // namespace

// Each side is bounded by the smaller of the viewport and renderbuffer limits. With a viewport of
// 16384x16384 and a renderbuffer of 8192, a 10000x2000 drawable is refused for its width and the
// text says at most 8192x8192.
std::string whyBeyondGpu(int width, int height, const GpuLimits& limits) {
    const int w = std::min(limits.viewportWidth, limits.renderbuffer);
    const int h = std::min(limits.viewportHeight, limits.renderbuffer);
    if (width <= w && height <= h) return {};
    return std::to_string(width) + "x" + std::to_string(height) + " pixels are more than this GPU draws (at most " +
           std::to_string(w) + "x" + std::to_string(h) + ")";
}

std::string SdlBackend::whyTooLargeForGpu() const {
    GpuLimits limits;
    GLint dims[2] = {0, 0}, renderbuffer = 0;
    glGetIntegerv(GL_MAX_VIEWPORT_DIMS, dims);
    glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &renderbuffer);
    limits.viewportWidth = dims[0];
    limits.viewportHeight = dims[1];
    limits.renderbuffer = renderbuffer;
    int w = 0, h = 0;
    drawableSize(window_, &w, &h);
    return whyBeyondGpu(w, h, limits);
}

// The context goes before its window and SDL_Quit comes last; the null tests let this run after an
// init that stopped half-way.
SdlBackend::~SdlBackend() {
    if (gl_) SDL_GL_DeleteContext(gl_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_Quit();
}

bool SdlBackend::init(const WindowOptions& o) {
    // Stops SDL from adding mouse events for touches; poll also drops any marked
    // SDL_TOUCH_MOUSEID, so a finger doesn't count as the mouse too.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS) != 0) {
        ELOG_ERROR("cannot start the video system: {}", SDL_GetError());
        return false;
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver && std::string_view(driver) == "offscreen")
        ELOG_WARN("no display found: SDL is using its offscreen video driver, nothing will be shown");
#ifdef __EMSCRIPTEN__
    // WebGL 2.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
#else
    // SDL reads these attributes while creating the window and context, so they must be set before
    // SDL_CreateWindow.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
#endif
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (o.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_ = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.width, o.height, flags);
    if (!window_) {
        ELOG_ERROR("cannot open a window: {}", SDL_GetError());
        return false;
    }
    gl_ = SDL_GL_CreateContext(window_);
    if (!gl_) {
        ELOG_ERROR("cannot create an OpenGL 3.3 core context: {}", SDL_GetError());
        return false;
    }
#ifndef __EMSCRIPTEN__
    // epoxy_gl_version gives major * 10 + minor, so 3.3 is 33; it needs the current context made
    // just above.
    if (epoxy_gl_version() < 33) {
        ELOG_ERROR("OpenGL 3.3 is needed, this machine offers {}.{}", epoxy_gl_version() / 10, epoxy_gl_version() % 10);
        return false;
    }
#endif
    SDL_GL_SetSwapInterval(1);
    fullscreen_ = o.fullscreen;
    int w, h;
    drawableSize(window_, &w, &h);
    screen().width = w;
    screen().height = h;
    input().touchScreen = SDL_GetNumTouchDevices() > 0;
#ifdef __EMSCRIPTEN__
    // A browser reports its touch screen before the first touch.
    input().touchScreen = input().touchScreen || EM_ASM_INT(return navigator.maxTouchPoints > 0 ? 1 : 0;);
#endif
    input().language = systemLanguage();
    if (SDL_Locale* loc = SDL_GetPreferredLocales(); loc) {
        // SDL ends the locale list with a null language, so an empty list leaves systemLanguage's
        // answer standing. The list is one block, released by one SDL_free.
        if (loc[0].language) input().language = loc[0].language;
        SDL_free(loc);
    }
    openGamePads();
    ELOG_INFO("window {}x{} on {}, {}", w, h, driver ? driver : "?", reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    return true;
}

void SdlBackend::toggleFullscreen() {
    fullscreen_ = !fullscreen_;
    SDL_SetWindowFullscreen(window_, fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

double SdlBackend::poll(Input& in) {
    SDL_Event e;
    float mouseScaleX = 1, mouseScaleY = 1;
    {
        int ww, wh, dw, dh;
        SDL_GetWindowSize(window_, &ww, &wh);
        drawableSize(window_, &dw, &dh);
        // Mouse events come in window units while Input gets drawable pixels: a 1280-wide window
        // over a 2560-pixel drawable scales by 2, so x 100 becomes 200. A zero-sized window keeps
        // 1 and avoids dividing by zero.
        if (ww > 0 && wh > 0) { mouseScaleX = float(dw) / ww; mouseScaleY = float(dh) / wh; }
    }
    while (SDL_PollEvent(&e)) {
        if (onEvent) onEvent(e);
        switch (e.type) {
            case SDL_QUIT: quit(); break;
            case SDL_APP_WILLENTERBACKGROUND: App::setPaused(true); break;
            case SDL_APP_DIDENTERFOREGROUND: App::setPaused(false); break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) App::setPaused(true);
                if (e.window.event == SDL_WINDOWEVENT_RESTORED) App::setPaused(false);
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                // Auto-repeat is dropped, so a held key gives one down and one up.
                if (e.key.repeat) break;
                bool down = e.type == SDL_KEYDOWN;
                if (down && e.key.keysym.sym == SDLK_F11) toggleFullscreen();
                Key k = mapKey(e.key.keysym.sym);
                if (k != Key::Unknown) in.keyEvent(k, down);
                // A phone's back key, or the browser's back gesture, is no keyboard in use.
                if (e.key.keysym.sym != SDLK_AC_BACK) in.lastDevice = Device::Keyboard;
                break;
            }
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
                in.pointerEvent(0, e.button.x * mouseScaleX, e.button.y * mouseScaleY, e.type == SDL_MOUSEBUTTONDOWN);
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.which == SDL_TOUCH_MOUSEID) break;
                in.pointerMove(0, e.motion.x * mouseScaleX, e.motion.y * mouseScaleY);
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERUP:
            case SDL_FINGERMOTION: {
                // Fingers take ids 1 to 65536, clear of the mouse's 0 and matching the range
                // parseScript accepts.
                int id = 1 + static_cast<int>(e.tfinger.fingerId & 0xffff);
                // Finger positions are fractions of the window, so they are multiplied by the
                // size; during this loop screen() still holds what was stored before it.
                float x = e.tfinger.x * screen().width, y = e.tfinger.y * screen().height;
                if (e.type == SDL_FINGERMOTION) in.pointerMove(id, x, y);
                else in.pointerEvent(id, x, y, e.type == SDL_FINGERDOWN);
                in.touchScreen = true;
                break;
            }
            case SDL_CONTROLLERDEVICEADDED: openGamePads(); break;
            case SDL_CONTROLLERBUTTONDOWN: in.lastDevice = Device::Pad; break;
            default: break;
        }
    }
    // Read again after the events, since a resize or F11 among them can change the drawable.
    int w, h;
    drawableSize(window_, &w, &h);
    screen().width = w;
    screen().height = h;

    // Scripted keys and pointers count as the devices' own; scripted axes and buttons
    // hold over what the keys and pads say.
    if (afterEvents) afterEvents(in);
    // Order matters: pads overwrite the key axes in named, apply hands the result to Input, and
    // afterPoll runs last so that its values win.
    NamedInput named = fromKeys(in);
    mergeGamePads(named, in);
    apply(named, in);
    if (afterPoll) afterPoll(in);

    double t = nowSeconds();
    // The first poll has no earlier time (last_ is -1), so it reports 1/60 s. last_ is stored on
    // the steady clock too, so switching that off later gives a normal dt.
    double dt = last_ < 0 || steadyClock ? kFrameCap : t - last_;
    last_ = t;
    return dt;
}

void SdlBackend::render(Scene& s) {
    glViewport(0, 0, screen().width, screen().height);
    if (onRender) {
        onRender(s);
    } else {
        glClearColor(0.05f, 0.08f, 0.1f, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
}

void SdlBackend::beginGui() {
    if (onBeginGui) onBeginGui();
}

void SdlBackend::endGui() {
    if (onEndGui) onEndGui();
}

namespace {
// Taken while the program loads, before main: what "after start" counts from.
const std::chrono::steady_clock::time_point kLoaded = std::chrono::steady_clock::now();
}  // namespace

void SdlBackend::present() {
    if (beforePresent) beforePresent();
    SDL_GL_SwapWindow(window_);
    if (!presented_) {
        presented_ = true;
        char when[32];
        std::snprintf(when, sizeof when, "%.3f",
                      std::chrono::duration<double>(std::chrono::steady_clock::now() - kLoaded).count());
        ELOG_INFO("first frame drawn {} s after start", when);
    }
    if (afterPresent) afterPresent();
#ifdef __EMSCRIPTEN__
    // The browser paces the frames.
    return;
#endif
    // Vsync may be off or faster than 60 Hz: hold the cap ourselves.
    double t = nowSeconds();
    // Deadlines advance by a fixed 1/60 s, so a frame a few milliseconds late is made up by
    // shorter waits after it. More than 0.25 s behind, the schedule restarts from now; otherwise a
    // long stall would be followed by a burst of frames without waits.
    if (nextFrame_ == 0 || t - nextFrame_ > 0.25) nextFrame_ = t;
    nextFrame_ += kFrameCap;
    double wait = nextFrame_ - nowSeconds();
    // SDL_Delay may oversleep, so it aims about 1 ms early and the loop below spins for the rest:
    // a wait of 0.0105 s asks for 9 ms. Waits of 2 ms or less only spin.
    if (wait > 0.002) SDL_Delay(static_cast<Uint32>((wait - 0.001) * 1000));
    while (nowSeconds() < nextFrame_) {
    }
}

}  // namespace eng
