#include "game/frontend/pools_screen.h"

#include "content/images/images.h"
#include "engine/core/prefs.h"
#include "engine/core/screen.h"
#include "engine/gui/gui.h"
#include "engine/scene/scene_manager.h"
#include "game/frontend/catalogue.h"
#include "game/frontend/competition_screen.h"
#include "game/frontend/group_stage.h"
#include "game/frontend/menu3d.h"
#include "game/frontend/saved_progress.h"
#include "game/frontend/screen_text.h"
#include "game/frontend/team_selection.h"
#include "game/match/game_manager.h"

namespace gui = eng::gui;

namespace {

const bool kRegistered = eng::registerScene("Pools", [](eng::Scene& s) {
    content::registerContentImages();
    s.createNode("Pools")->add<Pools>();
});

}  // namespace

void Pools::awake() { loadCompetitionImages(*this); }

void Pools::start() {
    openCompetitionScreen(*this);
}

void Pools::onGUI() {
    const int W = eng::screen().width, H = eng::screen().height;
    drawBackdrop(screen0, screen, scl);

    const gui::Style black = gui::makeStyle(labelFont(size), gui::Align::Center, gui::black);
    if (gui::button({1000 * scl, 0, 250 * scl, 100 * scl}, buttonTexture, kNextCaption, &black))
        eng::loadScene(next());

    const gui::Rect frame = designFrame(static_cast<float>(W), static_cast<float>(H), scl);
    drawGroups(frame.x, frame.y);

    if (Menu3D::lost) {
        const float fs = GameManager::fontsize;
        write(kYouLost, static_cast<float>(W / 2) - fs * 8 * 2 * 0.5f, H / 2.5f, font1, 2, fs,
              competitionOrigin(static_cast<float>(H), scl));
    }
}

void Pools::drawGroups(float x0, float y0) {
    const int font = labelFont(size);
    const gui::Style white = gui::makeStyle(font, gui::Align::MiddleLeft, gui::white);
    const gui::Style cyan = gui::makeStyle(font, gui::Align::MiddleLeft, gui::cyan);
    const gui::Style yellow = gui::makeStyle(font, gui::Align::MiddleLeft, gui::yellow);
    const gui::Style red = gui::makeStyle(font, gui::Align::MiddleLeft, gui::red);
    const float bw = static_cast<float>(size) * 80, bh = 20 * scl;
    const int shownDay = day == 10 ? 3 : day;
    auto& p = eng::prefs();

    for (int g = 0; g < 8; ++g) {
        const float col = static_cast<float>(g % 4), row = static_cast<float>(g / 4);
        const float left = x0 + 160 * scl + col * 300 * scl, valueLeft = x0 + 320 * scl + col * 300 * scl;
        gui::label({left, y0 + 190 * scl + row * 370 * scl, bw, bh},
                   std::string(kGroupCaption) + group2014[static_cast<std::size_t>(g)], white);

        int teams[4], values[4];
        for (int i = 0; i < 4; ++i) {
            teams[i] = getTeam(4 * g + i);
            values[i] = phase == 1 ? p.getInt(pointsKey(teams[i]), 0) : p.getInt(groupScoreKey(shownDay, teams[i]), 0);
        }
        for (int i = 0; i < 4; ++i) {
            // In the results view each pair of opponents stands together.
            const float lift = phase == 0 && i % 2 == 1 ? 20 * scl : 0;
            const float y = y0 + 240 * scl + static_cast<float>(i) * 50 * scl + row * 370 * scl - lift;
            const std::string name = teamName(teams[i]);
            gui::label({left, y, bw, bh}, name, name == TeamSelection::team1 ? cyan : white);
            const gui::Style* valueStyle = &white;
            if (phase == 0) {
                const int partner = values[i ^ 1];
                valueStyle = values[i] > partner ? &yellow : values[i] < partner ? &red : &white;
            }
            gui::label({valueLeft, y, bw, bh}, std::to_string(values[i]), *valueStyle);
        }
    }
}

std::string Pools::next() {
    if (Menu3D::lost) {
        resetCompetition();
        return "Menu";
    }
    if (phase == 1) rotateGroupSlots(day);
    if (phase != 0) return day == 10 ? "Cup" : "Menu";
    phase = 1;
    return "Pools";
}
