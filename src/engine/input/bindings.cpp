/*
 * Turns the current key state into a NamedInput record, then copies such a record into the axis
 * and button slots of Input. fromKeys only reads and apply only writes, so a caller can change the
 * record between the two.
 */
#include "engine/input/bindings.h"

namespace eng {
namespace {
// Opposite keys cancel: Left with Right gives 1 - 1 = 0, while Left with A still gives -1.
float keyAxis(const Input& in, Key neg, Key pos, Key neg2, Key pos2) {
    return (in.key(pos) || in.key(pos2) ? 1.0f : 0.0f) - (in.key(neg) || in.key(neg2) ? 1.0f : 0.0f);
}
}  // namespace

NamedInput fromKeys(const Input& in) {
    NamedInput n;
    n.axis(Axis::Horizontal) = keyAxis(in, Key::Left, Key::Right, Key::A, Key::D);
    n.axis(Axis::Vertical) = keyAxis(in, Key::Up, Key::Down, Key::W, Key::S);
    n.axis(Axis::HorizontalB) = keyAxis(in, Key::J, Key::L, Key::Unknown, Key::Unknown);
    n.axis(Axis::VerticalB) = keyAxis(in, Key::I, Key::K, Key::Unknown, Key::Unknown);
    n.button(Button::Fire1) = in.key(Key::X);
    n.button(Button::Fire2) = in.key(Key::C);
    n.button(Button::Jump) = in.key(Key::V);
    n.button(Button::Fire1B) = in.key(Key::U);
    n.button(Button::Fire2B) = in.key(Key::O);
    n.button(Button::Fire3B) = in.key(Key::P);
    return n;
}

void apply(const NamedInput& n, Input& in) {
    for (int a = 0; a < static_cast<int>(Axis::Count); ++a) in.setAxis(static_cast<Axis>(a), n.axes[a]);
    // False is sent as well, since that is what releases a button.
    for (int b = 0; b < static_cast<int>(Button::Count); ++b) in.buttonEvent(static_cast<Button>(b), n.buttons[b]);
}

}  // namespace eng
