#pragma once
// Whether a TrueType file may be handed to the stb rasteriser, which trusts every offset and
// count it reads. The check walks what the rasteriser would read (the character map, every
// glyph's outline and metrics, the kerning) and asks that each read lies inside its table,
// that no glyph is built of itself, and that sizes are those of a font: nothing many ems
// across, nothing nested deeper or with more points than a real glyph has.
#include <cstddef>
#include <string>

namespace eng {

// Empty when the rasteriser may be given the font; else what is wrong with it.
std::string truetypeProblem(const unsigned char* data, std::size_t size);

}  // namespace eng
