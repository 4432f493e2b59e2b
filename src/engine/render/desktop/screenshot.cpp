#include "engine/render/desktop/screenshot.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

#include "engine/core/log.h"

// The writer's definitions live with the content's PNG writer.
#include <stb/stb_image_write.h>

namespace eng {

bool writeScreenshot(const std::string& path, int width, int height) {
    if (width <= 0 || height <= 0) return false;
    std::vector<std::uint8_t> px(static_cast<std::size_t>(width) * height * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    // GL rows run bottom-up, PNG rows top-down.
    std::vector<std::uint8_t> flipped(px.size());
    std::size_t row = static_cast<std::size_t>(width) * 4;
    for (int y = 0; y < height; ++y)
        std::copy_n(&px[static_cast<std::size_t>(height - 1 - y) * row], row, &flipped[static_cast<std::size_t>(y) * row]);
    for (std::size_t i = 3; i < flipped.size(); i += 4) flipped[i] = 255;
    // Encoded in memory and written with every step checked: a file system that takes
    // the open but not the bytes (/proc) fails at the write or the close.
    std::vector<std::uint8_t> png;
    auto append = [](void* to, void* data, int size) {
        auto* out = static_cast<std::vector<std::uint8_t>*>(to);
        auto* bytes = static_cast<std::uint8_t*>(data);
        out->insert(out->end(), bytes, bytes + size);
    };
    if (!stbi_write_png_to_func(append, &png, width, height, 4, flipped.data(), static_cast<int>(row))) {
        ELOG_ERROR("cannot encode the screenshot {}", path);
        return false;
    }
    std::FILE* f = std::fopen(path.c_str(), "wb");
    bool ok = f && std::fwrite(png.data(), 1, png.size(), f) == png.size();
    ok = ok && std::fflush(f) == 0;
    int why = errno;
    if (f && std::fclose(f) != 0 && ok) {
        ok = false;
        why = errno;
    }
    if (!ok) {
        ELOG_ERROR("cannot write the screenshot {}: {}", path, std::strerror(why));
        return false;
    }
    ELOG_INFO("screenshot written to {}", path);
    return true;
}

}  // namespace eng
