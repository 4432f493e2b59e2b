#pragma once
// Textures by resource path ("Quelborn/Up/Name_Shirt", "font0", ...), no extension.
// A PNG at assets/<path>.png overrides what the content generators make for the path.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/render/image.h"

namespace eng {

struct Texture {
    std::string path;
    Image image;            // kept on the CPU: the headless build and tests read it
    unsigned glId = 0;      // filled by the renderer on first use
    bool fallback = false;  // the path could not be resolved: a visible checker pattern
    int width() const { return image.width; }
    int height() const { return image.height; }
};
using TextureRef = std::shared_ptr<Texture>;

// A generator makes the image for every path that begins with its prefix, or returns an
// empty image when it does not know the path.
using ImageGenerator = std::function<Image(std::string_view path)>;
void registerImageGenerator(std::string prefix, ImageGenerator gen);

// The cached texture for a path, or nullptr with one log line when nothing makes it.
TextureRef loadTexture(std::string_view path);
// Like loadTexture, but a missing path gives a visible fallback texture instead of null.
TextureRef loadTextureOrFallback(std::string_view path);
void clearTextureCache();

}  // namespace eng
