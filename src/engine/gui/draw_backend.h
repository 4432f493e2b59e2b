#pragma once
// What a window build plugs into the GUI. Without one the passes measure and hit-test
// but record nothing.
#include <imgui.h>

#include <string>
#include <vector>

#include "engine/render/texture.h"

namespace eng::gui {

class DrawBackend {
public:
    virtual ~DrawBackend() = default;
    virtual ImTextureID texture(Texture& t) = 0;
    // Renders the lists now, over whatever the frame holds so far.
    virtual void render(ImDrawList* const* lists, int count) = 0;
};
void setDrawBackend(DrawBackend* b);

// The five GUI fonts, built on first use. A window build uploads its texture.
ImFontAtlas& fontAtlas();
ImFont* font(int index);
// The bytes of the TrueType file the fonts are built from, or none (with a warning) when it
// cannot be read or is no font the rasteriser may be given: the atlas then takes Dear ImGui's
// built-in font.
std::vector<unsigned char> guiFontBytes(const std::string& file);

}  // namespace eng::gui
