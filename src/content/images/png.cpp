/*
 * Passes an image's tightly packed RGBA rows to stb for encoding; an empty image or failed write
 * is logged and returns false.
 */
#include "content/images/png.h"

#include "engine/core/log.h"

#include <stb/stb_image_write.h>

namespace content::img {

bool writePng(const eng::Image& image, const std::string& file) {
    if (image.empty() ||
        stbi_write_png(file.c_str(), image.width, image.height, 4, image.rgba.data(), image.width * 4) == 0) {
        ELOG_WARN("cannot write {}", file);
        return false;
    }
    return true;
}

}  // namespace content::img
