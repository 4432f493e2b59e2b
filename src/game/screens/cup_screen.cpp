/*
 * Builds the "Cup" scene, with one node per bracket line, and shows the knockout stages reached so
 * far. Starting the screen takes the size class and the day first, because filling the lines
 * depends on the day; names, scores and winners are then read from the saved bracket into retained
 * texts. Each GUI pass only lays those texts out for a landscape or portrait screen and draws
 * them. Leaving goes through a single guarded path, which also resets the competition when it has
 * been won or lost.
 */
#include "game/screens/cup_screen.h"

#include <algorithm>
#include <cctype>
#include <span>

#include "content/images/images.h"
#include "engine/core/prefs.h"
#include "engine/core/screen.h"
#include "engine/input/input.h"
#include "engine/scene/scene_manager.h"
#include "game/league/catalogue.h"
#include "game/league/cup.h"
#include "game/league/result_texts.h"
#include "game/league/saved_progress.h"
#include "game/league/screen_text.h"
#include "game/screens/competition_screen.h"
#include "game/screens/menu3d.h"
#include "game/screens/team_selection.h"
#include "game/ui/screen_kit.h"

namespace gui = eng::gui;

namespace {

// The sizes must be compared first, since `std::equal` reads as many characters from `b` as `a`
// has. The casts matter because `std::tolower` is undefined for negative char values.
bool sameIgnoringCase(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

constexpr gui::Color kGold{0.98f, 0.8f, 0.25f, 1};

// Four columns, one per stage under its round's name, each line centred on its share of the
// column's height; the bracket stays inside the part of the design frame that both a 16:9
// screen and a portrait one show, above the band of the closing words.
gui::Rect columnBox(int stage) { return {60 + 315 * static_cast<float>(stage), 160, 300, 40}; }
gui::Rect lineBox(int stage, int line) {
    const float lines = static_cast<float>(8 >> stage);
    const float band = 560 / lines;
    return {columnBox(stage).x, 210 + band * (static_cast<float>(line) + 0.5f) - 30, 300, 60};
}
constexpr gui::Rect kMessageBand{60, 775, 1260, 75};

// A portrait screen puts the same four columns side by side in its 800 x 1280 design.
gui::Rect portraitColumnBox(int stage) { return {6 + 198 * static_cast<float>(stage), 140, 192, 40}; }
// Same halving as `lineBox` over a height of 1000: stage 0 has bands of 125, and the final's box
// runs from 650 to 730.
gui::Rect portraitLineBox(int stage, int line) {
    const float lines = static_cast<float>(8 >> stage);
    const float band = 1000 / lines;
    return {portraitColumnBox(stage).x, 190 + band * (static_cast<float>(line) + 0.5f) - 40, 192, 80};
}
constexpr gui::Rect kPortraitMessageBand{20, 1200, 760, 70};

gui::Color dimmed(gui::Color c) { return {c.r * 0.5f, c.g * 0.5f, c.b * 0.5f, c.a}; }

// Each entry's box is fixed here in landscape units; a portrait screen ignores it and works out
// its own box when drawing.
void build(eng::Scene& s) {
    content::registerContentImages();
    eng::Node* root = s.createNode("Cup");
    Cup* cup = root->add<Cup>();
    auto wire = [&](std::span<Entry*> entries, int stage) {
        for (std::size_t e = 0; e < entries.size(); ++e) {
            eng::Node* n = s.createNode("entry" + std::to_string(stage + 1) + "_" + std::to_string(e), root);
            entries[e] = n->add<Entry>();
            entries[e]->box = lineBox(stage, static_cast<int>(e));
        }
    };
    wire(cup->entries1, 0);
    wire(cup->entries2, 1);
    wire(cup->entries3, 2);
    wire(cup->entries4, 3);
}

const bool kRegistered = eng::registerScene("Cup", build);

}  // namespace

// Whenever the player's team is on the line, the other name becomes `TeamSelection::team2`. Stages
// are filled from the earliest to the latest, so the last stage that includes his team decides the
// opponent. Scores are wiped here, so names must be set before scores.
void Entry::SetNames(const std::string& first, const std::string& second) {
    name1 = first;
    tname1 = {first, gui::white};
    if (sameIgnoringCase(first, TeamSelection::team1)) {
        tname1.color = gui::cyan;
        TeamSelection::team2 = second;
    }
    name2 = second;
    tname2 = {second, gui::white};
    if (sameIgnoringCase(second, TeamSelection::team1)) {
        tname2.color = gui::cyan;
        TeamSelection::team2 = first;
    }
    sc1 = sc2 = 0;
    tsc1 = {};
    tsc2 = {};
}

// Level scores leave both figures white, until `SetThrough` recolours them.
void Entry::SetSc(int first, int second) {
    sc1 = first;
    sc2 = second;
    const gui::Color c1 = first > second ? gui::yellow : first < second ? gui::red : gui::white;
    const gui::Color c2 = second > first ? gui::yellow : second < first ? gui::red : gui::white;
    tsc1 = {std::to_string(first), c1};
    tsc2 = {std::to_string(second), c2};
}

// Needs `SetSc` to have run, as it compares the stored scores. Call it once per `SetNames`: every
// call halves the colour again, from 1 to 0.5 to 0.25.
void Entry::SetThrough(bool firstWent) {
    TextObject& out = firstWent ? tname2 : tname1;
    out.color = dimmed(out.color);
    if (sc1 != sc2) return;
    (firstWent ? tsc1 : tsc2).color = gui::yellow;
    (firstWent ? tsc2 : tsc1).color = gui::red;
}

// The name takes four fifths of the width and the score the rest: 240 and 60 in a box of 300.
// Empty texts are skipped, so a tie not yet played shows no score.
void Entry::draw(gui::Rect b, int font) const {
    const float x = b.x, y = b.y, row = b.h / 2;
    const float scoreW = b.w / 5, nameW = b.w - scoreW;
    auto text = [&](const TextObject& t, float left, float top, float width) {
        if (!t.text.empty()) gui::label({left, top, width, row}, t.text, gui::makeStyle(font, gui::Align::MiddleLeft, t.color));
    };
    text(tname1, x, y, nameW);
    text(tsc1, x + nameW, y, scoreW);
    text(tname2, x, y + row, nameW);
    text(tsc2, x + nameW, y + row, scoreW);
}

void Cup::awake() { loadCompetitionImages(*this); }

void Cup::start() {
    openCompetitionScreen(*this);
    fillLines();
}

void Cup::update() {
    if (eng::input().keyDown(eng::Key::Escape) && !gui::modalOpen()) pressNext();
}

// The guard also keeps `next()` from running again, and with it the reset it may perform.
void Cup::pressNext() {
    if (pressedNext) return;
    pressedNext = true;
    eng::loadScene(next());
}

void Cup::ClearEntry(Entry* e) {
    if (e) e->SetNames("", "");
}

void Cup::NameEntry(Entry* e, const std::string& first, const std::string& second) {
    if (e) e->SetNames(first, second);
}

void Cup::ScoreEntry(Entry* e, int first, int second) {
    if (e) e->SetSc(first, second);
}

void Cup::ThroughEntry(Entry* e, bool firstWent) {
    if (e) e->SetThrough(firstWent);
}

// Clearing comes first because `SetEntries` writes only the stages reached, and nothing at all
// before the first cup day; later lines would otherwise keep old text.
void Cup::fillLines() {
    for (Entry* e : entries1) ClearEntry(e);
    for (Entry* e : entries2) ClearEntry(e);
    for (Entry* e : entries3) ClearEntry(e);
    for (Entry* e : entries4) ClearEntry(e);
    SetEntries();
}

// Tie e of a stage pairs slots 2e and 2e + 1, and its winner sits in slot e of the next day. Tie 5
// of day 10 pairs slots 10 and 11; its winner is in slot 5 of day 11, the second team of tie 2
// there.
void Cup::SetEntries() {
    if (day < kFirstCupDay) return;
    auto& p = eng::prefs();
    auto names = [&](std::span<Entry*> lines, int stageDay) {
        for (std::size_t e = 0; e < lines.size(); ++e) {
            const int j = static_cast<int>(2 * e);
            NameEntry(lines[e], teamName(getTeam2(stageDay, j)), teamName(getTeam2(stageDay, j + 1)));
        }
    };
    // The scores of a stage played, and who went through: the team the next day's slot holds.
    auto scores = [&](std::span<Entry*> lines, int stageDay) {
        for (std::size_t e = 0; e < lines.size(); ++e) {
            const int j = static_cast<int>(2 * e);
            const int first = getTeam2(stageDay, j);
            ScoreEntry(lines[e], p.getInt(cupScoreKey(stageDay, first), 0),
                       p.getInt(cupScoreKey(stageDay, getTeam2(stageDay, j + 1)), 0));
            // Only the first team is compared, so any other value in the next day's slot marks the
            // second team as through. This is why a stage is scored only once the following day
            // has been reached.
            ThroughEntry(lines[e], getTeam2(stageDay + 1, static_cast<int>(e)) == first);
        }
    };
    // Every stage is named before it is scored, because naming erases the scores.
    names(entries1, 10);
    if (day >= 11) {
        scores(entries1, 10);
        names(entries2, 11);
    }
    if (day >= 12) {
        scores(entries2, 11);
        names(entries3, 12);
    }
    if (day >= 13) {
        scores(entries3, 12);
        names(entries4, 13);
    }
    // The final has no later column; its winner is read from slot 0 of day 14.
    if (day == 14) scores(entries4, 13);
}

void Cup::reset() { resetCompetition(); }

std::string Cup::next() {
    // With neither flag set the saved competition is left alone, so it can go on from the menu.
    if (Menu3D::lost || Menu3D::win) reset();
    return "Menu";
}

void Cup::onGUI() {
    const int W = eng::screen().width, H = eng::screen().height;
    const bool portrait = portraitScreen();
    const int font = labelFont(deviceSizeClass(W, H, kCompetitionSizes).size);
    // The same stadium and panel as the group screen, so the competition reads as one.
    drawScreenBackdrop(screen0, portrait ? nullptr : screen, scl);
    shadeResults({40, 50, 1300, 800});
    const auto& words = inLanguage(textes, TeamSelection::ilang);
    const gui::Style black = gui::makeStyle(font, gui::Align::Center, gui::black);
    bool pressed = false;
    // The portrait button carries its own caption, while in landscape the caption is a separate
    // label, shifted 10 units left of the button.
    if (portrait) {
        pressed = gui::button(portraitBox(250, 12, 300, 118), buttonTexture, words[kNextEntry], &black);
    } else {
        pressed = gui::button({700 * scl, 0, 250 * scl, 100 * scl}, buttonTexture);
        gui::label({690 * scl, 0, 250 * scl, 100 * scl}, words[kNextEntry], black);
    }
    if (pressed) pressNext();

    const gui::Rect frame = designFrame(static_cast<float>(W), static_cast<float>(H), scl);
    // Turns design units into pixels. In landscape, with `scl` 0.5 and the frame starting at x
    // 100, a box at x 60 lands at 130.
    auto at = [&](gui::Rect u) {
        return portrait ? portraitBox(u.x, u.y, u.w, u.h)
                        : gui::Rect{frame.x + u.x * scl, frame.y + u.y * scl, u.w * scl, u.h * scl};
    };
    // Portrait columns are narrower, so the header drops one font size, but never below 0.
    gui::Style header = gui::makeStyle(portrait ? std::max(font - 1, 0) : font, gui::Align::MiddleLeft, kGold);
    // A round's name longer than its column ("Huitièmes de finale" upright) takes two lines.
    header.wrap = true;
    auto drawStage = [&](std::span<Entry* const> lines, int stage) {
        gui::label(at(portrait ? portraitColumnBox(stage) : columnBox(stage)), roundName(kFirstCupDay + stage), header);
        for (std::size_t i = 0; i < lines.size(); ++i)
            if (Entry* e = lines[i]) e->draw(at(portrait ? portraitLineBox(stage, static_cast<int>(i)) : e->box), font);
    };
    drawStage(entries1, 0);
    drawStage(entries2, 1);
    drawStage(entries3, 2);
    drawStage(entries4, 3);

    // The winner of the final, under it.
    if (day == kCupWonDay) {
        const gui::Rect finalLine = portrait ? portraitLineBox(3, 0) : lineBox(3, 0);
        // Still in design units, 30 below the final's box: 550 in landscape and 760 in portrait,
        // with the name 40 lower.
        const float below = finalLine.y + finalLine.h + 30;
        const std::string name = teamName(getTeam2(kCupWonDay, 0));
        gui::label(at({finalLine.x, below, finalLine.w, 40}), resultText(kChampion), header);
        gui::label(at({finalLine.x, below + 40, finalLine.w, 50}), name,
                   gui::makeStyle(std::min(font + 1, 4), gui::Align::MiddleLeft,
                                  sameIgnoringCase(name, TeamSelection::team1) ? gui::cyan : gui::white));
    }

    // `writeMessage` expects pixels, so the band is converted first.
    const gui::Rect band = at(portrait ? kPortraitMessageBand : kMessageBand);
    if (Menu3D::lost) writeMessage(words[kYouLostEntry], band, font1, 0.6f);
    if (Menu3D::win) writeMessage(words[kCongratulationsEntry] + "  " + words[kYouWinEntry], band, font1, 0.6f);
}
