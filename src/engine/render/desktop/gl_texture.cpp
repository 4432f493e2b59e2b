#include "engine/render/desktop/gl_texture.h"

#include <epoxy/gl.h>

namespace eng {

unsigned uploadTexture(Texture& t) {
    if (t.glId != 0) return t.glId;
    const Image& img = t.image();
    if (img.empty()) return 0;
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, img.width, img.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 img.rgba.data());
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glBindTexture(GL_TEXTURE_2D, 0);
    t.glId = id;
    for (std::size_t i = 3; i < img.rgba.size() && !t.seeThrough; i += 4) t.seeThrough = img.rgba[i] < 255;
    t.releasePixels();
    return id;
}

}  // namespace eng
