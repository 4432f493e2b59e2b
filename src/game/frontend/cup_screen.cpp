/*
 * Shows the cup bracket as four columns of lines, 8, 4, 2 and 1 long, and leads back to the menu.
 * The scene builder creates one Entry per line under the Cup node; on start the saved competition
 * day decides which lines get names and scores from the preferences, and onGUI draws them in a
 * landscape or a portrait layout. Filling the lines is more than display: naming a line that holds
 * the player's team also stores the other side in TeamSelection::team2.
 */
#include "game/frontend/cup_screen.h"

#include <algorithm>
#include <cctype>
#include <span>

#include "content/images/images.h"
#include "engine/core/prefs.h"
#include "engine/core/screen.h"
#include "engine/scene/scene_manager.h"
#include "game/frontend/catalogue.h"
#include "game/frontend/competition_screen.h"
#include "game/frontend/cup.h"
#include "game/frontend/menu3d.h"
#include "game/frontend/saved_progress.h"
#include "game/frontend/screen_kit.h"
#include "game/frontend/screen_text.h"
#include "game/frontend/team_selection.h"
#include "game/match/game_manager.h"

namespace gui = eng::gui;

namespace {

// Sizes are compared first because std::equal reads as many characters from b as a has. The cast
// to unsigned char is needed since std::tolower is undefined for negative char values.
bool sameIgnoringCase(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// Four columns, one per stage, each line centred on its share of the column's height;
// the bracket stays inside the part of the design frame that both a 16:9 screen and a
// portrait one show.
gui::Rect lineBox(int stage, int line) {
    // The stages have 8, 4, 2 and 1 lines, with bands of 87.5, 175, 350 and 700. Each line is
    // centred between the two that feed it: the first of stage 1 has its centre at 202.5, midway
    // between 158.75 and 246.25 in stage 0.
    const float lines = static_cast<float>(8 >> stage);
    const float band = 700 / lines;
    return {60 + 315 * static_cast<float>(stage), 115 + band * (static_cast<float>(line) + 0.5f) - 32, 300, 64};
}

// A portrait screen stacks the same four columns in its 800 x 1280 design.
gui::Rect portraitLineBox(int stage, int line) {
    // The last column ends at 6 + 594 + 192 = 792 and the lowest line at 1212.5, both within 800 x
    // 1280.
    const float lines = static_cast<float>(8 >> stage);
    const float band = 1080 / lines;
    return {6 + 198 * static_cast<float>(stage), 160 + band * (static_cast<float>(line) + 0.5f) - 40, 192, 80};
}

void build(eng::Scene& s) {
    content::registerContentImages();
    eng::Node* root = s.createNode("Cup");
    Cup* cup = root->add<Cup>();
    // The span views the cup's own array, so storing here fills the cup's members. Only the
    // landscape box is stored; the portrait one is worked out at drawing time.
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

// Registering during static initialisation lets the scene be loaded by its name without a call
// from elsewhere.
const bool kRegistered = eng::registerScene("Cup", build);

}  // namespace

// Sets both names and wipes the scores, so it must run before SetSc on the same line.
void Entry::SetNames(const std::string& first, const std::string& second) {
    name1 = first;
    tname1 = {first, gui::white};
    if (sameIgnoringCase(first, TeamSelection::team1)) {
        tname1.color = gui::cyan;
        // Stages are named in order, so the latest one that holds the player's team has the last
        // word on the opponent.
        TeamSelection::team2 = second;
    }
    name2 = second;
    tname2 = {second, gui::white};
    if (sameIgnoringCase(second, TeamSelection::team1)) {
        tname2.color = gui::cyan;
        TeamSelection::team2 = first;
    }
    sc1 = sc2 = 0;
    // An empty text is skipped by draw(), so a match not yet played shows no score rather than 0.
    tsc1 = {};
    tsc2 = {};
}

// The higher score is yellow and the lower red, as in 3-1; level scores are both white.
void Entry::SetSc(int first, int second) {
    sc1 = first;
    sc2 = second;
    const gui::Color c1 = first > second ? gui::yellow : first < second ? gui::red : gui::white;
    const gui::Color c2 = second > first ? gui::yellow : second < first ? gui::red : gui::white;
    tsc1 = {std::to_string(first), c1};
    tsc2 = {std::to_string(second), c2};
}

// Takes a box already in screen coordinates. Each team gets half the height, and the score takes
// the last fifth of the width: a box 300 wide splits into 240 and 60.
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
    // This reads the competition day, on which SetEntries depends, so it has to come before the
    // lines are filled.
    openCompetitionScreen(*this);
    fillLines();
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

// Everything is blanked first, because SetEntries leaves the stages that are not yet drawn
// untouched.
void Cup::fillLines() {
    for (Entry* e : entries1) ClearEntry(e);
    for (Entry* e : entries2) ClearEntry(e);
    for (Entry* e : entries3) ClearEntry(e);
    for (Entry* e : entries4) ClearEntry(e);
    SetEntries();
}

// Stages belong to days 10 to 13. A stage's names appear on its day and its scores from the day
// after: on day 12 the first two columns have scores and the third has names only.
void Cup::SetEntries() {
    if (day < kFirstCupDay) return;
    auto& p = eng::prefs();
    auto names = [&](std::span<Entry*> lines, int stageDay) {
        for (std::size_t e = 0; e < lines.size(); ++e) {
            const int j = static_cast<int>(2 * e);
            NameEntry(lines[e], teamName(getTeam2(stageDay, j)), teamName(getTeam2(stageDay, j + 1)));
        }
    };
    auto scores = [&](std::span<Entry*> lines, int stageDay) {
        for (std::size_t e = 0; e < lines.size(); ++e) {
            const int j = static_cast<int>(2 * e);
            // Scores are stored by day and team, not by slot; one that was never saved reads as 0.
            ScoreEntry(lines[e], p.getInt(cupScoreKey(stageDay, getTeam2(stageDay, j)), 0),
                       p.getInt(cupScoreKey(stageDay, getTeam2(stageDay, j + 1)), 0));
        }
    };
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
    if (day == 14) scores(entries4, 13);
}

void Cup::reset() { resetCompetition(); }

// A finished cup, won or lost, is wiped on the way out; otherwise the progress stays for the next
// visit.
std::string Cup::next() {
    if (Menu3D::lost || Menu3D::win) reset();
    return "Menu";
}

void Cup::onGUI() {
    const int W = eng::screen().width, H = eng::screen().height;
    const bool portrait = portraitScreen();
    const int font = labelFont(deviceSizeClass(W, H, kCompetitionSizes).size);
    // The same stadium and panel as the group screen, so the competition reads as one.
    drawScreenBackdrop(screen0, portrait ? nullptr : screen, scl);
    const auto& words = inLanguage(textes, TeamSelection::ilang);
    const gui::Style black = gui::makeStyle(font, gui::Align::Center, gui::black);
    bool pressed = false;
    if (portrait) {
        pressed = gui::button(portraitBox(250, 12, 300, 118), buttonTexture, words[kNextEntry], &black);
    } else {
        pressed = gui::button({700 * scl, 0, 250 * scl, 100 * scl}, buttonTexture);
        gui::label({690 * scl, 0, 250 * scl, 100 * scl}, words[kNextEntry], black);
    }
    // The flag lets only the first press through, so next(), which may reset the competition, is
    // not run again if the screen is drawn once more before it goes.
    if (pressed && !pressedNext) {
        pressedNext = true;
        eng::loadScene(next());
    }

    const gui::Rect frame = designFrame(static_cast<float>(W), static_cast<float>(H), scl);
    auto drawStage = [&](std::span<Entry* const> lines, int stage) {
        for (std::size_t i = 0; i < lines.size(); ++i) {
            Entry* e = lines[i];
            if (!e) continue;
            // Orientation is checked on each draw, so the layout is chosen here rather than when
            // the scene is built.
            gui::Rect b = portrait ? portraitLineBox(stage, static_cast<int>(i)) : e->box;
            if (portrait) {
                e->draw(portraitBox(b.x, b.y, b.w, b.h), font);
            } else {
                e->draw({frame.x + b.x * scl, frame.y + b.y * scl, b.w * scl, b.h * scl}, font);
            }
        }
    };
    drawStage(entries1, 0);
    drawStage(entries2, 1);
    drawStage(entries3, 2);
    drawStage(entries4, 3);

    const float fs = GameManager::fontsize;
    const TextOrigin origin = competitionOrigin(static_cast<float>(H), scl);
    // The scale is 0.6 unless the text would then exceed 90% of the screen width. With W = 800 and
    // fs = 50, 20 characters keep 0.6 and start at x = 100, while 40 characters shrink to 0.36 and
    // start at 40.
    auto centred = [&](std::string_view s, float y) {
        const float n = static_cast<float>(textLength(s));
        const float k = std::min(0.6f, 0.9f * static_cast<float>(W) / (fs * n));
        write(s, static_cast<float>(W / 2) - fs * n * k * 0.5f, y, font1, k, fs, origin);
    };
    if (Menu3D::lost) centred(words[kYouLostEntry], 0.85f * static_cast<float>(H));
    if (Menu3D::win) {
        centred(words[kCongratulationsEntry], 0.9f * static_cast<float>(H));
        centred(words[kYouWinEntry], 0.8f * static_cast<float>(H));
    }
}
