#pragma once
// What the group and the cup screens share: the same images, the size class and
// competition day they take when they open, and their bitmap messages.
#include <string_view>

#include "engine/core/screen.h"
#include "engine/gui/gui.h"
#include "engine/render/texture.h"
#include "game/league/saved_progress.h"
#include "game/league/screen_text.h"

template <class Screen>
void loadCompetitionImages(Screen& s) {
    s.screen0 = eng::loadTexture("gui/backdrop");
    s.screen = eng::loadTexture("gui/panel");
    s.buttonTexture = eng::loadTexture("gui/button_next");
    s.font1 = eng::loadTexture("gui/font1");
}

template <class Screen>
void openCompetitionScreen(Screen& s) {
    const SizeClass c = sizeClass(eng::screen().width, eng::screen().height, kCompetitionSizes);
    s.size = c.size;
    s.f = c.f;
    s.w = c.w;
    s.scl = c.scl;
    s.day = read(kPoolDay);
}

// The dark ground of the result screens' words: a shade over `designBox` (design-frame
// units) on the landscape panel, or over the whole stadium of a portrait screen.
void shadeResults(eng::gui::Rect designBox);

// A message of the glyph sheet centred in `band` (pixels) at up to `maxScale`, smaller when
// the band is too narrow or too low for it: it never reaches the names around the band.
void writeMessage(std::string_view s, eng::gui::Rect band, const eng::TextureRef& font1, float maxScale);
