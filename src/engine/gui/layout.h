#pragma once
// The front end's layout: a 1280 x 800 design scaled by `scl`, a 1380 x 900 design frame
// and a 2000 x 960 backdrop box centred on the screen, and size classes by screen width.
#include <array>

#include "engine/core/screen.h"
#include "engine/gui/gui.h"

namespace eng::gui {

inline constexpr std::array<int, 4> kSizeThresholds = {600, 900, 1280, 1600};

// 1..5: every threshold the width reaches moves up one class. The width is in the
// screen's pixels; the class is the one its CSS size has.
inline int sizeClass(int width, const std::array<int, 4>& thresholds = kSizeThresholds) {
    const float css = static_cast<float>(width) / screen().guiScale;
    int size = 1;
    for (int t : thresholds)
        if (css >= static_cast<float>(t)) ++size;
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
// The least edge of a button the engine draws, in CSS pixels: a finger's 44 and some.
inline constexpr float kFingerCss = 48;
inline float fingerPixels() { return kFingerCss * screen().guiScale; }

// A size class taken as a length: that many CSS pixels, in the screen's pixels.
inline float classPixels(int size) { return static_cast<float>(size) * screen().guiScale; }

// A landscape screen too short for the landscape design's rows to stay finger-sized (a
// phone held sideways): the front end lays it out in a 1500 x 738 short design instead,
// fitted inside the safe area, where 96 units make a button of about 48 CSS pixels.
inline constexpr float kShortScreenCss = 540;
inline bool isShortLandscape(int width, int height) {
    return !isPortrait(width, height) && static_cast<float>(height) / screen().guiScale < kShortScreenCss;
}
inline Rect safeArea(int width, int height) {
    const Insets& i = screen().insets;
    return {i.left, i.top, static_cast<float>(width) - i.left - i.right, static_cast<float>(height) - i.top - i.bottom};
}
inline float shortScale(int width, int height) {
    const Rect a = safeArea(width, height);
    float x = a.w / 1500.0f, y = a.h / 738.0f;
    return x < y ? x : y;
}
inline Rect shortFrame(int width, int height) {
    const Rect a = safeArea(width, height);
    const float s = shortScale(width, height);
    return {a.x + (a.w - 1500 * s) / 2, a.y + (a.h - 738 * s) / 2, 1500 * s, 738 * s};
}

// The size class the device shows in landscape: text turned to portrait stays as large.
inline int deviceSizeClass(int width, int height) { return sizeClass(width > height ? width : height); }

}  // namespace eng::gui
