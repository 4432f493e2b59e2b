#pragma once
// The group screen (scene "Pools"): the day's results, then the standings, of all eight
// groups, under a title naming the player's group and the day; NEXT (or Escape) goes from
// one view to the other and on to the menu or the cup.
#include <array>
#include <string>

#include "engine/gui/gui.h"
#include "engine/render/texture.h"
#include "engine/scene/component.h"
#include "game/league/screen_text.h"

class Pools : public eng::ComponentOf<Pools> {
public:
    inline static int phase = 0;  // 0: results view, 1: standings view
    inline static const std::array<std::string, 8> group2014{"A", "B", "C", "D", "E", "F", "G", "H"};
    inline static int size = 1;

    int day = 0;
    float f = 1, w = 1, scl = 1;
    eng::TextureRef screen0, screen, buttonTexture, font1;
    TextTable textes = competitionTexts();
    bool pressedNext = false;  // NEXT acts once: the scene it asks for loads at the frame's end

    void awake() override;
    void start() override;
    void update() override;
    void onGUI() override;

    // What pressing NEXT does to the competition and the view; returns the scene to load.
    std::string next();
    // NEXT pressed: once, then the scene loads.
    void pressNext();

private:
    // The match days whose results are in.
    int played() const { return day >= 10 ? 3 : day; }
    // Group g's caption and lines in `box` (pixels), `unit` pixels to a design unit.
    void drawGroup(int g, eng::gui::Rect box, float unit, int font) const;
};
