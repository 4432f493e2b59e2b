/*
 * Keeps an off-screen colour texture and depth buffer for the scene and stretches the colour over
 * the default framebuffer with one triangle. A frame calls bind, draws, then calls present, which
 * samples the texture bind last set up. The program and vertex array are made on the first bind
 * and kept, while the buffers are remade when the size changes. One failure turns the target off
 * for good.
 */
#include "engine/render/desktop/scene_target.h"

#include <epoxy/gl.h>

#include "engine/core/log.h"

namespace eng {
namespace {

// One triangle over the screen, sampling the buffer bilinearly: the software renderer fills
// it in about three quarters of the time it takes to scale a framebuffer blit.
constexpr const char* kStretchVertex = R"(
precision highp float;
out vec2 vUv;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vUv = p;
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

constexpr const char* kStretchFragment = R"(
precision mediump float;
uniform sampler2D uScene;
in vec2 vUv;
out vec4 fragColor;
void main() { fragColor = texture(uScene, vUv); }
)";

}  // namespace

SceneTarget::~SceneTarget() {
    release();
    if (vao_) glDeleteVertexArrays(1, &vao_);
}

// Zeroing the names makes a second call harmless, and zeroing the size makes the next bind build
// new buffers.
void SceneTarget::release() {
    if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
    if (color_) glDeleteTextures(1, &color_);
    if (depth_) glDeleteRenderbuffers(1, &depth_);
    framebuffer_ = color_ = depth_ = 0;
    w_ = h_ = 0;
}

bool SceneTarget::bind(int w, int h) {
    if (failed_) return false;
    if (!stretch_.id()) {
        if (!stretch_.build("scene stretch", kStretchVertex, kStretchFragment)) {
            failed_ = true;
            return false;
        }
        // Holds no attributes, since the vertices come from gl_VertexID, but a core profile draws
        // nothing without a bound vertex array.
        glGenVertexArrays(1, &vao_);
    }
    if (w != w_ || h != h_) {
        release();
        glGenTextures(1, &color_);
        glBindTexture(GL_TEXTURE_2D, color_);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        // The texture has one level, so the default mipmapped filter would leave it incomplete.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glBindTexture(GL_TEXTURE_2D, 0);
        glGenRenderbuffers(1, &depth_);
        glBindRenderbuffer(GL_RENDERBUFFER, depth_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
        glBindRenderbuffer(GL_RENDERBUFFER, 0);
        glGenFramebuffers(1, &framebuffer_);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color_, 0);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            ELOG_WARN("no off-screen buffer of {}x{} for the scene: it is drawn at the screen's resolution", w, h);
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            release();
            failed_ = true;
            return false;
        }
        // Recorded only once the framebuffer is complete, so a matching size means usable buffers.
        w_ = w;
        h_ = h;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glViewport(0, 0, w, h);
    return true;
}

void SceneTarget::present(int screenW, int screenH) const {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, screenW, screenH);
    // State left by the scene could clip, reject or blend the triangle; these tests stay off on
    // return.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glUseProgram(stretch_.id());
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, color_);
    glBindVertexArray(vao_);
    // Vertices 0, 1 and 2 land at (-1,-1), (3,-1) and (-1,3), so the visible part spans vUv 0 to
    // 1.
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    glBindTexture(GL_TEXTURE_2D, 0);
    glUseProgram(0);
}

}  // namespace eng
