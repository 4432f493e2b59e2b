#pragma once
// The keyboard's part of the named axes and buttons. "Horizontal" and "HorizontalB" are
// positive for right, "Vertical" and "VerticalB" positive for down: with the match
// camera looking up the pitch, those signs move the steered player the way the key or
// stick points. A back end merges its game pads in before applying.
#include <array>

#include "engine/input/input.h"

namespace eng {

struct NamedInput {
    std::array<float, static_cast<int>(Axis::Count)> axes{};
    std::array<bool, static_cast<int>(Button::Count)> buttons{};
    float& axis(Axis a) { return axes[static_cast<int>(a)]; }
    bool& button(Button b) { return buttons[static_cast<int>(b)]; }
};

// Arrows or W A S D, X pass, C shot, V tackle; the second person J I K L and U O P.
NamedInput fromKeys(const Input& in);
void apply(const NamedInput& n, Input& in);

}  // namespace eng
