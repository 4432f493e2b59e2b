/*
 * Lets the player choose a friendly's opponent from the shirt grid and offers a switch for a
 * second person. The scene builder prepares the grid's camera, template and images; start creates
 * the shirts and then lays them out. In each GUI pass the grid is drawn first and reports a
 * pressed shirt, the switch follows, and pick finally records the choice and loads the next scene.
 * The choice travels in class-wide fields, which outlast this scene.
 */
#include "game/screens/opponent_selection.h"

#include <algorithm>

#include "content/sounds/sound_bank.h"
#include "engine/core/screen.h"
#include "engine/gui/gui.h"
#include "engine/gui/layout.h"
#include "engine/input/input.h"
#include "engine/scene/scene_manager.h"
#include "game/league/catalogue.h"
#include "game/screens/team_selection.h"
#include "game/ui/screen_kit.h"
#include "game/match/two_players.h"

namespace {

const bool kRegistered = eng::registerScene("SelectOppoTeam", [](eng::Scene& s) {
    auto* os = s.createNode("OpponentSelection")->add<OpponentSelection>();
    buildSelectionScene(s, os->grid);
    os->buttonClip = content::soundBank().buttonClip;
    os->buttonTexture = eng::loadTexture("gui/button");
    os->blueButton = eng::loadTexture("gui/button_blue");
});

}  // namespace

void OpponentSelection::start() {
    if (TeamSelection::teams.empty()) TeamSelection::buildTeamLists();
    textes = opponentSelectionTexts();
    const SizeClass c = sizeClass(eng::screen().width, eng::screen().height, kOpponentSelectionSizes);
    size = c.size;
    // The scale is reduced where the outer columns would leave the screen, and the same value must
    // go to layOut, draw and the switch's box to keep them aligned.
    scl = gridScale(c.scl, c.size, eng::screen().width, eng::screen().height);
    fontsize = c.fontsize;
    // build comes before layOut, which moves shirts that already exist.
    if (eng::Scene* sc = node->scene()) grid.build(*sc);
    grid.layOut(scl, fontsize);
}

void OpponentSelection::update() {
    if (eng::input().keyDown(eng::Key::Escape) && !eng::gui::modalOpen()) {
        click(buttonClip);
        eng::loadScene("Menu");
    }
}

void OpponentSelection::onGUI() {
    const int W = eng::screen().width, H = eng::screen().height;
    // In portrait the font follows the longer side of the screen, not the size class chosen in
    // start.
    const int font = portraitScreen() ? labelFont(eng::gui::sizeClass(std::max(W, H), kOpponentSelectionSizes.widths))
                                      : labelFont(size);
    const int lang = std::clamp(TeamSelection::ilang, 0, 5);
    const auto& words = textes[static_cast<std::size_t>(lang)];
    const int t = grid.draw(size, scl, fontsize, font, words[0]);
    if (twoPlayersOffered(eng::input())) {
        const eng::gui::Style style = eng::gui::makeStyle(font, eng::gui::Align::Center, eng::gui::black);
        if (eng::gui::button(twoPlayersBox(font), twoPlayers ? blueButton : buttonTexture, words[kTwoPlayersEntry],
                             &style)) {
            click(buttonClip);
            twoPlayers = !twoPlayers;
        }
    }
    // The press is handled after the switch, so the whole screen is drawn in this pass and pick
    // sees the switch's latest state.
    if (t >= 0) pick(t);
}

eng::gui::Rect OpponentSelection::twoPlayersBox(int font) const {
    const eng::Screen& s = eng::screen();
    const float W = static_cast<float>(s.width), H = static_cast<float>(s.height);
    // The button image's own shape, so that the whole box looks pressable.
    constexpr float kAspect = 630.0f / 120;
    // The height is a wish that either layout may reduce; the width follows from kAspect, so the
    // image is not distorted.
    float h = 60 * scl;
    if (portraitScreen()) {
        // Under the last row's names, smaller where the grid leaves less room.
        const eng::gui::Rect last = grid.labelBox(31, size, scl, font);
        const float top = last.y + last.h, bottom = H - s.insets.bottom;
        // A fifth of the gap at least stays free: between 1800 and 1900 the height is at most 80,
        // and then the box starts at 1810 and is 420 wide.
        h = std::min(h, 0.8f * (bottom - top));
        const float w = kAspect * h;
        return {(W - w) / 2, (top + bottom - h) / 2, w, h};
    }
    // Centred in the room right of the title, on the title's middle line.
    const int n = textLength(textes[static_cast<std::size_t>(std::clamp(TeamSelection::ilang, 0, 5))][0]);
    const TitlePlacement t = fittedTitle(n, scl, fontsize);
    const TextOrigin o = selectionOrigin(W, H, scl);
    const float left = o.x0 + t.x + fontsize * static_cast<float>(n) * t.scale;
    const float right = W - s.insets.right;
    // At scl 1 the wish is 315 x 60; with 300 pixels of room the width becomes 270 and the height
    // about 51.
    const float w = std::min(kAspect * h, 0.9f * (right - left));
    h = w / kAspect;
    // The title's middle line is followed unless that would push the box's upper edge into the top
    // inset.
    const float middle = std::max(o.y0 + t.y + fontsize * t.scale / 2, s.insets.top + h / 2);
    return {(left + right - w) / 2, middle - h / 2, w, h};
}

void OpponentSelection::pick(int t) {
    click(buttonClip);
    TeamSelection::team2 = teamName(t);
    TeamSelection::t2 = t;
    opponentTeam = t;
    friendlyTeam = t;
    // The switch keeps its value for the run, so the offer is checked again: a switch left on
    // counts for nothing once two players are no longer offered.
    seatPeople(twoPlayers && twoPlayersOffered(eng::input()));
    eng::loadScene("Strategy");
}
