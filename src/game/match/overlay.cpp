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
#include "engine/gui/message_box.h"
#include "engine/scene/scene_manager.h"
#include "game/frontend/menu3d.h"
#include "game/frontend/saved_progress.h"
#include "game/frontend/screen_kit.h"
#include "game/frontend/screen_text.h"
#include "game/frontend/team_selection.h"
#include "game/laws/ball.h"
#include "game/match/game_manager.h"
#include "game/players/bplayer.h"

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
    int l = TeamSelection::ilang;
    return l >= 0 && l < 6 ? l : 0;
}
bool walkingOn() {
    return GameManager::team1Players.size() > 1 && GameManager::team1Players[1] &&
           GameManager::team1Players[1]->phase == BPlayer::phaseIn;
}
}  // namespace

void GameManager::buildOverlayText() {
    textes = overlayTexts(Menu3D::npoint);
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

void GameManager::showFirstStart() {
    if (read(kFirstStart) == 1) return;
    write(kFirstStart, 1);
    if (!popupBox) return;
    const auto& t = textes[language()];
    popupBox->show(t[7], t[8] + t[9] + t[10] + t[11] + t[12] + t[13] + t[14], "OK");
}

void GameManager::whistle() {
    if (soundOn()) eng::playClipAtPoint(siffletClip, node->position(), 1.8f);
}

void GameManager::drawScore(float H, float W) {
    if (!eng::gui::drawing()) return;
    std::string s = std::to_string(team1Score) + " " + std::to_string(team2Score);
    TextOrigin o = competitionOrigin(H, scl);
    write(s, centredX(W / 2, textLength(s), fontsize, 3), 2 * H / 2.5f, font2, 3, fontsize, o);
}

void GameManager::onGUI() { drawOverlay(); }

void GameManager::drawOverlay() {
    namespace gui = eng::gui;
    float W = static_cast<float>(eng::screen().width), H = static_cast<float>(eng::screen().height);
    TextOrigin o = competitionOrigin(H, scl);
    // Without a window only the ball, the whistles and the clock are left to do: the
    // texts and their measures would place nothing.
    const bool drawn = gui::drawing();
    auto centred = [&](const std::string& s, float y, const eng::TextureRef& font, float k) {
        if (!drawn) return;
        // A narrow portrait screen shrinks the words until they fit across it.
        const int n = std::max(1, textLength(s));
        k = std::min(k, 0.96f * W / (fontsize * static_cast<float>(n)));
        write(s, centredX(W / 2, n, fontsize, k), y, font, k, fontsize, o);
    };
    auto holdBall = [&] {
        if (!ball) return;
        if (Ball* b = ball->get<Ball>()) b->placeOnGround(ball->position().x, ball->position().z);
    };
    const auto& english = textes[0];
    const auto& local = textes[language()];

    if (gui::button(menuButtonBox(scl), buttonTexture, {}, &gui::defaultLabelStyle())) {
        if (soundOn()) eng::playClick(buttonClip);
        leaveToMenu();
    }
    gui::defaultLabelStyle().align = gui::Align::TopLeft;

    float fs = static_cast<float>(size);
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
        centred(english[halftime == 0 ? 0 : 1], H / 2.5f, font1, 2);
        drawScore(H, W);
    }
    if (zetime > -10 && zetime < 0) {
        drawScore(H, W);
        for (int due = whistlesDue(zetime, halftime, nsifflet); due > nsifflet;) {
            nsifflet = due;
            whistle();
        }
        centred(english[halftime == 0 ? 2 : 3], H / 2.5f, font1, 2);
        if (halftime == 1 && team1Score > team2Score) {
            centred(local[25], 0.65f * H, font3, 0.5f);
            centred(local[26], 0.7f * H, font3, 0.5f);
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
