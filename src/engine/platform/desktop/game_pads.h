#pragma once
// Game pads through SDL's game-controller layer: the first pad plays for the first
// person, the second for the second. Left stick or D-pad runs, A passes, B shoots,
// X tackles, and either pad's start button is Start; SDL's stick y is positive for down,
// as "Vertical" is.
#include "engine/input/bindings.h"

namespace eng {

// Opens every attached pad that SDL knows how to map and that is not open yet.
void openGamePads();
// A pushed stick or D-pad replaces the keys' axis; buttons add to the keys'.
void mergeGamePads(NamedInput& n, Input& in);

}  // namespace eng
