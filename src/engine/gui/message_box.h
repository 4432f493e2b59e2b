#pragma once
// The modal message box: a title, a text and one or two buttons. While it shows, it takes
// every GUI press; the game goes on underneath. Without a pointer: the stick or the arrow
// keys move the focus between the buttons, and Return, or the pass button let go, presses
// the one in focus.
#include <functional>
#include <string>

#include "engine/gui/gui.h"
#include "engine/scene/component.h"

namespace eng::gui {

class MessageBox : public ComponentOf<MessageBox> {
public:
    using Callback = std::function<void()>;

    MessageBox() = default;
    MessageBox(const MessageBox& o);  // a copy starts hidden
    MessageBox& operator=(const MessageBox&) = delete;
    ~MessageBox() override;

    // An empty button2 shows a single button. The box hides before a callback runs.
    void show(std::string title, std::string text, std::string button1 = "OK", std::string button2 = {},
              Callback onButton1 = {}, Callback onButton2 = {});
    void hide();
    bool isVisible() const { return visible_; }
    const std::string& title() const { return title_; }
    const std::string& text() const { return text_; }

    struct Layout {
        Rect panel, header, text, button1, button2;
        int textFont = 0;
    };
    // Where the box and its buttons sit on the current screen.
    Layout layout() const;

    void onGUI() override;
    void onDestroy() override { hide(); }

private:
    void press(int which);
    bool visible_ = false;
    bool fireWasDown_ = true;
    // Fire1 went down while the box showed: a button held when it opened presses nothing,
    // and a press counts when it is let go, so that it never reaches the game underneath.
    bool firePressed_ = false;
    int focus_ = 1;
    std::string title_, text_, button1_, button2_;
    Callback on1_, on2_;
};

}  // namespace eng::gui
