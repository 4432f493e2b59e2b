#pragma once
// The on-screen stick (bottom left: it appears under the thumb and follows it) and the
// pass, shot and tackle buttons (bottom right), fed by fingers or the mouse. It writes the
// touch fields of eng::input(): touchHorizontal positive for left, touchVertical positive
// for down, touchFire1 (pass), touchFire2 (shot), touchJump (tackle), all held.
#include <string>

#include "engine/core/screen.h"
#include "engine/gui/gui.h"
#include "engine/scene/component.h"

namespace eng {

class TouchControls : public ComponentOf<TouchControls> {
public:
    enum Control { Pass, Shot, Tackle, kControls };

    bool visibleInThisScene = true;
    std::string captions[kControls] = {"pass", "shot", "tackle"};
    // Dots per inch of the screen, 0 when unknown: sizes then follow the screen alone.
    static inline float screenDpi = 0;

    struct Circle {
        float x = 0, y = 0, r = 0;
    };
    struct Layout {
        gui::Rect stickZone;    // where a press takes the stick
        Circle stickRest;       // the stick while no thumb is on it
        Circle buttons[kControls];
    };
    // Kept inside the insets, the way a thumb reaches them.
    static Layout layout(int width, int height, Insets insets = {});

    void update() override;
    void onGUI() override;
    void onDestroy() override { clearOutputs(); }
    // Shown in this scene while touch or the mouse is in use, hidden for keys and pads.
    bool shown() const;

private:
    void clearOutputs();
    int stickPointer_ = -1;
    Circle base_;
    float knobX_ = 0, knobY_ = 0;
    bool held_[kControls] = {};
    bool keysInUse_ = false;
};

}  // namespace eng
