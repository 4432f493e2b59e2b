#include "engine/render/desktop/gl_texture.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace eng {

int mipLevelCount(int w, int h) {
    int n = 1;
    for (; w > 1 || h > 1; ++n) {
        w = std::max(1, w / 2);
        h = std::max(1, h / 2);
    }
    return n;
}

void halveLevel(const std::vector<std::uint8_t>& src, int w, int h, std::vector<std::uint8_t>& out) {
    const int nw = std::max(1, w / 2), nh = std::max(1, h / 2);
    out.resize(static_cast<std::size_t>(nw) * static_cast<std::size_t>(nh) * 4);
    for (int y = 0; y < nh; ++y) {
        const std::size_t r0 = static_cast<std::size_t>(std::min(2 * y, h - 1)) * static_cast<std::size_t>(w);
        const std::size_t r1 = static_cast<std::size_t>(std::min(2 * y + 1, h - 1)) * static_cast<std::size_t>(w);
        std::uint8_t* o = &out[static_cast<std::size_t>(y) * static_cast<std::size_t>(nw) * 4];
        for (int x = 0; x < nw; ++x) {
            const std::size_t c0 = static_cast<std::size_t>(std::min(2 * x, w - 1));
            const std::size_t c1 = static_cast<std::size_t>(std::min(2 * x + 1, w - 1));
            for (std::size_t c = 0; c < 4; ++c) {
                unsigned sum = src[(r0 + c0) * 4 + c] + src[(r0 + c1) * 4 + c] + src[(r1 + c0) * 4 + c] +
                               src[(r1 + c1) * 4 + c];
                *o++ = static_cast<std::uint8_t>((sum + 2) / 4);
            }
        }
    }
}

namespace {

// Storage for every level at once where the context has it: levels given one by one are
// kept apart by the driver and copied together on first use.
bool hasTextureStorage() {
#ifdef __EMSCRIPTEN__
    return true;
#else
    static const bool has = !epoxy_is_desktop_gl() || epoxy_gl_version() >= 42 ||
                            epoxy_has_gl_extension("GL_ARB_texture_storage");
    return has;
#endif
}

// The block-compressed format for such texels, or 0 where the driver does not compress
// what it is given (WebGL takes only data compressed beforehand).
GLenum blockFormat(bool opaque) {
#ifdef __EMSCRIPTEN__
    (void)opaque;
    return 0;
#else
    static const bool has = epoxy_has_gl_extension("GL_EXT_texture_compression_s3tc");
    if (!has) return 0;
    return opaque ? GL_COMPRESSED_RGB_S3TC_DXT1_EXT : GL_COMPRESSED_RGBA_S3TC_DXT5_EXT;
#endif
}

}  // namespace

void packRgb565(const std::vector<std::uint8_t>& rgba, std::vector<std::uint16_t>& out) {
    out.resize(rgba.size() / 4);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const unsigned r = (rgba[i * 4] * 31u + 127) / 255, g = (rgba[i * 4 + 1] * 63u + 127) / 255,
                       b = (rgba[i * 4 + 2] * 31u + 127) / 255;
        out[i] = static_cast<std::uint16_t>(r << 11 | g << 5 | b);
    }
}

unsigned uploadTexture(Texture& t) {
    if (t.glId != 0) return t.glId;
    const Image& img = t.image();
    if (img.empty()) return 0;
    for (std::size_t i = 3; i < img.rgba.size() && !t.seeThrough; i += 4) t.seeThrough = img.rgba[i] < 255;
    // The unit's texture is put back afterwards: an upload between draws would otherwise
    // leave a unit the next draw samples empty.
    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // The levels are averaged here: the software renderer makes each level with a draw of
    // its own, several milliseconds for even a small kit, and the first time a shader compile.
    const int levels = mipLevelCount(img.width, img.height);
    const bool storage = hasTextureStorage();
    // Without alpha, 16 bits a texel: half the memory, and the grass, kits and boards keep
    // no gradient fine enough to band.
    const bool opaque = !t.seeThrough;
    // Lettering and flat icons: in 4x4 blocks of 8 bits a texel (4 opaque) they look the same,
    // at a quarter of the memory.
    const GLenum block = t.fewColours ? blockFormat(opaque) : 0;
    const bool packed565 = opaque && block == 0;
    const GLenum format = block != 0 ? block : opaque ? GL_RGB565 : GL_RGBA8;
    if (storage) glTexStorage2D(GL_TEXTURE_2D, levels, format, img.width, img.height);
    std::vector<std::uint8_t> a, b;
    std::vector<std::uint16_t> packed;
    const std::vector<std::uint8_t>* level = &img.rgba;
    for (int i = 0, w = img.width, h = img.height;; ++i) {
        const void* pixels = level->data();
        if (packed565) {
            packRgb565(*level, packed);
            pixels = packed.data();
        }
        const GLenum layout = packed565 ? GL_RGB : GL_RGBA, type = packed565 ? GL_UNSIGNED_SHORT_5_6_5 : GL_UNSIGNED_BYTE;
        if (storage)
            glTexSubImage2D(GL_TEXTURE_2D, i, 0, 0, w, h, layout, type, pixels);
        else
            glTexImage2D(GL_TEXTURE_2D, i, static_cast<GLint>(format), w, h, 0, layout, type, pixels);
        if (i + 1 == levels) break;
        halveLevel(*level, w, h, a);
        std::swap(a, b);
        level = &b;
        w = std::max(1, w / 2);
        h = std::max(1, h / 2);
    }
    // The nearer level only: blending two costs the software renderer a tenth of a frame's
    // pixel work, and the grass, kits and crowd show no seam where the level changes.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(bound));
    t.glId = id;
    t.releasePixels();
    return id;
}

}  // namespace eng
