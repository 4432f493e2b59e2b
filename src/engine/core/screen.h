#pragma once
// The window's size in pixels, as the GUI and the cameras see it.

namespace eng {

// How far in from each edge a notch, rounded corners or the system's bars reach, in pixels.
struct Insets {
    float left = 0, top = 0, right = 0, bottom = 0;
};

struct Screen {
    Screen() = default;
    Screen(int w, int h) : width(w), height(h) {}

    int width = 1280;
    int height = 720;
    // Controls stay inside these; pictures may run under them. Natively none.
    Insets insets;
    // The 3-D scene's pixels per screen pixel: below 1 it is drawn smaller and stretched,
    // while the GUI keeps the screen's full resolution.
    float sceneScale = 1;
    // Pixels per CSS pixel: a page on a dense phone screen. The words and the size classes
    // follow the CSS size, as the page's own text would; natively 1.
    float guiScale = 1;
};

inline Screen& screen() {
    static Screen s;
    return s;
}

}  // namespace eng
