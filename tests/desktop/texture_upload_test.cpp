// Handing textures to a real GL context (the software renderer under the test run's X server).
#include <SDL.h>
#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/render/desktop/gl_texture.h"
#include "engine/render/texture.h"

namespace {

// Uploads small generated textures to the OpenGL 3.3 core context of a hidden window and asks GL
// what came of it: the binding left on the unit, and the format and compressed size of level 0.
// The window and context are static, made once for the suite and shared by its tests, so GL state
// carries over from one test to the next. If either cannot be made, context stays null and SetUp
// skips each test before it reaches a GL call.
class Upload : public ::testing::Test {
protected:
    static inline SDL_Window* window = nullptr;
    static inline SDL_GLContext context = nullptr;

    static void SetUpTestSuite() {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return;
        // SDL uses these attributes when it creates the window and the context, so they have to be
        // set before both.
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
        window = SDL_CreateWindow("upload", 0, 0, 16, 16, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        if (window) context = SDL_GL_CreateContext(window);
    }
    static void TearDownTestSuite() {
        // The context goes before its window; either may be null if set-up stopped early.
        if (context) SDL_GL_DeleteContext(context);
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    void SetUp() override {
        if (!context) GTEST_SKIP() << "no display to make a GL context on: " << SDL_GetError();
    }

    // Only green changes from texel to texel, wrapping at 256, so the 2048 texels of a 64 x 32
    // image run through it eight times.
    static eng::Image image(int w, int h, std::uint8_t alpha) {
        eng::Image img{w, h, {}};
        for (int i = 0; i < w * h; ++i) img.rgba.insert(img.rgba.end(), {200, static_cast<std::uint8_t>(i), 40, alpha});
        return img;
    }
    // Asks about the texture bound to the active unit, so the caller binds one first.
    static GLint levelZero(GLenum what) {
        GLint v = 0;
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, what, &v);
        return v;
    }
};

// Found between two draws of a pass, an upload that left its unit empty made the next draws
// sample nothing there (and the software renderer compile shader variants for it).
TEST_F(Upload, LeavesTheUnitWithTheTextureItHad) {
    GLuint mine = 0;
    glGenTextures(1, &mine);
    glActiveTexture(GL_TEXTURE3);
    glBindTexture(GL_TEXTURE_2D, mine);
    eng::Texture t("test/upload", image(8, 8, 255));
    EXPECT_NE(eng::uploadTexture(t), 0u);
    GLint bound = 0;
    // This query reads the active unit, so an upload that left another unit active would be
    // noticed as well.
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    EXPECT_EQ(static_cast<GLuint>(bound), mine);
    glActiveTexture(GL_TEXTURE0);
    glDeleteTextures(1, &mine);
}

TEST_F(Upload, StorageFollowsWhatTheTexelsHold) {
    const bool blocks = epoxy_has_gl_extension("GL_EXT_texture_compression_s3tc");
    struct Case {
        std::uint8_t alpha;
        bool fewColours;
        GLenum format;
        // DXT1 stores a 4 x 4 block in 8 bytes and DXT5 in 16. The level has 16 x 8 = 128 blocks,
        // hence 1024 and 2048 bytes.
        int bytes;  // of the 64 x 32 first level, when compressed
    } cases[] = {
        {255, false, GL_RGB565, 0},
        {128, false, GL_RGBA8, 0},
        {255, true, blocks ? GLenum{GL_COMPRESSED_RGB_S3TC_DXT1_EXT} : GLenum{GL_RGB565}, blocks ? 64 * 32 / 2 : 0},
        {128, true, blocks ? GLenum{GL_COMPRESSED_RGBA_S3TC_DXT5_EXT} : GLenum{GL_RGBA8}, blocks ? 64 * 32 : 0},
    };
    for (const Case& c : cases) {
        eng::Texture t("test/storage", image(64, 32, c.alpha));
        t.fewColours = c.fewColours;
        glBindTexture(GL_TEXTURE_2D, eng::uploadTexture(t));
        EXPECT_EQ(static_cast<GLenum>(levelZero(GL_TEXTURE_INTERNAL_FORMAT)), c.format)
            << "alpha " << int(c.alpha) << ", few colours " << c.fewColours;
        // Asking for the compressed size of an uncompressed level is itself a GL error, which the
        // glGetError check would then report.
        if (c.bytes > 0) {
            EXPECT_EQ(levelZero(GL_TEXTURE_COMPRESSED_IMAGE_SIZE), c.bytes);
        }
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
        glBindTexture(GL_TEXTURE_2D, 0);
        GLuint id = t.glId;
        glDeleteTextures(1, &id);
    }
}

}  // namespace
