/*
 * Turns a finished match's report into words and draws them, then leaves for the next scene.
 * reportWords builds the strings and figures without drawing anything; onGUI asks for them on each
 * pass and places them through one of two layouts, scaled to the screen. Leaving can start in
 * update, from keys, pad or pointers, or in onGUI, from its two buttons. Both paths share the flag
 * gone, so only the first request loads a scene. They also share highlightsBox, so that a tap
 * meant for that button is not taken as a tap to go on.
 */
#include "game/screens/full_time_screen.h"

#include <algorithm>
#include <array>

#include "content/images/images.h"
#include "engine/core/screen.h"
#include "engine/gui/gui.h"
#include "engine/input/input.h"
#include "engine/scene/scene_manager.h"
#include "game/league/result_texts.h"
#include "game/league/screen_text.h"
#include "game/match/replay.h"
#include "game/screens/competition_screen.h"
#include "game/screens/team_selection.h"
#include "game/ui/screen_kit.h"

namespace gui = eng::gui;

namespace {

// Runs during static initialisation, so the scene is known by name before anything asks for it.
// The images are registered ahead of the component, whose awake loads textures by name.
const bool kRegistered = eng::registerScene("FullTime", [](eng::Scene& s) {
    content::registerContentImages();
    s.createNode("FullTime")->add<FullTimeScreen>();
});

constexpr gui::Color kGold{0.98f, 0.8f, 0.25f, 1};
constexpr gui::Color kLoss{1, 0.38f, 0.32f, 1};
constexpr gui::Color kTrack{0, 0, 0, 0.4f};
constexpr gui::Color kOther{0.85f, 0.88f, 0.95f, 1};

enum class Edge { Left, Centre, Right };

// Where the report's words stand, in design units: the landscape design frame's or the
// portrait design's.
struct Layout {
    gui::Rect title, occasion, score, verdict, stats;
    // Index 0 is the team on the left, as in the report's own arrays.
    std::array<gui::Rect, 2> names, scorers;
    std::array<Edge, 2> edges;  // how each side's name and scorers line up
};

// The names hug the score: the left one ends at 150 + 420 = 570, the right one starts at 810, each
// 20 units from the score's box (590 to 790). Hence the left side lines up right and the right
// side left.
constexpr Layout kLandscape{{150, 62, 1080, 70},
                            {150, 132, 1080, 40},
                            {590, 190, 200, 80},
                            {150, 272, 1080, 50},
                            {250, 470, 880, 350},
                            {{{150, 190, 420, 80}, {810, 190, 420, 80}}},
                            {{{150, 330, 420, 130}, {810, 330, 420, 130}}},
                            {Edge::Right, Edge::Left}};
// Here the names stand above the score instead of beside it, so both sides are centred in their
// halves.
constexpr Layout kPortrait{{0, 150, 800, 70},
                           {0, 220, 800, 40},
                           {0, 330, 800, 90},
                           {0, 420, 800, 50},
                           {20, 650, 760, 560},
                           {{{20, 280, 360, 50}, {420, 280, 360, 50}}},
                           {{{20, 480, 360, 150}, {420, 480, 360, 150}}},
                           {Edge::Centre, Edge::Centre}};

void text(gui::Rect r, const std::string& s, int font, gui::Color c, Edge e) {
    const gui::Style st = gui::makeStyle(font, e == Edge::Centre ? gui::Align::Center : gui::Align::MiddleLeft, c);
    // Measured only where it is drawn: a headless pass builds no font.
    if (e == Edge::Right && gui::drawing()) {
        // Right alignment is made by shrinking the box to the text and moving it: in a box at 150,
        // 420 wide, a text 100 wide starts at 470.
        const float w = gui::textWidth(s, st);
        r = {r.x + r.w - w, r.y, w, r.h};
    }
    gui::label(r, s, st);
}

// A side's scorers, one a line; more than four share the lines.
std::vector<std::string> scorerLines(const std::vector<ReportGoal>& goals) {
    // Goals divided by four, rounded up, so there are never more than four lines: 4 goals give one
    // a line, 5 give two a line on three lines, 9 give three a line on three.
    const std::size_t perLine = std::max<std::size_t>(1, (goals.size() + 3) / 4);
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < goals.size(); ++i) {
        // The first goal always opens a line, so back() below has one to add to.
        if (i % perLine == 0) lines.emplace_back();
        else lines.back() += ",  ";
        lines.back() += scorerLine(goals[i]);
    }
    return lines;
}

}  // namespace

std::string scorerLine(const ReportGoal& g) {
    std::string s = std::to_string(g.when.minute);
    if (g.when.added > 0) s += "+" + std::to_string(g.when.added);
    s += "'";
    // A shirt number of zero or less is left out, and the line goes straight on to the own-goal
    // mark.
    if (g.shirt > 0) s += "  " + fillIn(resultText(kShirtNumber), std::to_string(g.shirt));
    if (g.ownGoal) s += " (" + resultText(kOwnGoal) + ")";
    return s;
}

ReportWords reportWords(const MatchReport& r) {
    ReportWords w;
    w.title = resultText(kFullTimeTitle);
    w.occasion = r.competition ? competitionMatchName(r.day, r.group) : resultText(kFriendlyMatch);
    w.score = std::to_string(r.score[0]) + " - " + std::to_string(r.score[1]);
    // With any other side, the verdict stays empty and the outcome 0. With side 1 and a score of 2
    // - 3, ours is 3 and theirs 2, so the outcome is 1.
    if (r.side == 0 || r.side == 1) {
        const int ours = r.score[static_cast<std::size_t>(r.side)], theirs = r.score[static_cast<std::size_t>(1 - r.side)];
        w.outcome = ours > theirs ? 1 : ours == theirs ? 0 : -1;
        w.verdict = resultText(w.outcome > 0 ? kMatchWon : w.outcome == 0 ? kMatchDrawn : kMatchLost);
    }
    for (std::size_t side = 0; side < 2; ++side) {
        w.names[side] = upperCase(r.teams[side]);
        w.scorers[side] = scorerLines(r.goals[side]);
    }
    // Keeps the plain numbers for the bars beside the strings for display; the unit goes on the
    // strings alone.
    auto row = [&](ResultText label, std::array<int, 2> values, const char* unit = "") {
        w.rows.push_back({resultText(label), values, {std::to_string(values[0]) + unit, std::to_string(values[1]) + unit}});
    };
    row(kPossession, r.possession, " %");
    row(kShots, r.shots);
    row(kOnTarget, r.onTarget);
    row(kPasses, r.passes);
    row(kFouls, r.fouls);
    row(kYellowCards, r.yellow);
    row(kRedCards, r.red);
    return w;
}

// Opposite the way on.
gui::Rect FullTimeScreen::highlightsBox() {
    const SizeClass c = deviceSizeClass(eng::screen().width, eng::screen().height, kCompetitionSizes);
    return portraitScreen() ? portraitBox(20, 12, 220, 118) : gui::Rect{30 * c.scl, 0, 250 * c.scl, 100 * c.scl};
}

void FullTimeScreen::awake() {
    screen0 = eng::loadTexture("gui/backdrop");
    screen = eng::loadTexture("gui/panel");
    buttonTexture = eng::loadTexture("gui/button_next");
}

void FullTimeScreen::goOn() {
    // A key, a pad button and a tap can all arrive in one frame; the first one wins and the rest
    // do nothing.
    if (gone) return;
    gone = true;
    eng::loadScene(then);
}

void FullTimeScreen::update() {
    const eng::Input& in = eng::input();
    // Starts at 1, leaving out the key of value 0.
    for (int k = 1; k < static_cast<int>(eng::Key::Count); ++k) {
        const auto key = static_cast<eng::Key>(k);
        // F11 only turns the window to full screen.
        if (key != eng::Key::F11 && in.keyDown(key)) goOn();
    }
    bool pad = false;
    for (eng::Button b : {eng::Button::Fire1, eng::Button::Fire2, eng::Button::Jump}) pad = pad || in.button(b);
    // Only the change from released to held counts. As padHeld starts true, a button still down
    // from the match does nothing until one frame sees all three released.
    if (pad && !padHeld) goOn();
    padHeld = pad;
    // A tap is over when the finger lifts; one that began in the match does not count.
    const gui::Rect h = highlightsBox();
    for (const eng::Pointer& p : in.pointers()) {
        // Set before the release is tested, so a tap that starts and ends within one frame still
        // counts.
        if (p.pressed) pressedHere = true;
        // With no goals there is no Highlights button, so its area goes on like the rest of the
        // screen.
        const bool onHighlights = !Replay::goals.empty() && p.x >= h.x && p.x < h.x + h.w && p.y >= h.y && p.y < h.y + h.h;
        if (p.released && pressedHere && !onHighlights) goOn();
    }
}

void FullTimeScreen::onGUI() {
    const int W = eng::screen().width, H = eng::screen().height;
    const bool portrait = portraitScreen();
    const SizeClass c = deviceSizeClass(W, H, kCompetitionSizes);
    drawScreenBackdrop(screen0, portrait ? nullptr : screen, c.scl);
    // Wide enough for every landscape box: 130 to 1250 across around 150 to 1230, and 55 to 845
    // down around 62 to 820.
    shadeResults({130, 55, 1120, 790});

    const int font = labelFont(c.size), medium = std::min(font + 1, 4);
    const int big = c.size >= 4 ? gui::kTitleFont : std::min(font + 2, 4);
    const gui::Style black = gui::makeStyle(font, gui::Align::Center, gui::black);
    const gui::Rect nextBox =
        portrait ? portraitBox(250, 12, 300, 118) : gui::Rect{1000 * c.scl, 0, 250 * c.scl, 100 * c.scl};
    if (gui::button(nextBox, buttonTexture, inLanguage(textes, TeamSelection::ilang)[kNextEntry], &black)) goOn();
    // Testing gone after the Next button keeps one pass from loading two scenes. Setting it here
    // likewise stops a later goOn from replacing the highlights.
    if (!Replay::goals.empty() && !gone &&
        gui::button(highlightsBox(), buttonTexture, pauseTexts()[static_cast<std::size_t>(std::clamp(TeamSelection::ilang, 0, 5))][kHighlights], &black)) {
        gone = true;
        eng::loadScene("Highlights");
    }

    const Layout& l = portrait ? kPortrait : kLandscape;
    const gui::Rect frame = designFrame(static_cast<float>(W), static_cast<float>(H), c.scl);
    // Design units to pixels. In landscape at scale 0.5 with the frame at (100, 0), the score's
    // box {590, 190, 200, 80} becomes {395, 95, 100, 40}.
    auto at = [&](gui::Rect u) {
        return portrait ? portraitBox(u.x, u.y, u.w, u.h)
                        : gui::Rect{frame.x + u.x * c.scl, frame.y + u.y * c.scl, u.w * c.scl, u.h * c.scl};
    };
    const ReportWords words = reportWords(report);
    // When the report's side is neither 0 nor 1, both teams get the neutral colour.
    auto sideColour = [&](std::size_t side) { return static_cast<int>(side) == report.side ? gui::cyan : kOther; };

    text(at(l.title), words.title, medium, gui::white, Edge::Centre);
    text(at(l.occasion), words.occasion, font, kGold, Edge::Centre);
    text(at(l.score), words.score, big, gui::white, Edge::Centre);
    text(at(l.verdict), words.verdict, medium,
         words.outcome > 0 ? gui::yellow : words.outcome == 0 ? gui::white : kLoss, Edge::Centre);
    for (std::size_t side = 0; side < 2; ++side) {
        text(at(l.names[side]), words.names[side], medium, sideColour(side), l.edges[side]);
        const gui::Rect box = at(l.scorers[side]);
        // A quarter of the box, matching the four lines scorerLines makes at most.
        const float line = box.h / 4;
        // Lines that two scorers share take the smaller letters.
        const int scorerFont = report.goals[side].size() > 4 ? std::max(font - 1, 0) : font;
        for (std::size_t i = 0; i < words.scorers[side].size(); ++i)
            text({box.x, box.y + line * static_cast<float>(i), box.w, line}, words.scorers[side][i], scorerFont, kOther,
                 l.edges[side]);
    }

    const gui::Rect stats = at(l.stats);
    // reportWords always fills seven rows, so the division holds: in landscape a row is 350 / 7 =
    // 50 units high and each value column 176 wide.
    const float rowH = stats.h / static_cast<float>(words.rows.size()), valueW = stats.w * 0.2f;
    for (std::size_t i = 0; i < words.rows.size(); ++i) {
        const ReportWords::Row& row = words.rows[i];
        const float y = stats.y + rowH * static_cast<float>(i);
        const gui::Rect line{stats.x, y, stats.w, rowH * 0.75f};
        text(line, row.label, font, gui::white, Edge::Centre);
        text({stats.x, y, valueW, line.h}, row.shown[0], medium, sideColour(0), Edge::Left);
        text({stats.x + stats.w - valueW, y, valueW, line.h}, row.shown[1], medium, sideColour(1), Edge::Right);
        // Each side's share of the figure, team 1's from the left.
        const gui::Rect bar{stats.x + valueW, y + rowH * 0.75f, stats.w - 2 * valueW, std::max(3.f, rowH * 0.1f)};
        // The track comes first, so a row where both figures are zero still shows an empty bar.
        gui::fillRect(bar, kTrack, bar.h / 2);
        const int total = row.values[0] + row.values[1];
        // Nothing to share out, and the division below would be by zero.
        if (total <= 0) continue;
        // Shots of 6 and 4 on a landscape bar of 528 units split at 316.8.
        const float split = bar.w * static_cast<float>(row.values[0]) / static_cast<float>(total);
        gui::fillRect({bar.x, bar.y, split, bar.h}, sideColour(0), bar.h / 2);
        // Takes what is left rather than a share of its own, so the two parts fill the bar without
        // gap or overlap.
        gui::fillRect({bar.x + split, bar.y, bar.w - split, bar.h}, sideColour(1), bar.h / 2);
    }
}
