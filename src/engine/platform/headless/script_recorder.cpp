#include "engine/platform/headless/script_recorder.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <string>

#include "engine/core/app.h"
#include "engine/platform/headless/script.h"
#include "engine/scene/scene_manager.h"

namespace eng {
namespace {

// The shortest text that reads back as the same float.
std::string exact(float v) {
    char buf[32];
#ifdef __EMSCRIPTEN__
    // The web build's C++ library has no floating-point to_chars; nine digits read back exactly.
    return std::string(buf, static_cast<std::size_t>(std::snprintf(buf, sizeof buf, "%.9g", v)));
#else
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    return ec == std::errc() ? std::string(buf, end) : "0";
#endif
}

}  // namespace

void ScriptRecorder::comment(std::string_view text) { out_ << "# " << text << '\n'; }

void ScriptRecorder::put(long long frame, std::string_view event) {
    out_ << frame << ' ' << event << '\n';
    wrote_ = true;
}

void ScriptRecorder::pointerEvent(long long frame, const char* verb, const Pointer& p) {
    std::string e = std::string(verb) + ' ' + exact(p.x) + ' ' + exact(p.y);
    if (p.id != 0) e += ' ' + std::to_string(p.id);
    put(frame, e);
    // The player takes a press or release for the mouse or a finger, a move for neither.
    if (std::string_view(verb) != "move") replayDevice_ = p.id == 0 ? Device::Mouse : Device::Touch;
}

void ScriptRecorder::sample(long long frame, const Input& in) {
    wrote_ = false;
    // The game's own pauses come back from the input that made them.
    if (App::inBackground() != paused_) {
        paused_ = App::inBackground();
        put(frame, paused_ ? "pause" : "resume");
    }
    // Axes and buttons are written whole at the start, so that the replay holds them
    // over whatever keys and pads it has. They go before the keys and pointers of their
    // frame: the device a frame's last event names is most often the one used last.
    for (int a = 0; a < static_cast<int>(Axis::Count); ++a) {
        float v = in.axis(static_cast<Axis>(a));
        if (started_ && v == axes_[a]) continue;
        put(frame, "axis " + std::string(axisName(static_cast<Axis>(a))) + ' ' + exact(v));
        replayDevice_ = Device::Pad;
        axes_[a] = v;
    }
    for (int b = 0; b < static_cast<int>(Button::Count); ++b) {
        bool v = in.button(static_cast<Button>(b));
        if (started_ && v == buttons_[b]) continue;
        put(frame, "button " + std::string(buttonName(static_cast<Button>(b))) + (v ? " down" : " up"));
        replayDevice_ = Device::Pad;
        buttons_[b] = v;
    }
    for (int i = 1; i < static_cast<int>(Key::Count); ++i) {
        Key k = static_cast<Key>(i);
        bool held = in.keyHeld(k);
        std::string name(keyName(k));
        auto key = [&](bool down) {
            put(frame, std::string("key ") + (down ? "down " : "up ") + name);
            replayDevice_ = Device::Keyboard;
        };
        if (in.keyDown(k)) {
            // Went down this frame: from up, or released and pressed again; maybe up again.
            if (keys_[i]) key(false);
            key(true);
            if (!held) key(false);
        } else if (held != keys_[i]) {
            key(held);
        }
        keys_[i] = held;
    }
    for (const Pointer& p : in.pointers()) {
        auto was = std::find_if(pointers_.begin(), pointers_.end(), [&](const Pointer& q) { return q.id == p.id; });
        if (p.pressed && p.released) {
            // Up and down again (still down), or down and up again (up now).
            pointerEvent(frame, p.down ? "up" : "down", p);
            pointerEvent(frame, p.down ? "down" : "up", p);
        } else if (p.pressed) {
            pointerEvent(frame, "down", p);
        } else if (p.released) {
            pointerEvent(frame, "up", p);
        } else if (was == pointers_.end() || was->x != p.x || was->y != p.y) {
            pointerEvent(frame, "move", p);
        }
    }
    pointers_ = in.pointers();
    if (in.lastDevice != replayDevice_) put(frame, "device " + std::string(deviceName(in.lastDevice)));
    replayDevice_ = in.lastDevice;
    if (quitRequested() && !quit_) {
        quit_ = true;
        put(frame, "quit");
    }
    started_ = true;
    if (wrote_) out_.flush();
}

}  // namespace eng
