#pragma once
// Scripted input: one event per line, the frame number first.
//   120 tap 640 360        down this frame, up the next
//   130 down X Y / up X Y  the mouse at screen pixels; a last number names a finger (1, 2, ...)
//   135 move X Y           the pointer moves without going down or up (ID as for down)
//   140 key down escape    key up NAME
//   150 axis Horizontal 0.5
//   160 button Fire2 down  (or up)
//   165 device pad         the device used last: keyboard, pad, touch or mouse
//   170 pause / resume / quit
// '#' starts a comment.
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "engine/input/input.h"

namespace eng {

bool deviceFromName(std::string_view name, Device& out);
std::string_view deviceName(Device d);

struct ScriptEvent {
    enum class Kind { Down, Up, Move, Key, Axis, Button, Device, Pause, Resume, Quit };
    long long frame = 0;
    Kind kind = Kind::Quit;
    float x = 0, y = 0, value = 0;
    int pointer = 0;  // 0 the mouse, fingers from 1
    eng::Device device = eng::Device::Keyboard;
    bool down = false;
    Key key = Key::Unknown;
    eng::Axis axis = eng::Axis::Horizontal;
    eng::Button button = eng::Button::Fire1;
};

struct ScriptError {
    std::string file;
    int line = 0;  // 0: the file as a whole
    std::string reason;
    std::string message() const { return file + (line ? ":" + std::to_string(line) : "") + ": " + reason; }
};

// Events sorted by frame (stable for events of one frame), or the first error.
std::variant<std::vector<ScriptEvent>, ScriptError> parseScript(const std::string& text,
                                                                const std::string& fileName);
// The same for a file: also an error when it is a folder or cannot be read.
std::variant<std::vector<ScriptEvent>, ScriptError> loadScriptFile(const std::string& path);

// Feeds a script's events to the input frame by frame. Scripted axes and buttons hold
// until the script changes them, even where a back end re-reads its devices each frame.
// A back end plays the frame's events, binds its keys and devices, then holds.
class ScriptPlayer {
public:
    explicit ScriptPlayer(std::vector<ScriptEvent> events = {}) : events_(std::move(events)) {}
    void events(long long frame, Input& in);
    // One event out of turn, as if the script had it now.
    void play(const ScriptEvent& e, Input& in);
    void hold(Input& in) const;

private:
    std::vector<ScriptEvent> events_;
    std::size_t next_ = 0;
    std::vector<std::pair<eng::Axis, float>> axes_;
    std::vector<std::pair<eng::Button, bool>> buttons_;
};

}  // namespace eng
