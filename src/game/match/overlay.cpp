// The match overlay: menu button, team names and scores, the clock, the half and end
// messages with their whistles, the win message and the first-start instructions.
#include "game/match/overlay.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <utility>

#include "engine/core/clock.h"
#include "engine/core/prefs.h"
#include "engine/core/screen.h"
#include "engine/gui/layout.h"
#include "engine/gui/message_box.h"
#include "engine/input/touch_controls.h"
#include "engine/scene/scene_manager.h"
#include "game/laws/ball.h"
#include "game/league/choices.h"
#include "game/league/saved_progress.h"
#include "game/league/screen_text.h"
#include "game/match/game_manager.h"
#include "game/match/two_players.h"
#include "game/players/bplayer.h"
#include "game/ui/screen_kit.h"

eng::gui::Rect menuButtonBox(float scl) {
    const eng::Insets& in = eng::screen().insets;
    const float edge = std::max(60 * scl, touchMinimum());
    return {in.left + 20 * scl, in.top, edge, edge};
}

std::string clockText(float zetime, bool unstarted) {
    if (zetime < 0) return "0'00";
    if (unstarted) return "2'30";
    int minutes = static_cast<int>(std::floor(zetime / 60));
    int seconds = static_cast<int>(std::floor(zetime - 60 * minutes));
    // "%d'%02d", written out: it is drawn every frame.
    char buf[32];
    char* end = std::to_chars(buf, buf + 12, minutes).ptr;
    *end++ = '\'';
    if (seconds >= 0 && seconds < 10) *end++ = '0';
    end = std::to_chars(end, buf + sizeof buf, seconds).ptr;
    return std::string(buf, end);
}

int whistlesDue(float zetime, int halftime, int blown) {
    if (zetime >= 0 || zetime <= -10) return blown;
    int due = 1;
    if (halftime == 1) {
        if (zetime < -1) due = 2;
        if (zetime < -2) due = 3;
    }
    return blown < due ? blown + 1 : blown;
}

const ScoreLine& refreshScoreLine(ScoreLine& line, const std::string& name, int score, const eng::gui::Style& style) {
    if (line.made && line.score == score && line.name == name) return line;
    line.made = true;
    line.name = name;
    line.score = score;
    std::string shown = name + " ";
    line.nameWidth = eng::gui::textWidth(shown, style);
    line.text = shown + std::to_string(score);
    return line;
}

namespace {
int language() {
    int l = TeamChoice::ilang;
    return l >= 0 && l < 6 ? l : 0;
}
bool walkingOn() {
    return GameManager::team1Players.size() > 1 && GameManager::team1Players[1] &&
           GameManager::team1Players[1]->phase == BPlayer::phaseIn;
}
}  // namespace

void GameManager::buildOverlayText() {
    textes = overlayTexts(MenuChoice::npoint);
    // A portrait screen keeps the text size of the same device held in landscape.
    SizeClass sc = deviceSizeClass(eng::screen().width, eng::screen().height, kMenuSizes);
    size = sc.size;
    f = sc.f;
    w = sc.w;
    scl = sc.scl;
    fontsize = sc.fontsize;
    // The menu's size class, taken from this screen: the one the menu saw when it last ran
    // may be another (a phone turned, a page whose canvas grew), and the words must fit the
    // board's line spacing.
    style1 = eng::gui::makeStyle(labelFont(size), eng::gui::Align::MiddleLeft, eng::gui::white);
    scoreLines = {};
}

const std::string& GameManager::halfWords(bool ending) {
    const int entry = (ending ? 2 : 0) + (halftime == 0 ? 0 : 1);
    return textes[static_cast<std::size_t>(language())][static_cast<std::size_t>(entry)];
}

ControlsDevice controlsInUse(const eng::Input& in, bool touchControlsShown) {
    if (in.lastDevice == eng::Device::Pad) return ControlsDevice::Pad;
    return touchControlsShown ? ControlsDevice::Touch : ControlsDevice::Keyboard;
}

std::string instructionsText(int language, ControlsDevice d) {
    static constexpr int kEntry[] = {kTouchControls, kKeyControls, kPadControls};
    const TextTable t = instructionTexts();
    return t[static_cast<std::size_t>(std::clamp(language, 0, 5))][kEntry[static_cast<int>(d)]];
}

std::string twoPlayerInstructionsText(int language, const std::string& team1, const std::string& team2) {
    std::string s = twoPlayerInstructionTexts()[static_cast<std::size_t>(std::clamp(language, 0, 5))][0];
    for (std::size_t at = 0; (at = s.find('%', at)) != std::string::npos && at + 1 < s.size();) {
        const char which = s[at + 1];
        if (which != '1' && which != '2') {
            ++at;
            continue;
        }
        const std::string& name = which == '1' ? team1 : team2;
        s.replace(at, 2, name);
        at += name.size();
    }
    return s;
}

void GameManager::showFirstStart() {
    // A second person has not read the first start's box: the first match of two tells both.
    const bool secondNew = twoPersonMatch() && read(kFirstTwoPlayers) != 1;
    if (read(kFirstStart) == 1 && !secondNew) return;
    write(kFirstStart, 1);
    if (twoPersonMatch()) write(kFirstTwoPlayers, 1);
    showInstructions();
}

void GameManager::showInstructions() {
    if (!popupBox) return;
    if (twoPersonMatch()) {
        // One box for both, whatever device each takes up.
        if (!popupBox->isVisible())
            popupBox->show(textes[language()][7], twoPlayerInstructionsText(language(), team1, team2), "OK", {}, {});
        return;
    }
    const ControlsDevice d = controlsInUse(eng::input(), touchControls && touchControls->shown());
    if (popupBox->isVisible() && static_cast<int>(d) == instructionsFor) return;
    instructionsFor = static_cast<int>(d);
    popupBox->show(textes[language()][7], instructionsText(language(), d), "OK", {}, [this] { instructionsFor = -1; });
}

void GameManager::followInstructionsDevice() {
    if (instructionsFor >= 0 && popupBox && popupBox->isVisible()) showInstructions();
}

void GameManager::whistle() {
    if (soundOn()) eng::playClipAtPoint(siffletClip, node->position(), 1.8f);
}

OverlayRows overlayRows(float W, float H, float scl) {
    // Upright, the landscape rows would put the score below the screen and the words over
    // the touch buttons: they stand in the upper part instead, under the score board.
    if (H > W) return {{0, 0}, 0.2f * H, 0.3f * H, 0.46f * H, 0.5f * H};
    return {competitionOrigin(H, scl), H / 2.5f, 2 * H / 2.5f, 0.65f * H, 0.7f * H};
}

void GameManager::drawScore(float H, float W) {
    if (!eng::gui::drawing()) return;
    std::string s = std::to_string(team1Score) + " " + std::to_string(team2Score);
    const OverlayRows rows = overlayRows(W, H, scl);
    write(s, centredX(W / 2, textLength(s), fontsize, 3), rows.score, font2, 3, fontsize, rows.origin);
}

void GameManager::onGUI() { drawOverlay(); }

eng::gui::Rect GameManager::menuButtonRect() const { return menuButtonBox(scl); }

void GameManager::drawOverlay() {
    namespace gui = eng::gui;
    float W = static_cast<float>(eng::screen().width), H = static_cast<float>(eng::screen().height);
    const OverlayRows rows = overlayRows(W, H, scl);
    // Without a window only the ball, the whistles and the clock are left to do: the
    // texts and their measures would place nothing.
    const bool drawn = gui::drawing();
    auto centred = [&](const std::string& s, float y, const eng::TextureRef& font, float k) {
        if (!drawn) return;
        // A narrow portrait screen shrinks the words until they fit across it.
        const int n = std::max(1, textLength(s));
        k = std::min(k, 0.96f * W / (fontsize * static_cast<float>(n)));
        write(s, centredX(W / 2, n, fontsize, k), y, font, k, fontsize, rows.origin);
    };
    auto holdBall = [&] {
        if (!ball) return;
        if (Ball* b = ball->get<Ball>()) b->placeOnGround(ball->position().x, ball->position().z);
    };
    const auto& local = textes[language()];

    if (backPressed()) back();
    if (gui::button(menuButtonRect(), buttonTexture, {}, &gui::defaultLabelStyle())) {
        if (soundOn()) eng::playClick(buttonClip);
        openPause();
    }
    gui::defaultLabelStyle().align = gui::Align::TopLeft;

    // The board's unit: a pixel per size class, in CSS pixels on a dense page.
    float fs = eng::gui::classPixels(size);
    // The score board's right and top edges, inside the insets.
    const float R = W - eng::screen().insets.right, T = eng::screen().insets.top;
    std::string clock;
    float clockWidth = 0;
    if (drawn) {
        const ScoreLine& line1 = refreshScoreLine(scoreLines[0], team1, team1Score, style1);
        const ScoreLine& line2 = refreshScoreLine(scoreLines[1], team2, team2Score, style1);
        clock = clockText(zetime, unstarted);
        const float width1 = line1.nameWidth, width2 = line2.nameWidth;
        clockWidth = gui::textWidth(clock, style1);
        // A dark backing keeps the white score and clock readable over the crowd.
        float left = std::min({R - 10 * fs - width1, R - 10 * fs - width2, R - 4 * fs - clockWidth});
        scoreBox = {left - 2 * fs, T + 4 * fs, R - 1 * fs - (left - 2 * fs), 19 * fs};
        gui::fillRect(scoreBox, {0, 0, 0, 0.35f}, 2 * fs);
        gui::label({R - 10 * fs - width1, T + 5 * fs, 150 * fs, 5 * fs}, line1.text, style1);
        gui::label({R - 10 * fs - width2, T + 11 * fs, 150 * fs, 5 * fs}, line2.text, style1);
    }

    if (walkingOn() && eng::time::now() < starttime + pausetime - 1 && unstarted) {
        holdBall();
        centred(halfWords(false), rows.words, font1, 2);
        drawScore(H, W);
    }
    if (zetime > -10 && zetime < 0) {
        drawScore(H, W);
        for (int due = whistlesDue(zetime, halftime, nsifflet); due > nsifflet;) {
            nsifflet = due;
            whistle();
        }
        centred(halfWords(true), rows.words, font1, 2);
        // The credits a win brings; a match of two brings none.
        if (halftime == 1 && team1Score > team2Score && !twoPersonMatch()) {
            centred(local[25], rows.line1, font3, 0.5f);
            centred(local[26], rows.line2, font3, 0.5f);
        }
    }
    computeClock();
    if (walkingOn()) {
        holdBall();
        drawScore(H, W);
    }
    if (!drawn) return;
    // The clock has mostly not changed its text since the backing was measured.
    if (std::string now = clockText(zetime, unstarted); now != clock) {
        clock = std::move(now);
        clockWidth = gui::textWidth(clock, style1);
    }
    gui::label({R - 4 * fs - clockWidth, T + 17 * fs, 25 * fs, 5 * fs}, clock, style1);
}
