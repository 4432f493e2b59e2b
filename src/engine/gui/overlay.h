#pragma once
// The menus' retained UI: text, bar and button elements placed in design units inside the
// design frame, scaled with the screen, drawn in the component's GUI pass. A screen taller
// than wide lays the elements out in a portrait design of 800 x 1280 units instead, from
// their portrait boxes; the fonts keep the size the same device shows in landscape. A
// landscape screen too short for finger-sized rows takes the short design's boxes.
#include <functional>
#include <string>
#include <vector>

#include "engine/gui/gui.h"
#include "engine/scene/component.h"

namespace eng::gui {

class Overlay : public ComponentOf<Overlay> {
public:
    using Id = int;
    using Action = std::function<void(int arg)>;

    bool visible = true;  // the root: hides every element

    // fontStep picks a font relative to the size class (0: the class's own font).
    Id addText(Rect box, std::string text, Align align = Align::MiddleLeft, Color color = white, int fontStep = 0);
    // box.w is the starting width; bars grow to the right.
    Id addBar(Rect box, Color color);
    // Without an image the skin draws the button.
    Id addButton(Rect box, std::string caption, Action action, int arg = 0, TextureRef image = nullptr);

    void setText(Id id, std::string text) { at(id).text = std::move(text); }
    const std::string& text(Id id) const { return at(id).text; }
    void setColor(Id id, Color c) { at(id).color = c; }
    // Where the element stands in the portrait design (without one: its landscape box).
    void setPortraitBox(Id id, Rect box) {
        at(id).portraitBox = box;
        at(id).hasPortraitBox = true;
    }
    // Where the element stands in the short design (without one: its landscape box).
    void setShortBox(Id id, Rect box) {
        at(id).shortBox = box;
        at(id).hasShortBox = true;
    }
    // The image a button shows in the portrait and the short design (without one: its
    // landscape image).
    void setPortraitImage(Id id, TextureRef image) { at(id).portraitImage = std::move(image); }
    void setBarWidth(Id id, float designUnits) { at(id).box.w = at(id).portraitBox.w = at(id).shortBox.w = designUnits; }
    float barWidth(Id id) const { return at(id).box.w; }
    void setVisible(Id id, bool v) { at(id).visible = v; }
    bool isVisible(Id id) const { return at(id).visible; }

    int count() const { return static_cast<int>(elements_.size()); }
    // Where an element lands on the current screen.
    Rect screenRect(Id id) const;
    int fontFor(Id id) const;

    void onGUI() override;

private:
    enum class Kind { Text, Bar, Button };
    struct Element {
        Kind kind = Kind::Text;
        Rect box, portraitBox, shortBox;
        bool hasPortraitBox = false, hasShortBox = false;
        std::string text;
        Align align = Align::MiddleLeft;
        Color color = white;
        int fontStep = 0;
        Action action;
        int arg = 0;
        TextureRef image, portraitImage;
        bool visible = true;
    };
    Element& at(Id id) { return elements_.at(static_cast<std::size_t>(id)); }
    const Element& at(Id id) const { return elements_.at(static_cast<std::size_t>(id)); }
    Id push(Element e);
    std::vector<Element> elements_;
};

}  // namespace eng::gui
