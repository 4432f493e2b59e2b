/*
 * Keeps a list of texts, bars and buttons in design units and draws them in the order added. The
 * add calls fill an Element and return its id; onGUI asks screenRect and fontFor to place each
 * visible one on the current screen, then runs at most one button's action after the loop.
 */
#include "engine/gui/overlay.h"

#include <algorithm>

#include "engine/core/screen.h"
#include "engine/gui/layout.h"

namespace eng::gui {

Overlay::Id Overlay::push(Element e) {
    elements_.push_back(std::move(e));
    // An id is the element's index, so removing or reordering elements would redirect ids already
    // handed out.
    return static_cast<Id>(elements_.size() - 1);
}

Overlay::Id Overlay::addText(Rect box, std::string text, Align align, Color color, int fontStep) {
    Element e;
    e.box = box;
    e.text = std::move(text);
    e.align = align;
    e.color = color;
    e.fontStep = fontStep;
    return push(std::move(e));
}

Overlay::Id Overlay::addBar(Rect box, Color color) {
    Element e;
    e.kind = Kind::Bar;
    e.box = box;
    e.color = color;
    return push(std::move(e));
}

Overlay::Id Overlay::addButton(Rect box, std::string caption, Action action, int arg, TextureRef image) {
    Element e;
    e.kind = Kind::Button;
    e.box = box;
    e.text = std::move(caption);
    e.align = Align::Center;
    e.action = std::move(action);
    e.arg = arg;
    e.image = std::move(image);
    return push(std::move(e));
}

Rect Overlay::screenRect(Id id) const {
    const int W = screen().width, H = screen().height;
    const Element& e = at(id);
    if (isShortLandscape(W, H) && e.hasShortBox) {
        const Rect frame = shortFrame(W, H);
        const float s = shortScale(W, H);
        return {frame.x + e.shortBox.x * s, frame.y + e.shortBox.y * s, e.shortBox.w * s, e.shortBox.h * s};
    }
    if (isPortrait(W, H)) {
        const Rect& b = e.hasPortraitBox ? e.portraitBox : e.box;
        Rect frame = portraitFrame(W, H);
        float s = portraitScale(W, H);
        return {frame.x + b.x * s, frame.y + b.y * s, b.w * s, b.h * s};
    }
    // At 1280 x 800 the scale is 1 and the frame starts at (-50, -50), so a box at (100, 100)
    // lands at (50, 50).
    Rect frame = designFrame(W, H);
    float s = layoutScale(W, H);
    return {frame.x + e.box.x * s, frame.y + e.box.y * s, e.box.w * s, e.box.h * s};
}

int Overlay::fontFor(Id id) const {
    // Class 4 gives font 3; a fontStep of 1 makes it 4, and larger steps stay at 4.
    return std::clamp(deviceSizeClass(screen().width, screen().height) - 1 + at(id).fontStep, 0, kFonts - 1);
}

void Overlay::onGUI() {
    if (!visible) return;
    // An action may load a scene or edit this overlay: run it after the loop.
    const Element* fired = nullptr;
    for (std::size_t i = 0; i < elements_.size(); ++i) {
        const Element& e = elements_[i];
        if (!e.visible) continue;
        Id id = static_cast<Id>(i);
        Rect r = screenRect(id);
        switch (e.kind) {
            case Kind::Text:
                label(r, e.text, makeStyle(fontFor(id), e.align, e.color));
                break;
            case Kind::Bar:
                // Half the width caps the radius on a narrow bar: 4 x 20 gets 2, not 6.
                if (r.w > 0 && r.h > 0) fillRect(r, e.color, std::min(r.h * 0.3f, r.w / 2));
                break;
            case Kind::Button: {
                const bool tall = isPortrait(screen().width, screen().height) || isShortLandscape(screen().width, screen().height);
                const TextureRef& img = e.portraitImage && tall ? e.portraitImage : e.image;
                Style caption = makeStyle(fontFor(id), Align::Center, img ? black : white);
                // button comes first in the test, so every visible button is still drawn after one
                // has fired.
                if (button(r, img, e.text, &caption) && !fired) fired = &e;
                break;
            }
        }
    }
    if (fired && fired->action) {
        // Copied, since the action may change elements_ and so destroy the Element that holds it.
        Action act = fired->action;
        act(fired->arg);
    }
}

}  // namespace eng::gui
