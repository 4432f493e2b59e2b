#include "game/screens/team_selection.h"

#include <algorithm>

#include "content/sounds/sound_bank.h"
#include "engine/core/screen.h"
#include "engine/gui/gui.h"
#include "engine/gui/layout.h"
#include "engine/input/input.h"
#include "engine/scene/scene_manager.h"
#include "game/league/saved_progress.h"
#include "game/ui/ads.h"
#include "game/ui/screen_kit.h"

namespace {

const bool kRegistered = eng::registerScene("SelectPlayerTeam", [](eng::Scene& s) {
    eng::Node* n = s.createNode("TeamSelection");
    auto* ts = n->add<TeamSelection>();
    buildSelectionScene(s, ts->grid);
    ts->buttonClip = content::soundBank().buttonClip;
    addAds(s);
});

}  // namespace

void TeamSelection::start() {
    buildTeamLists();
    chooseLanguage();
    textes = teamSelectionTexts();
    const SizeClass c = sizeClass(eng::screen().width, eng::screen().height, kTeamSelectionSizes);
    size = c.size;
    scl = gridScale(c.scl, c.size, eng::screen().width, eng::screen().height);
    fontsize = c.fontsize;
    if (eng::Scene* sc = node->scene()) grid.build(*sc);
    grid.layOut(scl, fontsize);
}

void TeamSelection::update() {
    if (eng::input().keyDown(eng::Key::Escape) && !eng::gui::modalOpen()) {
        click(buttonClip);
        // Reached from the menu, the screen goes back to it with the team and cup unchanged.
        if (read(kPlayerTeam) >= 0)
            eng::loadScene("Menu");
        else
            eng::quit();
    }
}

void TeamSelection::onGUI() {
    const int W = eng::screen().width, H = eng::screen().height;
    // One size smaller than the screen's class; portrait keeps the landscape class's own font.
    const int font = portraitScreen() ? labelFont(eng::gui::sizeClass(std::max(W, H), kTeamSelectionSizes.widths))
                                      : selectionLabelFont(size);
    const int t = grid.draw(size, scl, fontsize, font, textes[static_cast<std::size_t>(std::clamp(ilang, 0, 5))][0]);
    if (t >= 0) pick(t);
}

void TeamSelection::pick(int t) {
    click(buttonClip);
    // A new team starts a new competition; only the pick discards the old one.
    writeFreshCompetition();
    choose(t);
    group = t / 4;
    eng::loadScene("Menu");
}
