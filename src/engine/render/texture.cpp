#include "engine/render/texture.h"

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <limits>
#include <unordered_map>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/file_bytes.h"
#include "engine/core/parallel.h"
#include "engine/core/paths.h"

#include <stb/stb_image.h>
#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace eng {
namespace {

std::vector<std::pair<std::string, ImageGenerator>>& generators() {
    static std::vector<std::pair<std::string, ImageGenerator>> g;
    return g;
}

std::unordered_map<std::string, TextureRef>& cache() {
    static std::unordered_map<std::string, TextureRef> c;
    return c;
}

Image loadPng(const std::string& file) {
    // What every override of the run has brought in so far counts against one budget.
    static std::size_t pixelsLeft = kOverridePixelBudget;
    FileBytes f = readFileBytes(file);
    if (!f.error.empty()) {
        ELOG_WARN("image {} {}, using the generated one", file, f.error);
        return {};
    }
    return decodeOverrideImage(f.bytes.data(), f.bytes.size(), file, pixelsLeft);
}

// Drawn images and the scratch of their draws go back to the system, not only to the
// allocator: glibc keeps freed memory in the arena of the thread that drew, and the draws ran
// on helper threads that are gone. A trim walks every arena, so it waits for a few megabytes.
void returnFreedMemory(std::size_t bytes) {
#ifdef __GLIBC__
    static std::size_t pending = 0;
    pending += bytes;
    if (pending < (std::size_t{4} << 20)) return;
    pending = 0;
    malloc_trim(0);
#else
    (void)bytes;
#endif
}

Image checker() {
    // Magenta and black: nobody mistakes it for a kit.
    Image img{64, 64, std::vector<std::uint8_t>(64 * 64 * 4)};
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            bool on = ((x / 8) + (y / 8)) % 2 == 0;
            std::uint8_t* p = &img.rgba[(y * 64 + x) * 4];
            p[0] = on ? 255 : 20;
            p[1] = 0;
            p[2] = on ? 255 : 20;
            p[3] = 255;
        }
    return img;
}

// The image library reads an empty IDAT chunk before any data into a null pointer, which C
// leaves undefined (before it reads the chunk's checksum).
bool hasEmptyDataChunk(const unsigned char* data, std::size_t size) {
    for (std::size_t at = 8; size - at >= 8;) {
        const std::size_t length = std::size_t{data[at]} << 24 | std::size_t{data[at + 1]} << 16 |
                                   std::size_t{data[at + 2]} << 8 | data[at + 3];
        if (length == 0 && std::equal(data + at + 4, data + at + 8, "IDAT")) return true;
        // Cut short: the library says so itself.
        if (length > size - at - 8 || size - at - 8 - length < 4) return false;
        at += 12 + length;
    }
    return false;
}

}  // namespace

Image decodeOverrideImage(const unsigned char* data, std::size_t size, const std::string& name,
                          std::size_t& pixelsLeft) {
    Image img;
    if (size > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
        ELOG_WARN("image {} is too large a file, using the generated one", name);
        return img;
    }
    // Only PNG: the image library's decoders of other formats (PNM, TGA, ...) read past
    // the end of a broken file.
    static constexpr unsigned char kPngSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (size < sizeof kPngSignature || !std::equal(std::begin(kPngSignature), std::end(kPngSignature), data)) {
        ELOG_WARN("image {} is not a PNG file, using the generated one", name);
        return img;
    }
    if (hasEmptyDataChunk(data, size)) {
        ELOG_WARN("image {} has an empty data chunk, using the generated one", name);
        return img;
    }
    const int length = static_cast<int>(size);
    int w, h, n;
    // The header first: an image larger than a phone's GPU takes, or than the budget has room
    // for, is not decoded at all.
    if (!stbi_info_from_memory(data, length, &w, &h, &n)) {
        ELOG_WARN("image {} cannot be read ({}), using the generated one", name, stbi_failure_reason());
        return img;
    }
    if (w > kMaxOverrideSide || h > kMaxOverrideSide) {
        ELOG_WARN("image {} is {}x{}, larger than {} on a side: using the generated one", name, w, h,
                  kMaxOverrideSide);
        return img;
    }
    if (static_cast<std::size_t>(w) * static_cast<std::size_t>(h) > pixelsLeft) {
        ELOG_WARN("image {} is {}x{}, more than the {} pixels left for override images: using the generated one",
                  name, w, h, pixelsLeft);
        return img;
    }
    unsigned char* pixels = stbi_load_from_memory(data, length, &w, &h, &n, 4);
    if (!pixels) {
        ELOG_WARN("image {} cannot be read ({}), using the generated one", name, stbi_failure_reason());
        return img;
    }
    img.width = w;
    img.height = h;
    img.rgba.assign(pixels, pixels + static_cast<std::size_t>(w) * h * 4);
    stbi_image_free(pixels);
    pixelsLeft -= static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
    return img;
}

Texture::Texture(std::string p, Image image)
    : path(std::move(p)), width_(image.width), height_(image.height), image_(std::move(image)) {}

Texture::Texture(std::string p, int width, int height, std::function<Image()> draw, bool independent)
    : path(std::move(p)), width_(width), height_(height), draw_(std::move(draw)), independent_(independent) {}

const Image& Texture::image() const {
    if (draw_ && !drawn_) {
        image_ = draw_();
        drawn_ = true;
        if (image_.width != width_ || image_.height != height_)
            ELOG_ERROR("image {} drawn at {}x{}, announced at {}x{}", path, image_.width, image_.height, width_, height_);
    }
    return image_;
}

void Texture::releasePixels() {
    if (!draw_) return;
    const std::size_t bytes = image_.rgba.size();
    image_ = Image{};
    drawn_ = false;
    returnFreedMemory(bytes);
}

void registerImageGenerator(std::string prefix, ImageGenerator gen) {
    generators().emplace_back(std::move(prefix), std::move(gen));
}

TextureRef loadTexture(std::string_view path) {
    std::string key(path);
    if (auto it = cache().find(key); it != cache().end()) return it->second;
    TextureRef t;
    std::string file = assetsDir() + "/" + key + ".png";
    if (std::error_code ec; std::filesystem::exists(file, ec))
        if (Image img = loadPng(file); !img.empty()) t = std::make_shared<Texture>(key, std::move(img));
    if (!t) {
        // The longest matching prefix wins, so a specific generator can refine a general one.
        const ImageGenerator* best = nullptr;
        std::size_t bestLen = 0;
        for (auto& [prefix, gen] : generators())
            if (key.starts_with(prefix) && (best == nullptr || prefix.size() > bestLen)) {
                best = &gen;
                bestLen = prefix.size();
            }
        if (best)
            if (ImageRecipe r = (*best)(key); r.draw && r.width > 0 && r.height > 0) {
                t = std::make_shared<Texture>(key, r.width, r.height, std::move(r.draw), r.independent);
                t->fewColours = r.fewColours;
            }
    }
    if (!t) ELOG_WARN("no image for resource path \"{}\"", key);
    cache()[key] = t;
    return t;
}

TextureRef loadTextureOrFallback(std::string_view path) {
    if (auto t = loadTexture(path)) return t;
    std::string key = "fallback:" + std::string(path);
    if (auto it = cache().find(key); it != cache().end()) return it->second;
    auto t = std::make_shared<Texture>(std::string(path), checker());
    t->fallback = true;
    cache()[key] = t;
    return t;
}

void clearTextureCache() { cache().clear(); }

void drawTogether(const std::vector<Texture*>& textures) {
    parallelFor(static_cast<int>(textures.size()), [&](int i) { textures[static_cast<std::size_t>(i)]->image(); });
}

}  // namespace eng
