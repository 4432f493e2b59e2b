#pragma once
// GPU upload of engine textures; shared by the renderer and the GUI.
#include <cstdint>
#include <vector>

#include "engine/render/texture.h"

namespace eng {

// The mipmap chain of a width x height texture: levels down to 1 x 1.
int mipLevelCount(int width, int height);
// The RGBA8 level below src (width x height): each texel the rounded mean of the two by two
// it covers; an odd last row or column is left out.
void halveLevel(const std::vector<std::uint8_t>& src, int width, int height, std::vector<std::uint8_t>& out);

// RGBA8 texels as 5-6-5 (GL_UNSIGNED_SHORT_5_6_5), each channel rounded; alpha dropped.
void packRgb565(const std::vector<std::uint8_t>& rgba, std::vector<std::uint16_t>& out);

// Uploads t.image() on first call and keeps the name in t.glId; later calls return it.
// Needs a current GL context. Returns 0 for an empty image.
unsigned uploadTexture(Texture& t);

}  // namespace eng
