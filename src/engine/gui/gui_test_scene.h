#pragma once
// "GuiTest": every GUI piece on one screen, for eyeballing and screenshots.
namespace eng::gui {

void registerTestScene();

}  // namespace eng::gui
