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

namespace {

const bool kRegistered = eng::registerScene("SelectOppoTeam", [](eng::Scene& s) {
    auto* os = s.createNode("OpponentSelection")->add<OpponentSelection>();
    buildSelectionScene(s, os->grid);
    os->buttonClip = content::soundBank().buttonClip;
});

}  // namespace

void OpponentSelection::start() {
    if (TeamSelection::teams.empty()) TeamSelection::buildTeamLists();
    textes = opponentSelectionTexts();
    const SizeClass c = sizeClass(eng::screen().width, eng::screen().height, kOpponentSelectionSizes);
    size = c.size;
    scl = gridScale(c.scl, c.size, eng::screen().width, eng::screen().height);
    fontsize = c.fontsize;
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
    const int font = portraitScreen() ? labelFont(eng::gui::sizeClass(std::max(W, H), kOpponentSelectionSizes.widths))
                                      : labelFont(size);
    const int lang = std::clamp(TeamSelection::ilang, 0, 5);
    const int t = grid.draw(size, scl, fontsize, font, textes[static_cast<std::size_t>(lang)][0]);
    if (t >= 0) pick(t);
}

void OpponentSelection::pick(int t) {
    click(buttonClip);
    TeamSelection::team2 = teamName(t);
    TeamSelection::t2 = t;
    opponentTeam = t;
    friendlyTeam = t;
    eng::loadScene("Strategy");
}
