#pragma once
// The cup screen (scene "Cup"): the fifteen bracket lines from the last sixteen to the
// final under their rounds' names, filled up to the current stage, with the player's team
// in cyan, the team that went out of each decided tie dimmed, and the champion. Filling the
// lines also names the player's next opponent (TeamSelection::team2). NEXT or Escape goes
// on to the menu.
#include <array>
#include <string>

#include "engine/gui/gui.h"
#include "engine/render/texture.h"
#include "engine/scene/component.h"
#include "game/league/screen_text.h"

// A retained piece of text on a bracket line.
struct TextObject {
    std::string text;
    eng::gui::Color color = eng::gui::white;
};

// One bracket line: two teams and their scores.
class Entry : public eng::ComponentOf<Entry> {
public:
    std::string name1, name2;
    int sc1 = 0, sc2 = 0;
    TextObject tname1, tsc1, tname2, tsc2;
    eng::gui::Rect box;  // layout units from the design frame's top-left corner

    void SetNames(const std::string& first, const std::string& second);
    void SetSc(int first, int second);
    // The tie is decided: the other team is dimmed, and level scores show who went through
    // in the winner's yellow and the loser's red.
    void SetThrough(bool firstWent);
    // Draws the line in its box on the screen (pixels).
    void draw(eng::gui::Rect screenBox, int font) const;
};

class Cup : public eng::ComponentOf<Cup> {
public:
    std::array<Entry*, 8> entries1{};  // last sixteen
    std::array<Entry*, 4> entries2{};  // quarter-finals
    std::array<Entry*, 2> entries3{};  // semi-finals
    std::array<Entry*, 1> entries4{};  // final
    int day = 10;
    int size = 1;
    float w = 1, f = 1, scl = 1;
    eng::TextureRef screen0, screen, buttonTexture, font1;
    TextTable textes = competitionTexts();
    bool pressedNext = false;  // NEXT acts once: the scene it asks for loads at the frame's end

    void awake() override;
    void start() override;
    void update() override;
    void onGUI() override;

    void ClearEntry(Entry* e);
    void NameEntry(Entry* e, const std::string& first, const std::string& second);
    void ScoreEntry(Entry* e, int first, int second);
    void ThroughEntry(Entry* e, bool firstWent);
    // Clears every line, then fills them from the bracket of the store up to `day`.
    void fillLines();
    void SetEntries();
    // The competition reset.
    static void reset();
    // What pressing NEXT does; returns the scene to load.
    std::string next();
    // NEXT pressed: once, then the scene loads.
    void pressNext();
};
