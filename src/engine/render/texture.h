#pragma once
// Textures by resource path ("Quelborn/Up/Name_Shirt", "font0", ...), no extension.
// A PNG at assets/<path>.png overrides what the content generators make for the path (a
// regular file within the size cap of override files).
// A generated texture knows its size at once and draws its pixels on the first image()
// call: the headless build never asks, so it never pays for them.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/image.h"

namespace eng {

struct Texture {
    Texture(std::string path, Image image);
    // independent: the draw shares nothing with other draws, so it may run beside them.
    Texture(std::string path, int width, int height, std::function<Image()> draw, bool independent = false);

    std::string path;
    unsigned glId = 0;      // filled by the renderer on first use
    bool fallback = false;  // the path could not be resolved: a visible checker pattern
    bool seeThrough = false;  // some texel is not fully opaque (known once uploaded)
    // Any 4x4 texels hold few colours (lettering, flat icons): block compression keeps them.
    bool fewColours = false;
    int width() const { return width_; }
    int height() const { return height_; }
    const Image& image() const;
    // Its pixels would be drawn by the next image() call, and that draw may run beside
    // other such draws.
    bool drawsBesideOthers() const { return independent_ && draw_ && !drawn_; }
    // Once the renderer holds the pixels: a generated image lets its copy go (it is drawn
    // again if anyone asks); a loaded one keeps it.
    void releasePixels();

private:
    int width_, height_;
    std::function<Image()> draw_;
    mutable Image image_;
    mutable bool drawn_ = false;
    bool independent_ = false;
};
using TextureRef = std::shared_ptr<Texture>;

// What a generator knows of a path: the size now, the pixels when drawn. No draw: the
// generator does not know the path.
struct ImageRecipe {
    int width = 0, height = 0;
    std::function<Image()> draw;
    bool independent = false;  // the draw touches nothing shared (no font caches)
    bool fewColours = false;   // see Texture::fewColours
};
// A generator answers for every path that begins with its prefix.
using ImageGenerator = std::function<ImageRecipe(std::string_view path)>;
void registerImageGenerator(std::string prefix, ImageGenerator gen);

// An override image larger than this on a side is refused (with a warning) unread.
inline constexpr int kMaxOverrideSide = 8192;
// The pixels all override images of a run may bring in together, since a small PNG can
// unpack to a gigabyte: the game's own images (22 million pixels) fit more than twice over,
// and one image of the largest side fits alone.
inline constexpr std::size_t kOverridePixelBudget = std::size_t{kMaxOverrideSide} * kMaxOverrideSide;
// An override PNG's pixels, taken from pixelsLeft; or an empty image (with a warning naming
// `name`) when the bytes are no image the game takes or it has more pixels than are left.
Image decodeOverrideImage(const unsigned char* data, std::size_t size, const std::string& name,
                          std::size_t& pixelsLeft);

// The cached texture for a path, or nullptr with one log line when nothing makes it.
// The cache lives as long as the process: scene loads find their textures in it.
TextureRef loadTexture(std::string_view path);
// Like loadTexture, but a missing path gives a visible fallback texture instead of null.
TextureRef loadTextureOrFallback(std::string_view path);
void clearTextureCache();
// Draws the pixels of textures that may draw side by side (drawsBesideOthers) on the machine's
// cores, before a frame uploads them one by one.
void drawTogether(const std::vector<Texture*>& textures);

}  // namespace eng
