#include "engine/render/texture.h"

#include <filesystem>
#include <unordered_map>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/parallel.h"
#include "engine/core/paths.h"

#include <stb/stb_image.h>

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
    Image img;
    int w, h, n;
    // The header first: an image larger than a phone's GPU takes is not decoded at all.
    if (stbi_info(file.c_str(), &w, &h, &n) && (w > kMaxOverrideSide || h > kMaxOverrideSide)) {
        ELOG_WARN("image {} is {}x{}, larger than {} on a side: using the generated one", file, w, h,
                  kMaxOverrideSide);
        return img;
    }
    unsigned char* data = stbi_load(file.c_str(), &w, &h, &n, 4);
    if (!data) {
        ELOG_WARN("image {} cannot be read ({}), using the generated one", file, stbi_failure_reason());
        return img;
    }
    img.width = w;
    img.height = h;
    img.rgba.assign(data, data + static_cast<std::size_t>(w) * h * 4);
    stbi_image_free(data);
    return img;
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

}  // namespace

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
    image_ = Image{};
    drawn_ = false;
}

void registerImageGenerator(std::string prefix, ImageGenerator gen) {
    generators().emplace_back(std::move(prefix), std::move(gen));
}

TextureRef loadTexture(std::string_view path) {
    std::string key(path);
    if (auto it = cache().find(key); it != cache().end()) return it->second;
    TextureRef t;
    std::string file = assetsDir() + "/" + key + ".png";
    if (std::filesystem::exists(file))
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
            if (ImageRecipe r = (*best)(key); r.draw && r.width > 0 && r.height > 0)
                t = std::make_shared<Texture>(key, r.width, r.height, std::move(r.draw), r.independent);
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
