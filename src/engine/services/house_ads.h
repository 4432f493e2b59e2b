#pragma once
// The game's own promotions, which the desktop advertising layer serves.
#include "engine/gui/gui.h"
#include "engine/services/ads.h"

namespace eng::ads {

gui::Rect bannerRect(Position pos);
void drawHouseBanner(gui::Rect r);
// Full screen, inside the owner's modal scope; true in the pass its close button is pressed.
bool drawHouseInterstitial(const void* owner);
gui::Rect houseInterstitialCloseRect();

}  // namespace eng::ads
