#pragma once
// The window's size in pixels, as the GUI and the cameras see it.

namespace eng {

struct Screen {
    int width = 1280;
    int height = 720;
};

inline Screen& screen() {
    static Screen s;
    return s;
}

}  // namespace eng
