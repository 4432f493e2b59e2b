/*
 * Turns fingers or the mouse into a virtual stick and three buttons, and draws them. Each update()
 * decides whether the controls are in use, lets one pointer own the stick, offers the others to
 * the buttons and writes the results to the shared Input. onGUI() draws the state update() left
 * behind, and both take their positions from layout(), so the drawn buttons are the ones that
 * react.
 */
#include "engine/input/touch_controls.h"

#include <algorithm>
#include <cmath>

#include "engine/core/screen.h"
#include "engine/input/input.h"

namespace eng {
namespace {

constexpr float kDeadZone = 0.12f;
constexpr float kButtonMm = 11;  // a thumb's width

// Diameter of a button in pixels: a thumb on a phone, still big enough to see elsewhere.
float buttonSize(int width, int height) {
    float side = float(std::min(width, height));
    // Without a known density the size is 16% of the shorter side. With one, 11 mm are converted
    // and bounded: for a 1080-pixel side, 400 dpi gives 173, while 160 dpi gives 69, raised to
    // 130.
    if (TouchControls::screenDpi <= 0) return side * 0.16f;
    float px = kButtonMm / 25.4f * TouchControls::screenDpi;
    return std::clamp(px, side * 0.12f, side * 0.2f);
}

float dist(float ax, float ay, float bx, float by) { return std::hypot(ax - bx, ay - by); }

const Pointer* findPointer(int id) {
    for (const Pointer& p : input().pointers())
        if (p.id == id) return &p;
    return nullptr;
}

}  // namespace

TouchControls::Layout TouchControls::layout(int width, int height, Insets in) {
    float W = float(width), H = float(height);
    // On 2000 x 1000 without insets or density, u is 160, r 80 and m 72: the stick rests at (232,
    // 768) with radius 160, and shot, from which pass and tackle are placed, sits at (1832, 832).
    float u = buttonSize(width, height), r = u / 2, m = u * 0.45f;
    // The safe area's edges.
    float left = in.left, right = W - in.right, bottom = H - in.bottom;
    Layout l;
    l.stickZone = {left, H * 0.3f, W * 0.45f - left, bottom - H * 0.3f};
    l.stickRest = {left + m + u, bottom - m - u, u};
    Circle shot{right - m - r * 1.2f, bottom - m - r * 1.2f, r * 1.2f};
    l.buttons[Shot] = shot;
    l.buttons[Pass] = {shot.x - r * 2.9f, shot.y + r * 0.2f, r};
    l.buttons[Tackle] = {shot.x - r * 0.4f, shot.y - r * 2.8f, r};
    return l;
}

bool TouchControls::shown() const {
    if (!visibleInThisScene) return false;
    Device d = input().lastDevice;
    if (d == Device::Touch || d == Device::Mouse) return true;
    // A phone starts out with no device used yet: show the controls until keys are.
    return d == Device::Keyboard && input().touchScreen && !keysInUse_;
}

// Leaves the step latches in Input alone, so an earlier tap still reaches a step. A thumb still
// down must press again to regain the stick.
void TouchControls::clearOutputs() {
    Input& in = input();
    in.touchHorizontal = in.touchVertical = 0;
    in.touchFire1 = in.touchFire2 = in.touchJump = false;
    stickPointer_ = -1;
    std::fill(std::begin(held_), std::end(held_), false);
}

void TouchControls::update() {
    Input& in = input();
    // Touch or mouse use resets the flag; a key sets it, and it outlasts that key's release.
    if (in.lastDevice == Device::Touch || in.lastDevice == Device::Mouse) keysInUse_ = false;
    if (!keysInUse_) keysInUse_ = in.anyKey();
    if (!shown() || gui::modalOpen()) {
        clearOutputs();
        return;
    }
    Layout l = layout(screen().width, screen().height, screen().insets);
    float R = l.stickRest.r;

    // Done before the loop, so a new press can take the stick in the frame the old one let go.
    if (stickPointer_ >= 0) {
        const Pointer* p = findPointer(stickPointer_);
        if (!p || !p->down) stickPointer_ = -1;
    }
    for (const Pointer& p : in.pointers()) {
        if (stickPointer_ >= 0 || !p.pressed || !p.down || !l.stickZone.contains(p.x, p.y)) continue;
        stickPointer_ = p.id;
        // The base appears under the thumb, kept whole on the screen.
        const gui::Rect& z = l.stickZone;
        // A press near the edge starts deflected: with the zone at x 0 and R 160, a press at x 100
        // puts the base at 160, which gives 60 / 160 = 0.375 to the left.
        base_ = {std::clamp(p.x, z.x + R, z.x + z.w - R), std::clamp(p.y, z.y + R, z.y + z.h - R), R};
    }

    float h = 0, v = 0;
    if (const Pointer* p = stickPointer_ >= 0 ? findPointer(stickPointer_) : nullptr) {
        knobX_ = p->x;
        knobY_ = p->y;
        float dx = knobX_ - base_.x, dy = knobY_ - base_.y, d = std::hypot(dx, dy);
        // With R 160 and the thumb 200 away, the base moves 40, so turning back responds at once.
        if (d > R) {
            // Dragged past the rim: the base follows the thumb.
            base_.x += dx * (d - R) / d;
            base_.y += dy * (d - R) / d;
            dx *= R / d;
            dy *= R / d;
            d = R;
        }
        if (d > kDeadZone * R) {
            // Screen x grows to the right while touchHorizontal is positive for left, hence the
            // minus.
            h = -dx / R;
            v = dy / R;
        }
    }
    in.touchHorizontal = h;
    in.touchVertical = v;

    std::fill(std::begin(held_), std::end(held_), false);
    // No press edge is required, so a finger can slide from one button to another. The stick's
    // thumb presses nothing, wherever it is dragged.
    for (const Pointer& p : in.pointers()) {
        // A click that went down and up within one frame still presses the button once.
        if (!(p.down || p.pressed) || p.id == stickPointer_) continue;
        int best = -1;
        float bestD = 0;
        for (int b = 0; b < kControls; ++b) {
            float d = dist(p.x, p.y, l.buttons[b].x, l.buttons[b].y);
            if (d <= l.buttons[b].r * 1.15f && (best < 0 || d < bestD)) best = b, bestD = d;
        }
        if (best >= 0) held_[best] = true;
    }
    // Goes through setTouchButtons() rather than the fields, so a one-frame click stays latched
    // for the next physics step.
    in.setTouchButtons(held_[Pass], held_[Shot], held_[Tackle]);
}

void TouchControls::onGUI() {
    if (!shown()) return;
    Layout l = layout(screen().width, screen().height, screen().insets);
    Circle base = stickPointer_ >= 0 ? base_ : l.stickRest;
    float kx = stickPointer_ >= 0 ? knobX_ : base.x, ky = stickPointer_ >= 0 ? knobY_ : base.y;
    if (float d = dist(kx, ky, base.x, base.y); d > base.r) {
        kx = base.x + (kx - base.x) * base.r / d;
        ky = base.y + (ky - base.y) * base.r / d;
    }
    float ring = std::max(2.0f, base.r * 0.04f);
    gui::fillCircle(base.x, base.y, base.r, {0.05f, 0.1f, 0.08f, 0.28f});
    gui::strokeCircle(base.x, base.y, base.r, {1, 1, 1, 0.45f}, ring);
    gui::fillCircle(kx, ky, base.r * 0.45f, {1, 1, 1, stickPointer_ >= 0 ? 0.6f : 0.38f});
    gui::strokeCircle(kx, ky, base.r * 0.45f, {1, 1, 1, 0.7f}, ring);

    constexpr gui::Color kTint[kControls] = {{0.2f, 0.75f, 0.4f, 1}, {0.95f, 0.4f, 0.2f, 1}, {0.3f, 0.55f, 1, 1}};
    for (int b = 0; b < kControls; ++b) {
        const Circle& c = l.buttons[b];
        gui::Color fill = kTint[b];
        fill.a = held_[b] ? 0.7f : 0.38f;
        gui::fillCircle(c.x, c.y, c.r, fill);
        gui::strokeCircle(c.x, c.y, c.r, {1, 1, 1, held_[b] ? 0.9f : 0.55f}, ring);
        int font = 0;
        // The last font that fits wins, and font 0 serves when none does. For a radius of 80 the
        // limits are 48 pixels high and 128 wide.
        for (int f = 0; f < gui::kFonts; ++f)
            if (gui::fontPixels(f) <= c.r * 0.6f &&
                gui::textWidth(captions[b], gui::makeStyle(f, gui::Align::Center, gui::white)) <= c.r * 1.6f)
                font = f;
        gui::label({c.x - c.r, c.y - c.r, 2 * c.r, 2 * c.r}, captions[b], gui::makeStyle(font, gui::Align::Center, {1, 1, 1, 0.9f}));
    }
}

}  // namespace eng
