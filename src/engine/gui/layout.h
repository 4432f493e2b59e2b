#pragma once
// The front end's layout: a 1280 x 800 design scaled by `scl`, a 1380 x 900 design frame
// and a 2000 x 960 backdrop box centred on the screen, and size classes by screen width.
#include <array>

#include "engine/gui/gui.h"

namespace eng::gui {

inline constexpr std::array<int, 4> kSizeThresholds = {600, 900, 1280, 1600};

// 1..5: every threshold the width reaches moves up one class.
inline int sizeClass(int width, const std::array<int, 4>& thresholds = kSizeThresholds) {
    int size = 1;
    for (int t : thresholds)
        if (width >= t) ++size;
    return size;
}

inline float layoutScale(int width, int height) {
    float f = height / 800.0f, w = width / 1280.0f;
    return f < w ? f : w;
}

inline Rect centredBox(int width, int height, float designW, float designH) {
    float s = layoutScale(width, height);
    return {(width - designW * s) / 2, (height - designH * s) / 2, designW * s, designH * s};
}
inline Rect designFrame(int width, int height) { return centredBox(width, height, 1380, 900); }
inline Rect backdropBox(int width, int height) { return centredBox(width, height, 2000, 960); }

// A screen taller than wide: the front end lays it out in an 800 x 1280 portrait design.
inline bool isPortrait(int width, int height) { return height > width; }
inline float portraitScale(int width, int height) {
    float a = width / 800.0f, b = height / 1280.0f;
    return a < b ? a : b;
}
inline Rect portraitFrame(int width, int height) {
    float s = portraitScale(width, height);
    return {(width - 800 * s) / 2, (height - 1280 * s) / 2, 800 * s, 1280 * s};
}
// The size class the device shows in landscape: text turned to portrait stays as large.
inline int deviceSizeClass(int width, int height) { return sizeClass(width > height ? width : height); }

}  // namespace eng::gui
