#pragma once
// What the group and the cup screens share: the same images, and the size class and
// competition day they take when they open.
#include "engine/core/screen.h"
#include "engine/render/texture.h"
#include "game/frontend/saved_progress.h"
#include "game/frontend/screen_text.h"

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
