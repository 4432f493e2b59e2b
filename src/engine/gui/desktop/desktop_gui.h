#pragma once
// Draws the GUI on the desktop window with Dear ImGui's GL 3 renderer. Input stays with
// the engine: the GUI hit-tests eng::input() pointers in both builds.
namespace eng {
class SdlBackend;
}

namespace eng::gui {

// Lives as long as the window's GL context; without it the GUI measures but draws nothing.
class DesktopGui {
public:
    explicit DesktopGui(SdlBackend& b);
    ~DesktopGui();
    DesktopGui(const DesktopGui&) = delete;
    DesktopGui& operator=(const DesktopGui&) = delete;
    bool ok() const { return ok_; }

private:
    bool ok_ = false;
};

}  // namespace eng::gui
