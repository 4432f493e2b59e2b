#pragma once
// GPU upload of engine textures; shared by the renderer and the GUI.
#include "engine/render/texture.h"

namespace eng {

// Uploads t.image() on first call and keeps the name in t.glId; later calls return it.
// Needs a current GL context. Returns 0 for an empty image.
unsigned uploadTexture(Texture& t);

}  // namespace eng
