/*
 * Shows the eight groups of the competition, first as the day's results and then as standings. The
 * class-wide `phase` selects the view and survives the scene reload that turns one into the other.
 * onGUI lays out the title, the NEXT button and a box for each group, which drawGroup fills. The
 * button and Escape both go through pressNext, which lets next change the competition once and
 * then loads the scene it names.
 */
#include "game/screens/pools_screen.h"

#include <algorithm>

#include "content/images/images.h"
#include "engine/core/prefs.h"
#include "engine/core/screen.h"
#include "engine/gui/gui.h"
#include "engine/input/input.h"
#include "engine/scene/scene_manager.h"
#include "game/league/catalogue.h"
#include "game/league/cup.h"
#include "game/league/group_stage.h"
#include "game/league/result_texts.h"
#include "game/league/saved_progress.h"
#include "game/league/screen_text.h"
#include "game/screens/competition_screen.h"
#include "game/screens/menu3d.h"
#include "game/screens/team_selection.h"
#include "game/ui/screen_kit.h"

namespace gui = eng::gui;

namespace {

const bool kRegistered = eng::registerScene("Pools", [](eng::Scene& s) {
    content::registerContentImages();
    s.createNode("Pools")->add<Pools>();
});

constexpr gui::Color kGold{0.98f, 0.8f, 0.25f, 1};
constexpr gui::Color kThrough{0.25f, 0.85f, 0.4f, 1};
constexpr gui::Color kOwnGroup{1, 1, 1, 0.08f};

// The columns of a group's table, as shares of its width: name, goals, difference, points.
constexpr float kColumns[] = {0, 0.47f, 0.69f, 0.85f, 1};

// Looks the team up in the pairings of the first cup day, which makes the answer meaningful once
// the group stage has filled them.
bool inBracket(int team) {
    for (int j = 0; j < cupSlots(kFirstCupDay); ++j)
        if (getTeam2(kFirstCupDay, j) == team) return true;
    return false;
}

// Only positive numbers get a sign added: 3 becomes "+3", 0 stays "0" and -2 stays "-2".
std::string signedNumber(int n) { return (n > 0 ? "+" : "") + std::to_string(n); }

// The largest font, up to `font`, in which every team's name fits `width`: the smaller
// size classes have letters larger for their layout.
int nameFont(int font, float width) {
    // The whole catalogue is measured, not just the group's four teams, so groups of equal width
    // get the same font. If no size above 0 fits, the result is 0, unmeasured.
    for (; font > 0; --font) {
        const gui::Style s = gui::makeStyle(font, gui::Align::MiddleLeft, gui::white);
        if (std::all_of(kCatalogue.begin(), kCatalogue.end(),
                        [&](const CatalogueTeam& t) { return gui::textWidth(t.name, s) <= width; }))
            break;
    }
    return font;
}

}  // namespace

void Pools::awake() { loadCompetitionImages(*this); }

void Pools::start() {
    openCompetitionScreen(*this);
}

void Pools::update() {
    if (eng::input().keyDown(eng::Key::Escape) && !gui::modalOpen()) pressNext();
}

void Pools::pressNext() {
    // next changes shared state, so a second press before the new scene loads would skip a view:
    // the first sets phase to 1, and another would already rotate the group slots.
    if (pressedNext) return;
    pressedNext = true;
    eng::loadScene(next());
}

void Pools::onGUI() {
    const int W = eng::screen().width, H = eng::screen().height;
    const bool portrait = portraitScreen();
    // In portrait the second picture is left out and the backdrop is drawn alone.
    drawScreenBackdrop(screen0, portrait ? nullptr : screen, scl);
    shadeResults({50, 50, 1280, 800});
    const int font = labelFont(deviceSizeClass(W, H, kCompetitionSizes).size);
    const int medium = std::min(font + 1, 4);

    const auto& words = inLanguage(textes, TeamSelection::ilang);
    const gui::Style black = gui::makeStyle(font, gui::Align::Center, gui::black);
    const gui::Rect nextBox = portrait ? portraitBox(250, 12, 300, 118) : gui::Rect{1000 * scl, 0, 250 * scl, 100 * scl};
    if (gui::button(nextBox, buttonTexture, words[kNextEntry], &black)) pressNext();

    const gui::Rect frame = designFrame(static_cast<float>(W), static_cast<float>(H), scl);
    const float unit = portrait ? portraitScl() : scl;
    // Turns design units into pixels for either orientation, so the positions below are written in
    // units of the layout in use.
    auto at = [&](float x, float y, float w, float h) {
        return portrait ? portraitBox(x, y, w, h) : gui::Rect{frame.x + x * scl, frame.y + y * scl, w * scl, h * scl};
    };

    // Before the first match day is complete, day 1 is shown. The title call counts days from
    // zero, hence shown - 1: after two days it gets 1.
    const int shown = std::max(played(), 1);
    const ResultText view = phase == 0 ? kResults : shown >= 3 ? kFinalStandings : kStandings;
    const float titleX = portrait ? 30 : 90, titleY = portrait ? 140 : 60;
    gui::label(at(titleX, titleY, 740, 50), competitionMatchName(shown - 1, playerGroup()),
               gui::makeStyle(medium, gui::Align::MiddleLeft, gui::white));
    gui::label(at(titleX, titleY + 50, 740, 40), resultText(view), gui::makeStyle(font, gui::Align::MiddleLeft, kGold));

    const int mine = playerGroup();
    for (int g = 0; g < 8; ++g) {
        // Groups run along the rows, two to a row in portrait and four in landscape. Group index 5
        // lands in column 1, row 1 at (390, 465) in landscape, and in column 1, row 2 at (410,
        // 726) in portrait.
        const float col = static_cast<float>(portrait ? g % 2 : g % 4), row = static_cast<float>(portrait ? g / 2 : g / 4);
        const gui::Rect box = portrait ? at(30 + 380 * col, 250 + 238 * row, 360, 230)
                                       : at(90 + 300 * col, 175 + 290 * row, 285, 230);
        // The highlight is painted before drawGroup so that it lies behind the group's text.
        if (g == mine)
            gui::fillRect({box.x - 12 * unit, box.y - 6 * unit, box.w + 24 * unit, box.h + 12 * unit}, kOwnGroup, 12 * unit);
        drawGroup(g, box, unit, font);
    }

    // Drawn last, so the message lies over the groups where they meet.
    if (Menu3D::lost) writeMessage(words[kYouLostEntry], portrait ? at(20, 1205, 760, 70) : at(60, 730, 1260, 110), font1, 2);
}

void Pools::drawGroup(int g, gui::Rect box, float unit, int font) const {
    // Measuring the catalogue is costly, so it is done just in passes that draw; in others the
    // plain font will do. The 6 units keep a name clear of the goals column.
    const int names = gui::drawing() ? nameFont(font, box.w * kColumns[1] - 6 * unit) : font;
    const gui::Style white = gui::makeStyle(font, gui::Align::MiddleLeft, gui::white);
    const gui::Style cyan = gui::makeStyle(names, gui::Align::MiddleLeft, gui::cyan);
    const gui::Style other = gui::makeStyle(names, gui::Align::MiddleLeft, gui::white);
    const gui::Style yellow = gui::makeStyle(font, gui::Align::Center, gui::yellow);
    const gui::Style red = gui::makeStyle(font, gui::Align::Center, gui::red);
    const gui::Style figure = gui::makeStyle(font, gui::Align::Center, gui::white);
    const gui::Style header = gui::makeStyle(std::max(font - 1, 0), gui::Align::Center, kGold);
    const float line = 36 * unit;
    auto cell = [&](int column, float y) {
        const float x0 = box.x + box.w * kColumns[column], x1 = box.x + box.w * kColumns[column + 1];
        return gui::Rect{x0, y, x1 - x0, line};
    };
    // The player's team is recognised by name, not by index.
    auto nameStyle = [&](int team) { return teamName(team) == TeamSelection::team1 ? cyan : other; };
    gui::label({box.x, box.y, box.w, line}, inLanguage(textes, TeamSelection::ilang)[kGroupEntry] + group2014[static_cast<std::size_t>(g)], white);

    if (phase == 0) {
        // The day's two matches, each pair of opponents together.
        auto& p = eng::prefs();
        // This must be the same day as in onGUI's title, or the scores would belong to another
        // day.
        const int shownDay = std::max(played(), 1);
        int teams[4], goals[4];
        for (int i = 0; i < 4; ++i) {
            // Slots 4g to 4g + 3 belong to group g, with opponents side by side. next rotates them
            // when the standings are left, after this view has been shown.
            teams[i] = getTeam(4 * g + i);
            goals[i] = p.getInt(groupScoreKey(shownDay, teams[i]), 0);
        }
        for (int i = 0; i < 4; ++i) {
            const float y = box.y + 44 * unit + static_cast<float>(i) * line + (i >= 2 ? 22 * unit : 0);
            gui::label(cell(0, y), teamName(teams[i]), nameStyle(teams[i]));
            // i ^ 1 swaps 0 with 1 and 2 with 3, which gives the opponent's line. At 2 to 1 the
            // first number is yellow and the second red; in a draw both are white.
            const int partner = goals[i ^ 1];
            gui::label(cell(3, y), std::to_string(goals[i]),
                       goals[i] > partner ? yellow : goals[i] < partner ? red : figure);
        }
        return;
    }

    gui::label(cell(1, box.y + 36 * unit), resultText(kGoalsColumn), header);
    gui::label(cell(2, box.y + 36 * unit), resultText(kGoalDifferenceColumn), header);
    gui::label(cell(3, box.y + 36 * unit), resultText(kPointsColumn), header);
    // Until the cup days begin no team is marked, whatever the bracket holds.
    const bool over = day >= kFirstCupDay;
    const std::array<Standing, 4> table = groupTable(g, played());
    for (std::size_t i = 0; i < 4; ++i) {
        const Standing& s = table[i];
        const float y = box.y + 70 * unit + static_cast<float>(i) * 40 * unit;
        // The two that went through to the cup, as the group stage placed them.
        if (over && inBracket(s.team)) gui::fillRect({box.x - 8 * unit, y + 6 * unit, 4 * unit, line - 12 * unit}, kThrough);
        gui::label(cell(0, y), teamName(s.team), nameStyle(s.team));
        gui::label(cell(1, y), std::to_string(s.scored) + ":" + std::to_string(s.conceded), figure);
        gui::label(cell(2, y), signedNumber(s.goalDifference()), figure);
        gui::label(cell(3, y), std::to_string(s.points), figure);
    }
}

std::string Pools::next() {
    // Out of the competition: the final table first, then a fresh competition.
    if (Menu3D::lost && phase == 1) {
        resetCompetition();
        phase = 0;
        return "Menu";
    }
    // The rotation prepares the next day's pairings, so it belongs to leaving the standings and
    // must run once per day.
    if (phase == 1) rotateGroupSlots(day);
    // phase is left at 1 here; the pre-match screen sets it back to 0.
    if (phase != 0) return day == 10 ? "Cup" : "Menu";
    // Loading the same scene again gives a new Pools object, whose pressedNext is false, while the
    // class-wide phase carries the new view over.
    phase = 1;
    return "Pools";
}
