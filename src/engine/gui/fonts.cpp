#include <algorithm>
#include <vector>

#ifndef __EMSCRIPTEN__
#include <imgui_freetype.h>
#endif

#include "engine/core/file_bytes.h"
#include "engine/core/screen.h"
#include "engine/core/log.h"
#include "engine/gui/draw_backend.h"
#include "engine/gui/gui.h"
#include "engine/render/truetype_check.h"

namespace eng::gui {
namespace {

// About 1.3 times per step from 13 px, no taller than 6 px per size class from class 2
// on, because the match stacks its team lines 6 x size pixels apart; the smallest is
// 12 px, below which words strain the eye on any screen.
constexpr float kPixels[kFonts + 1] = {12, 13, 17, 22, 28, 52};
constexpr const char* kFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// The atlas is rasterised once, at the GUI scale the first frame has (up to 3): a page
// whose canvas later steps down draws the same glyphs smaller. The title font is rasterised
// at no more than 1.5 times, since it alone would take more atlas than all the others.
constexpr float kMostAtlasScale = 3, kMostTitleScale = 1.5f;

struct Fonts {
    ImFontAtlas atlas;
    ImFont* fonts[kFonts + 1] = {};
};

void build(Fonts& f) {
#ifndef __EMSCRIPTEN__
    // FreeType, not stb_truetype: this binary's stb_truetype may not share ImGui's rect packer.
    // (The web build has no FreeType; its ImGui keeps private stb copies.)
    f.atlas.FontBuilderIO = ImGuiFreeType::GetBuilderForFreeType();
#endif
    // Read here, not by Dear ImGui, which aborts on a missing file and keeps a copy per size;
    // the atlas needs the bytes only while it is built.
    std::vector<unsigned char> ttf = guiFontBytes(kFontFile);
    const float scale = std::clamp(screen().guiScale, 1.0f, kMostAtlasScale);
    for (int i = 0; i <= kFonts; ++i) {
        ImFontConfig cfg;
        cfg.SizePixels = kPixels[i] * (i == kTitleFont ? std::min(scale, kMostTitleScale) : scale);
        cfg.FontDataOwnedByAtlas = false;
        f.fonts[i] = ttf.empty() ? f.atlas.AddFontDefault(&cfg)
                                 : f.atlas.AddFontFromMemoryTTF(ttf.data(), static_cast<int>(ttf.size()), cfg.SizePixels, &cfg);
    }
    f.atlas.Build();
    // The glyphs and their pixels are in the atlas now; nothing builds it again.
    f.atlas.ClearInputData();
}

Fonts& fonts() {
    static Fonts f;
    static const bool built = (build(f), true);
    (void)built;
    return f;
}

}  // namespace

std::vector<unsigned char> guiFontBytes(const std::string& file) {
    FileBytes f = readFileBytes(file);
    if (!f.error.empty()) {
        ELOG_WARN("GUI font {} {}: using the built-in font", file, f.error);
        return {};
    }
    // The web build's rasteriser trusts every offset in the file.
    if (std::string problem = truetypeProblem(f.bytes.data(), f.bytes.size()); !problem.empty()) {
        ELOG_WARN("GUI font {} cannot be read ({}): using the built-in font", file, problem);
        return {};
    }
    return std::move(f.bytes);
}

float fontPixels(int font) { return kPixels[std::clamp(font, 0, kTitleFont)] * screen().guiScale; }

int fontForHeight(float pixels) {
    int f = 0;
    for (int i = 1; i < kFonts; ++i)
        if (fontPixels(i) <= pixels) f = i;
    return f;
}

ImFontAtlas& fontAtlas() { return fonts().atlas; }

ImFont* font(int index) { return fonts().fonts[std::clamp(index, 0, kTitleFont)]; }

bool hasGlyph(char32_t c) {
    return c <= 0xFFFF && font(0)->FindGlyphNoFallback(static_cast<ImWchar>(c)) != nullptr;
}

}  // namespace eng::gui
