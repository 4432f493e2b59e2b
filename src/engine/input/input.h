#pragma once
// Named axes and buttons, raw keys, pointers and the touch-control layer's state.
// Sampled once per frame by the back end and held through that frame's physics steps.
#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

enum class Key {
    Unknown = 0,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Num0, Num1, Num2, Num3, Num4, Num5, Num6, Num7, Num8, Num9,
    Escape, Space, Return, Tab, Backspace, LeftControl, RightControl, LeftShift, RightShift,
    Up, Down, Left, Right, F1, F2, F3, F11, F12,
    Count
};

Key keyFromName(std::string_view name);  // "escape", "space", "leftcontrol", "a", ...
std::string_view keyName(Key k);

// The named axes and buttons the game reads. The B set is the second human's; Start is
// any game pad's start button.
enum class Axis { Horizontal, Vertical, HorizontalB, VerticalB, Count };
enum class Button { Fire1, Fire2, Jump, Fire1B, Fire2B, Fire3B, Start, Count };
bool axisFromName(std::string_view name, Axis& out);
bool buttonFromName(std::string_view name, Button& out);
std::string_view axisName(Axis a);
std::string_view buttonName(Button b);

// A finger or the mouse on the screen, in pixels, origin top left.
struct Pointer {
    int id = 0;          // 0 is the mouse; fingers count from 1
    float x = 0, y = 0;
    bool down = false;
    bool pressed = false;   // went down this frame
    bool released = false;  // went up this frame
};

// Which kind of device the player used last; the touch controls hide for keys and pads.
enum class Device { Keyboard, Pad, Touch, Mouse };

class Input {
public:
    // Key and button state, written by the back end.
    void keyEvent(Key k, bool down);
    void setAxis(Axis a, float v) { axes_[static_cast<int>(a)] = v; }
    void buttonEvent(Button b, bool down);
    void pointerEvent(int id, float x, float y, bool down);
    void pointerMove(int id, float x, float y);
    // Called by the loop: before polling a new frame, and after a batch of physics steps.
    void beginFrame();
    void stepsRan();

    // Reads.
    float axis(Axis a) const { return axes_[static_cast<int>(a)]; }
    float axis(std::string_view name) const;
    bool button(Button b) const;
    bool button(std::string_view name) const;
    // Held now, or pressed at some point since the last frame began.
    bool key(Key k) const;
    // Some key (Unknown aside) held or pressed this frame.
    bool anyKey() const;
    // Went down this frame (an edge).
    bool keyDown(Key k) const { return pressedFrame_[idx(k)]; }
    // Went down since the last physics step read it: a press between two steps is seen once.
    bool keyDownInStep(Key k) const { return pressedStep_[idx(k)]; }
    // Held now, without the presses this frame saw.
    bool keyHeld(Key k) const { return held_[idx(k)]; }
    // What a physics step reads as held: held now, or pressed since the last batch of steps,
    // so a tap shorter than the gap between two steps still reaches one of them.
    bool keyInStep(Key k) const { return held_[idx(k)] || pressedStep_[idx(k)]; }
    bool buttonInStep(Button b) const;
    bool touchButtonInStep(std::string_view name) const;
    const std::vector<Pointer>& pointers() const { return pointers_; }

    // The touch-control layer's virtual axes and buttons, written by that layer.
    float touchHorizontal = 0, touchVertical = 0;
    bool touchFire1 = false, touchFire2 = false, touchJump = false;
    // Sets the three buttons and keeps a press for the next physics step.
    void setTouchButtons(bool fire1, bool fire2, bool jump);
    float touchAxis(std::string_view name) const;
    bool touchButton(std::string_view name) const;

    Device lastDevice = Device::Keyboard;
    bool touchScreen = false;   // the device has a touch screen

    // Device language, two letters ("fr", "en", ...).
    std::string language = "en";

private:
    static int idx(Key k) { return static_cast<int>(k); }
    static constexpr int kKeys = static_cast<int>(Key::Count);
    static constexpr int kButtons = static_cast<int>(Button::Count);
    std::array<bool, kKeys> held_{}, pressedFrame_{}, pressedStep_{}, sawFrame_{};
    std::array<float, static_cast<int>(Axis::Count)> axes_{};
    std::array<bool, kButtons> buttons_{}, buttonSeen_{}, buttonStep_{};
    std::array<bool, 3> touchStep_{};
    std::vector<Pointer> pointers_;
};

Input& input();

// The languages the game speaks, in the order languageIndex counts them.
inline constexpr std::string_view kLanguageCodes[] = {"en", "fr", "es", "de", "it", "pt"};
// French, Spanish, German, Italian, Portuguese give 1 to 5; anything else 0.
int languageIndex(std::string_view code);
// The language of the environment (LC_ALL, LC_MESSAGES, LANG), two letters.
std::string systemLanguage();

}  // namespace eng
