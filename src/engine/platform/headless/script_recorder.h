#pragma once
// Writes what a person does as a script (the format ScriptPlayer reads): once per frame,
// after the back end has sampled its devices, every change of a key, a named axis or
// button, a pointer, the device used last, and pause, resume or quit. Played back on the
// same seed, the script gives every frame the input this one had.
#include <array>
#include <ostream>
#include <string_view>
#include <vector>

#include "engine/input/input.h"

namespace eng {

class ScriptRecorder {
public:
    explicit ScriptRecorder(std::ostream& out) : out_(out) {}
    void comment(std::string_view text);
    void sample(long long frame, const Input& in);

private:
    void put(long long frame, std::string_view event);
    void pointerEvent(long long frame, const char* verb, const Pointer& p);

    std::ostream& out_;
    bool started_ = false, paused_ = false, quit_ = false, wrote_ = false;
    std::array<bool, static_cast<int>(Key::Count)> keys_{};
    std::array<float, static_cast<int>(Axis::Count)> axes_{};
    std::array<bool, static_cast<int>(Button::Count)> buttons_{};
    std::vector<Pointer> pointers_;
    Device replayDevice_ = Device::Keyboard;  // what the replay will have so far
};

}  // namespace eng
