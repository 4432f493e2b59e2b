#pragma once
// The faces of the squads: skin tone, hair and build per look. Kit colours come from the
// game's textures, so a look only carries what a kit does not cover.
#include <array>

namespace content {

enum class HairStyle { Short, Buzz, Afro, Long, Bald, Mohawk, Curly };

struct Rgb {
    float r, g, b;
};

struct Look {
    Rgb skin;
    Rgb hair;
    HairStyle style;
    float build;  // width of the body and limbs; 1 = average
};

inline constexpr int kOutfieldLooks = 10;
const Look& look(int index);  // any index: wraps into the table

}  // namespace content
