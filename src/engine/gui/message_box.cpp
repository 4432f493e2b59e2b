/*
 * Shows a modal box and turns a tap, Return or Fire1 into one callback. show stores the texts and
 * callbacks, resets the Fire1 tracking and opens the modal layer; onGUI then works out the layout
 * afresh on each pass, draws it inside a ModalScope and collects the outcome as button 1 or 2;
 * press hides the box and runs that button's callback. Hiding and destruction both take the box
 * off the modal stack.
 */
#include "engine/gui/message_box.h"

#include <algorithm>

#include "engine/core/screen.h"
#include "engine/gui/layout.h"
#include "engine/input/input.h"

namespace eng::gui {
namespace {

constexpr Color kDim{0, 0, 0, 0.45f};
constexpr Color kShadow{0, 0, 0, 0.45f};
constexpr Color kHeader{0.11f, 0.42f, 0.25f, 1};
constexpr Color kBody{0.06f, 0.09f, 0.13f, 0.97f};
constexpr Color kRim{0.45f, 0.8f, 0.55f, 0.55f};
constexpr Color kFocus{0.98f, 0.8f, 0.25f, 1};

Style textStyle(int font) {
    Style s = makeStyle(font, Align::Center, {0.92f, 0.95f, 0.97f, 1});
    s.wrap = true;
    return s;
}

}  // namespace

// Content and callbacks are copied; visibility and input state keep their defaults, since the
// modal stack knows a box by its address.
MessageBox::MessageBox(const MessageBox& o)
    : ComponentOf<MessageBox>(o), title_(o.title_), text_(o.text_), button1_(o.button1_), button2_(o.button2_), on1_(o.on1_), on2_(o.on2_) {}

// A dead owner left on the stack would keep every button outside its scope from reacting.
MessageBox::~MessageBox() { closeModal(this); }

void MessageBox::show(std::string title, std::string text, std::string button1, std::string button2,
                      Callback onButton1, Callback onButton2) {
    title_ = std::move(title);
    text_ = std::move(text);
    button1_ = button1.empty() ? "OK" : std::move(button1);
    button2_ = std::move(button2);
    on1_ = std::move(onButton1);
    on2_ = std::move(onButton2);
    visible_ = true;
    // Treats Fire1 as already down, so a button held while the box opens gives no fresh press; the
    // release seen next is ignored because firePressed_ is false.
    fireWasDown_ = true;
    firePressed_ = false;
    focus_ = 1;
    openModal(this);
}

void MessageBox::hide() {
    visible_ = false;
    closeModal(this);
}

MessageBox::Layout MessageBox::layout() const {
    int W = screen().width, H = screen().height;
    // A screen held upright keeps the sizes it shows held sideways.
    float s = layoutScale(std::max(W, H), std::min(W, H));
    int font = std::clamp(deviceSizeClass(W, H) - 1, 0, kFonts - 1);
    int titleFont = std::min(font + 1, kFonts - 1);
    // The floors in CSS pixels; a button no lower than a finger.
    const float g = screen().guiScale;
    // At 1280 x 800 with a guiScale of 1, s is 1, pad 30, width 760 and each button 280 x 76; two
    // buttons start 85 from the panel's left edge with 30 between them.
    float pad = std::max(14 * g, 30 * s);
    float width = std::min(W * 0.92f, std::max(300 * g, 760 * s));
    float textW = width - 2 * pad;
    float headerH = fontPixels(titleFont) + pad;
    float textH = textHeight(text_, textStyle(font), textW);
    float buttonH = std::max(fingerPixels(), 76 * s), buttonW = std::min((width - 3 * pad) / 2, std::max(130 * g, 280 * s));
    float height = std::min(H * 0.94f, headerH + pad + textH + pad + buttonH + pad);

    Layout l;
    l.textFont = font;
    l.panel = {(W - width) / 2, (H - height) / 2, width, height};
    l.header = {l.panel.x, l.panel.y, width, headerH};
    l.text = {l.panel.x + pad, l.panel.y + headerH + pad, textW, textH};
    float by = l.panel.y + height - pad - buttonH;
    if (button2_.empty()) {
        l.button1 = {l.panel.x + (width - buttonW) / 2, by, buttonW, buttonH};
    } else {
        float gap = pad;
        float x0 = l.panel.x + (width - 2 * buttonW - gap) / 2;
        l.button1 = {x0, by, buttonW, buttonH};
        l.button2 = {x0 + buttonW + gap, by, buttonW, buttonH};
    }
    return l;
}

void MessageBox::press(int which) {
    // A copy, because the callback may show this box again, replacing on1_ and on2_, or destroy
    // it. Hiding comes first, so that a box shown anew stays open.
    Callback cb = which == 1 ? on1_ : on2_;
    hide();
    if (cb) cb();
}

void MessageBox::onGUI() {
    const Input& in = input();
    const bool fire = in.button(Button::Fire1);
    const bool fireDown = fire && !fireWasDown_, fireUp = !fire && fireWasDown_;
    fireWasDown_ = fire;
    if (!visible_) return;
    openModal(this);  // a box shown before its scene's first pass is still on top
    // A box under another one leaves the keys and the pad to it.
    const bool keys = modalOnTop(this);
    if (fireDown && keys) firePressed_ = true;
    if (const float stick = in.axis(Axis::Horizontal); keys && !button2_.empty() && stick != 0)
        focus_ = stick < 0 ? 1 : 2;

    ModalScope scope(this);
    Layout l = layout();
    float W = float(screen().width), H = float(screen().height);
    float round = std::max(8.0f, l.panel.h * 0.04f);
    fillRect({0, 0, W, H}, kDim);
    fillRect({l.panel.x + 4, l.panel.y + 6, l.panel.w, l.panel.h}, kShadow, round);
    fillRect(l.panel, kHeader, round);
    Rect body{l.panel.x, l.header.y + l.header.h, l.panel.w, l.panel.h - l.header.h};
    fillRect(body, kBody, round);
    // Covers the body's rounded top corners, so it meets the header in a straight line.
    fillRect({body.x, body.y, body.w, round}, kBody);
    strokeRect(l.panel, kRim, 1.5f, round);

    // Must match the title font in layout, which sizes the header from it.
    int titleFont = std::min(l.textFont + 1, kFonts - 1);
    label(l.header, title_, makeStyle(titleFont, Align::Center, white));
    label(l.text, text_, textStyle(l.textFont));

    int pressed = 0;
    if (button(l.button1, nullptr, button1_)) pressed = 1;
    if (!button2_.empty() && button(l.button2, nullptr, button2_)) pressed = 2;
    if (keys && (in.lastDevice == Device::Keyboard || in.lastDevice == Device::Pad)) {
        const Rect f = focus_ == 1 ? l.button1 : l.button2;
        const float ring = std::max(2.0f, f.h * 0.06f);
        strokeRect({f.x - 2 * ring, f.y - 2 * ring, f.w + 4 * ring, f.h + 4 * ring}, kFocus, ring,
                   std::min(f.h, f.w) * 0.22f + 2 * ring);
    }
    // A tap wins over the keys. Return needs only keyDown, Fire1 a release after a press this box
    // saw.
    if (!pressed && keys && (in.keyDown(Key::Return) || (fireUp && firePressed_))) pressed = focus_;
    if (pressed) press(pressed);
}

}  // namespace eng::gui
