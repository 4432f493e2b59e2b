/*
 * Draws the eight groups of a competition, four teams each with a number beside the name, and
 * moves the competition on when the button is pressed. The same scene serves two views: with phase
 * 0 the number is a team's score for the day, with phase 1 its points. onGUI() picks the portrait
 * or landscape layout, and both hand their groups to drawGroup(). The button asks next() for the
 * scene to load, and next() also changes state: it switches the phase, rotates the group slots or
 * resets a lost competition.
 */
#include "game/frontend/pools_screen.h"

#include <algorithm>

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
#include "game/frontend/screen_kit.h"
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
    const bool portrait = portraitScreen();
    drawScreenBackdrop(screen0, portrait ? nullptr : screen, scl);
    const int font = labelFont(deviceSizeClass(W, H, kCompetitionSizes).size);

    const auto& words = inLanguage(textes, TeamSelection::ilang);
    const gui::Style black = gui::makeStyle(font, gui::Align::Center, gui::black);
    const gui::Rect nextBox = portrait ? portraitBox(250, 12, 300, 118) : gui::Rect{1000 * scl, 0, 250 * scl, 100 * scl};
    // next() has side effects, so pressedNext keeps a second press from running it again before
    // the scene changes. The button call stands first in the condition, so the button is still
    // drawn after the press.
    if (gui::button(nextBox, buttonTexture, words[kNextEntry], &black) && !pressedNext) {
        pressedNext = true;
        eng::loadScene(next());
    }

    if (portrait) {
        drawGroupsPortrait();
    } else {
        const gui::Rect frame = designFrame(static_cast<float>(W), static_cast<float>(H), scl);
        drawGroups(frame.x, frame.y);
    }

    if (Menu3D::lost) {
        const float fs = GameManager::fontsize;
        const std::string& lost = words[kYouLostEntry];
        const float n = static_cast<float>(textLength(lost));
        // A narrow screen shrinks the words until they fit.
        const float k = std::min(2.0f, 0.9f * static_cast<float>(W) / (fs * n));
        // Half the shrunken width is taken off the middle. With fs 50, ten characters and W 900, k
        // is 810 / 500 = 1.62 and the words start at 450 - 405 = 45.
        write(lost, static_cast<float>(W / 2) - fs * n * k * 0.5f, H / 2.5f, font1, k, fs,
              competitionOrigin(static_cast<float>(H), scl));
    }
}

void Pools::drawGroups(float x0, float y0) {
    for (int g = 0; g < 8; ++g) {
        // Group 5 falls in column 1, row 1, so its caption starts at x0 + 460 * scl, y0 + 560 *
        // scl.
        const float col = static_cast<float>(g % 4), row = static_cast<float>(g / 4);
        const float left = x0 + 160 * scl + col * 300 * scl;
        drawGroup(g, {left, y0 + 190 * scl + row * 370 * scl, static_cast<float>(size) * 80, 20 * scl}, 50 * scl,
                  x0 + 320 * scl + col * 300 * scl, scl, labelFont(size));
    }
}

// Two columns of four groups, in the portrait design's units.
void Pools::drawGroupsPortrait() {
    const int W = eng::screen().width, H = eng::screen().height;
    const int font = labelFont(deviceSizeClass(W, H, kCompetitionSizes).size);
    const float u = portraitScl();
    for (int g = 0; g < 8; ++g) {
        const float col = static_cast<float>(g % 2), row = static_cast<float>(g / 2);
        const gui::Rect caption = portraitBox(50 + 370 * col, 150 + 280 * row, 250, 44);
        // Only the x of the second box is used, which is why its other arguments are zero.
        drawGroup(g, caption, 52 * u, portraitBox(50 + 370 * col + 260, 0, 0, 0).x, u, font);
    }
}

void Pools::drawGroup(int g, gui::Rect caption, float lineStep, float valueLeft, float unit, int font) {
    const gui::Style white = gui::makeStyle(font, gui::Align::MiddleLeft, gui::white);
    const gui::Style cyan = gui::makeStyle(font, gui::Align::MiddleLeft, gui::cyan);
    const gui::Style yellow = gui::makeStyle(font, gui::Align::MiddleLeft, gui::yellow);
    const gui::Style red = gui::makeStyle(font, gui::Align::MiddleLeft, gui::red);
    const int shownDay = day >= 10 ? 3 : day;
    auto& p = eng::prefs();
    gui::label(caption, inLanguage(textes, TeamSelection::ilang)[kGroupEntry] + group2014[static_cast<std::size_t>(g)],
               white);

    // All four values are read before a row is drawn, because the colour of row 0 already depends
    // on the value of row 1.
    int teams[4], values[4];
    for (int i = 0; i < 4; ++i) {
        teams[i] = getTeam(4 * g + i);
        values[i] = phase == 1 ? p.getInt(pointsKey(teams[i]), 0) : p.getInt(groupScoreKey(shownDay, teams[i]), 0);
    }
    for (int i = 0; i < 4; ++i) {
        // In the results view each pair of opponents stands together.
        const float lift = phase == 0 && i % 2 == 1 ? 20 * unit : 0;
        // With unit 1 and a step of 50, the results rows sit 50, 80, 150 and 180 below the
        // caption.
        const float y = caption.y + lineStep + static_cast<float>(i) * lineStep - lift;
        const std::string name = teamName(teams[i]);
        gui::label({caption.x, y, caption.w, caption.h}, name, name == TeamSelection::team1 ? cyan : white);
        const gui::Style* valueStyle = &white;
        if (phase == 0) {
            // i ^ 1 pairs slot 0 with 1 and slot 2 with 3; a draw stays white.
            const int partner = values[i ^ 1];
            valueStyle = values[i] > partner ? &yellow : values[i] < partner ? &red : &white;
        }
        gui::label({valueLeft, y, caption.w, caption.h}, std::to_string(values[i]), *valueStyle);
    }
}

std::string Pools::next() {
    // Tested before the phase, so a lost competition ends at the first press in either view.
    if (Menu3D::lost) {
        resetCompetition();
        return "Menu";
    }
    // Only leaving the points view rotates the slots; the step from results to points leaves them
    // alone.
    if (phase == 1) rotateGroupSlots(day);
    if (phase != 0) return day == 10 ? "Cup" : "Menu";
    phase = 1;
    return "Pools";
}
