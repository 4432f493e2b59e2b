/*
 * Turns device events into state that frame code and physics steps can both poll without missing
 * short presses. An event updates the held state and, on a press, sets latches with two lifetimes:
 * beginFrame() clears the per-frame ones, stepsRan() the per-step ones, and the reads combine held
 * state with the latch that suits their caller. The rest maps names to enum values through tables,
 * and locale strings to languages.
 */
#include "engine/input/input.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>

namespace eng {
namespace {
// Indexed by Key, so the order must follow the enum; the assert below compares lengths only.
constexpr std::string_view kKeyNames[] = {
    "unknown", "a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l", "m", "n", "o", "p", "q",
    "r", "s", "t", "u", "v", "w", "x", "y", "z", "0", "1", "2", "3", "4", "5", "6", "7", "8", "9",
    "escape", "space", "return", "tab", "backspace", "leftcontrol", "rightcontrol", "leftshift",
    "rightshift", "up", "down", "left", "right", "f1", "f2", "f3", "f11", "f12"};
static_assert(std::size(kKeyNames) == static_cast<std::size_t>(Key::Count));
constexpr std::string_view kAxisNames[] = {"Horizontal", "Vertical", "HorizontalB", "VerticalB"};
constexpr std::string_view kButtonNames[] = {"Fire1", "Fire2", "Jump", "Fire1B", "Fire2B", "Fire3B", "Start"};
static_assert(std::size(kButtonNames) == static_cast<std::size_t>(Button::Count));
}  // namespace

// The search starts at 1 because entry 0 means Unknown, which is also the result when nothing
// matches; "Escape" finds entry 37.
Key keyFromName(std::string_view name) {
    std::string lower(name);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    for (std::size_t i = 1; i < std::size(kKeyNames); ++i)
        if (kKeyNames[i] == lower) return static_cast<Key>(i);
    return Key::Unknown;
}

std::string_view keyName(Key k) { return kKeyNames[static_cast<int>(k)]; }

// Case must match exactly, and out stays untouched on false.
bool axisFromName(std::string_view name, Axis& out) {
    for (std::size_t i = 0; i < std::size(kAxisNames); ++i)
        if (kAxisNames[i] == name) { out = static_cast<Axis>(i); return true; }
    return false;
}

bool buttonFromName(std::string_view name, Button& out) {
    for (std::size_t i = 0; i < std::size(kButtonNames); ++i)
        if (kButtonNames[i] == name) { out = static_cast<Button>(i); return true; }
    return false;
}

std::string_view axisName(Axis a) { return kAxisNames[static_cast<int>(a)]; }

std::string_view buttonName(Button b) { return kButtonNames[static_cast<int>(b)]; }

void Input::keyEvent(Key k, bool down) {
    int i = idx(k);
    // Only the change from up to down sets the latches, so repeated down events for a held key
    // make no new edge. A release leaves them set: a key pressed and let go within one frame is
    // still reported by key().
    if (down && !held_[i]) {
        pressedFrame_[i] = pressedStep_[i] = sawFrame_[i] = true;
    }
    held_[i] = down;
}

void Input::buttonEvent(Button b, bool down) {
    int i = static_cast<int>(b);
    buttons_[i] = down;
    // Unlike a key, a button sets its latches on each down event, even when already down.
    if (down) buttonSeen_[i] = buttonStep_[i] = true;
}

void Input::pointerEvent(int id, float x, float y, bool down) {
    auto it = std::find_if(pointers_.begin(), pointers_.end(), [id](const Pointer& p) { return p.id == id; });
    if (it == pointers_.end()) {
        pointers_.push_back({id, x, y, false, false, false});
        it = pointers_.end() - 1;
    }
    it->x = x;
    it->y = y;
    if (down && !it->down) it->pressed = true;
    if (!down && it->down) it->released = true;
    it->down = down;
    lastDevice = id == 0 ? Device::Mouse : Device::Touch;
}

void Input::pointerMove(int id, float x, float y) {
    for (auto& p : pointers_)
        if (p.id == id) { p.x = x; p.y = y; return; }
    pointers_.push_back({id, x, y, false, false, false});
}

void Input::beginFrame() {
    pressedFrame_.fill(false);
    sawFrame_.fill(false);
    buttonSeen_.fill(false);
    // Lifted fingers are forgotten once their release has been seen for a frame.
    pointers_.erase(std::remove_if(pointers_.begin(), pointers_.end(),
                                   [](const Pointer& p) { return p.id != 0 && !p.down && !p.pressed && !p.released; }),
                    pointers_.end());
    // Cleared after the erase, so a finger lifted in frame 1 stays listed without edges through
    // frame 2 and goes at the start of frame 3.
    for (auto& p : pointers_) p.pressed = p.released = false;
}

// Presses stay latched over frames in which no step ran, until this call.
void Input::stepsRan() {
    pressedStep_.fill(false);
    buttonStep_.fill(false);
    touchStep_.fill(false);
}

bool Input::buttonInStep(Button b) const {
    int i = static_cast<int>(b);
    return buttons_[i] || buttonStep_[i];
}

void Input::setTouchButtons(bool fire1, bool fire2, bool jump) {
    touchFire1 = fire1;
    touchFire2 = fire2;
    touchJump = jump;
    // The OR keeps an earlier press alive when a later call passes false; stepsRan() drops it.
    touchStep_[0] = touchStep_[0] || fire1;
    touchStep_[1] = touchStep_[1] || fire2;
    touchStep_[2] = touchStep_[2] || jump;
}

bool Input::touchButtonInStep(std::string_view name) const {
    if (name == "Fire1") return touchFire1 || touchStep_[0];
    if (name == "Fire2") return touchFire2 || touchStep_[1];
    if (name == "Jump") return touchJump || touchStep_[2];
    return false;
}

float Input::axis(std::string_view name) const {
    Axis a;
    return axisFromName(name, a) ? axis(a) : 0.0f;
}

bool Input::button(Button b) const {
    int i = static_cast<int>(b);
    return buttons_[i] || buttonSeen_[i];
}

bool Input::button(std::string_view name) const {
    Button b;
    return buttonFromName(name, b) && button(b);
}

bool Input::key(Key k) const { return held_[idx(k)] || sawFrame_[idx(k)]; }

bool Input::anyKey() const {
    // Searching from index 1 leaves out Unknown.
    return std::memchr(held_.data() + 1, true, kKeys - 1) || std::memchr(sawFrame_.data() + 1, true, kKeys - 1);
}

float Input::touchAxis(std::string_view name) const {
    if (name == "Horizontal") return touchHorizontal;
    if (name == "Vertical") return touchVertical;
    return 0;
}

bool Input::touchButton(std::string_view name) const {
    if (name == "Fire1") return touchFire1;
    if (name == "Fire2") return touchFire2;
    if (name == "Jump") return touchJump;
    return false;
}

Input& input() {
    static Input in;
    return in;
}

int languageIndex(std::string_view code) {
    // Starts at 1 because "en" and no match both give 0. "pt_BR" is cut to "pt" and gives 5.
    for (std::size_t i = 1; i < std::size(kLanguageCodes); ++i)
        if (code.substr(0, 2) == kLanguageCodes[i]) return static_cast<int>(i);
    return 0;
}

std::string systemLanguage() {
    // The first variable that is set, not empty and neither "C" nor "POSIX" wins: with LC_ALL=C,
    // LC_MESSAGES unset and LANG=fr_FR.UTF-8 the result is "fr".
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* v = std::getenv(var);
        if (v && *v && std::string_view(v) != "C" && std::string_view(v) != "POSIX") {
            std::string s(v);
            return s.substr(0, std::min<std::size_t>(2, s.size()));
        }
    }
    return "en";
}

}  // namespace eng
