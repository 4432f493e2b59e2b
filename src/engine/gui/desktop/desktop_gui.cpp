#include "engine/gui/desktop/desktop_gui.h"

#include <SDL.h>
#include <epoxy/gl.h>
#include <imgui_impl_opengl3.h>

#include <cstdint>
#ifdef __EMSCRIPTEN__
#include <emscripten/html5.h>
#endif

#include "engine/core/log.h"
#include "engine/core/screen.h"
#include "engine/gui/draw_backend.h"
#include "engine/input/touch_controls.h"
#include "engine/platform/desktop/sdl_backend.h"
#include "engine/render/desktop/gl_texture.h"

namespace eng::gui {
namespace {

class GlDraw : public DrawBackend {
public:
    ImTextureID texture(Texture& t) override {
        return reinterpret_cast<ImTextureID>(static_cast<std::intptr_t>(uploadTexture(t)));
    }
    void render(ImDrawList* const* lists, int count) override {
        ImDrawData dd;
        dd.Valid = true;
        dd.CmdLists = const_cast<ImDrawList**>(lists);
        dd.CmdListsCount = count;
        for (int i = 0; i < count; ++i) {
            dd.TotalVtxCount += lists[i]->VtxBuffer.Size;
            dd.TotalIdxCount += lists[i]->IdxBuffer.Size;
        }
        dd.DisplayPos = ImVec2(0, 0);
        dd.DisplaySize = ImVec2(float(screen().width), float(screen().height));
        dd.FramebufferScale = ImVec2(1, 1);
        ImGui_ImplOpenGL3_RenderDrawData(&dd);
    }
};

GlDraw gDraw;

#ifndef __EMSCRIPTEN__
// The atlas's glyphs are white with coverage in alpha, which Dear ImGui uploads as RGBA; one
// channel read through a swizzle shows the same for a quarter of the memory. (WebGL 2 has no
// swizzle: the web build keeps the RGBA texture.)
void keepAtlasAsCoverage(ImFontAtlas& atlas) {
    unsigned char* coverage = nullptr;
    int w = 0, h = 0;
    atlas.GetTexDataAsAlpha8(&coverage, &w, &h);
    if (!coverage) return;
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(reinterpret_cast<std::intptr_t>(atlas.TexID)));
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, w, h, 0, GL_RED, GL_UNSIGNED_BYTE, coverage);
    const GLint swizzle[] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
    glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
    glBindTexture(GL_TEXTURE_2D, 0);
}
#endif

}  // namespace

DesktopGui::DesktopGui(SdlBackend& b) {
#ifdef __EMSCRIPTEN__
    // Before the atlas is built: its glyphs are rasterised for the screen's density.
    screen().guiScale = static_cast<float>(emscripten_get_device_pixel_ratio());
#endif
    ImGui::CreateContext(&fontAtlas());
    ImGui::GetIO().IniFilename = nullptr;
#ifdef __EMSCRIPTEN__
    constexpr const char* kGlsl = "#version 300 es";
#else
    constexpr const char* kGlsl = "#version 330 core";
#endif
    if (!ImGui_ImplOpenGL3_Init(kGlsl) || !ImGui_ImplOpenGL3_CreateDeviceObjects()) {
        ELOG_ERROR("the GUI renderer cannot start: menus and overlays will not be drawn");
        return;
    }
    setDrawBackend(&gDraw);
#ifndef __EMSCRIPTEN__
    keepAtlasAsCoverage(fontAtlas());
#endif
    // The glyph pixels live in the GL texture now; the metrics stay for measuring.
    fontAtlas().ClearTexData();
    float ddpi = 0;
    if (SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(b.window()), &ddpi, nullptr, nullptr) == 0 && ddpi > 0)
        TouchControls::screenDpi = ddpi;
#ifdef __EMSCRIPTEN__
    // Browsers tell no DPI; a phone's CSS pixel is about 1/160 inch, its screen's pixels
    // smaller by the pixel ratio (the canvas is drawn at the screen's resolution).
    TouchControls::screenDpi = 160.0f * static_cast<float>(emscripten_get_device_pixel_ratio());
#endif
    ok_ = true;
}

DesktopGui::~DesktopGui() {
    setDrawBackend(nullptr);
    if (ok_) ImGui_ImplOpenGL3_Shutdown();
    ImGui::DestroyContext();
}

}  // namespace eng::gui
