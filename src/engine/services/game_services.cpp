/*
 * Signs the player in to a local profile, records scores and draws the leaderboard screen. Being
 * signed in means that the score database is open, so signIn() opens it and signOut() closes it.
 * showLeaderboard() copies the top scores and the player's best out of the database, and draw()
 * works from those copies in each GUI pass until the screen is hidden. The one shared instance
 * registers its drawing when it is first asked for.
 */
#include "engine/services/game_services.h"

#include <algorithm>
#include <cstdlib>
#include <ctime>

#include "engine/core/log.h"
#include "engine/core/paths.h"
#include "engine/core/screen.h"
#include "engine/gui/layout.h"
#include "engine/input/input.h"
#include "engine/services/later.h"

namespace eng::services {
namespace {

constexpr int kRows = 10;
constexpr const char* kFile = "/leaderboard.sqlite";

std::string profileName() {
    const char* u = std::getenv("USER");
    return u && *u ? u : "player";
}

}  // namespace

GameServices& gameServices() {
    static GameServices g = [] {
        // The drawer looks the instance up when it is called; capturing it here is impossible, as
        // it is still being built.
        gui::addTopDrawer([] { gameServices().draw(); });
        // Built straight into the static, which matters because the Leaderboard inside cannot be
        // copied.
        return GameServices{};
    }();
    return g;
}

void GameServices::signIn(std::function<void(bool ok)> done) {
    // A second sign-in keeps the open database and just reports true.
    bool ok = signedIn();
    if (!ok) {
        const std::string& dir = dataDir();
        if (dir.empty() || !prepareDataDir(dir)) {
            ELOG_WARN("sign-in failed: the data folder \"{}\" cannot be written", dir);
        } else {
            ok = board_.open(dir + kFile);
            player_ = profileName();
        }
    }
    // The result is fixed now and only its report waits, so signedIn() can be true before done
    // runs.
    if (done) later(0, [done = std::move(done), ok] { done(ok); });
}

void GameServices::signOut() {
    hideLeaderboard();
    board_.close();
}

void GameServices::submitScore(long long score) {
    if (!signedIn()) {
        ELOG_DEBUG("score {} not submitted: not signed in", score);
        return;
    }
    // Stored as seconds since the epoch; the leaderboard turns them into a local date when it
    // reads them.
    board_.add(score, player_, static_cast<long long>(std::time(nullptr)));
}

// A score submitted while the screen is up appears the next time it is opened. When signed out
// both reads come back empty, and the screen shows the no-scores line and a dash.
void GameServices::showLeaderboard() {
    shownTop_ = board_.top(kRows);
    shownBest_ = board_.best(player_);
    visible_ = true;
    gui::openModal(this);
}

void GameServices::hideLeaderboard() {
    visible_ = false;
    gui::closeModal(this);
}

namespace {

struct BoardLayout {
    gui::Rect panel, close;
    float rowH, pad;
    int font;
};

BoardLayout boardLayout() {
    int W = screen().width, H = screen().height;
    float s = gui::layoutScale(W, H);
    BoardLayout l;
    l.font = std::clamp(gui::sizeClass(W) - 1, 0, gui::kFonts - 1);
    l.rowH = gui::fontPixels(l.font) * 1.45f;
    l.pad = std::max(12.0f, 26 * s);
    float w = std::min(W * 0.94f, std::max(320.0f, 760 * s));
    // The 13 rows are the headings, ten scores, the best line and one to spare. Four pads go above
    // and below the title and the button; the fifth adds to the gap over the best line.
    float h = std::min(H * 0.96f, l.pad * 5 + gui::fontPixels(l.font + 1) + l.rowH * (kRows + 3) + std::max(40.0f, 70 * s));
    l.panel = {(W - w) / 2, (H - h) / 2, w, h};
    float bh = std::max(40.0f, 70 * s), bw = std::max(140.0f, 260 * s);
    // Measured up from the panel's bottom edge, so the button stays inside when the height is
    // capped by the screen.
    l.close = {l.panel.x + (w - bw) / 2, l.panel.y + h - l.pad - bh, bw, bh};
    return l;
}

}  // namespace

// Uses the same layout as draw(), so it matches the button on screen.
gui::Rect GameServices::leaderboardCloseRect() const { return visible_ ? boardLayout().close : gui::Rect{}; }

void GameServices::draw() {
    if (!visible_) return;
    gui::ModalScope scope(this);
    BoardLayout l = boardLayout();
    const gui::Rect& p = l.panel;
    float W = float(screen().width), H = float(screen().height);
    gui::fillRect({0, 0, W, H}, {0, 0, 0, 0.55f});
    float round = std::max(8.0f, p.h * 0.03f);
    gui::fillRect({p.x + 4, p.y + 6, p.w, p.h}, {0, 0, 0, 0.45f}, round);
    gui::fillRect(p, {0.06f, 0.09f, 0.13f, 0.97f}, round);
    gui::strokeRect(p, {0.98f, 0.8f, 0.25f, 0.8f}, 1.5f, round);

    int titleFont = std::min(l.font + 1, gui::kFonts - 1);
    float y = p.y + l.pad;
    gui::label({p.x, y, p.w, gui::fontPixels(titleFont)}, texts_.title,
               gui::makeStyle(titleFont, gui::Align::Center, {0.98f, 0.8f, 0.25f, 1}));
    y += gui::fontPixels(titleFont) + l.pad;

    float x0 = p.x + l.pad, inner = p.w - 2 * l.pad;
    float colRank = x0, colScore = x0 + inner * 0.12f, colDate = x0 + inner * 0.62f;
    gui::Style head = gui::makeStyle(l.font, gui::Align::MiddleLeft, {0.6f, 0.7f, 0.75f, 1});
    gui::label({colRank, y, inner, l.rowH}, "#", head);
    gui::label({colScore, y, inner, l.rowH}, texts_.scoreHeading, head);
    gui::label({colDate, y, inner, l.rowH}, texts_.dateHeading, head);
    y += l.rowH;
    if (shownTop_.empty())
        gui::label({x0, y, inner, l.rowH}, texts_.noScores, gui::makeStyle(l.font, gui::Align::MiddleLeft, gui::white));
    for (std::size_t i = 0; i < shownTop_.size(); ++i) {
        const Score& s = shownTop_[i];
        // Score carries no row id, so the best is recognised by its contents: two scores of 300 by
        // the player on one day are both highlighted.
        bool mine = shownBest_ && s.value == shownBest_->value && s.date == shownBest_->date && s.player == shownBest_->player;
        if (i % 2 == 0) gui::fillRect({x0 - 6, y, inner + 12, l.rowH}, {1, 1, 1, 0.04f});
        if (mine) gui::fillRect({x0 - 6, y, inner + 12, l.rowH}, {0.2f, 0.6f, 0.35f, 0.35f}, 4);
        gui::Style row = gui::makeStyle(l.font, gui::Align::MiddleLeft, mine ? gui::Color{0.85f, 1, 0.9f, 1} : gui::white);
        gui::label({colRank, y, inner, l.rowH}, std::to_string(i + 1), row);
        gui::label({colScore, y, inner, l.rowH}, std::to_string(s.value), row);
        gui::label({colDate, y, inner, l.rowH}, s.date, row);
        y += l.rowH;
    }
    std::string best =
        texts_.best + (shownBest_ ? std::to_string(shownBest_->value) + "  (" + shownBest_->date + ")" : "-");
    // Placed up from the button, not down from the last row, so it stays put however few scores
    // there are. It also shows a best that missed the top ten.
    gui::label({x0, l.close.y - l.pad - l.rowH, inner, l.rowH}, best, gui::makeStyle(l.font, gui::Align::Center, {0.98f, 0.8f, 0.25f, 1}));

    // The button comes first in the test because calling it also draws it; Escape must not skip
    // that.
    if (gui::button(l.close, nullptr, texts_.close) || input().keyDown(Key::Escape)) hideLeaderboard();
}

}  // namespace eng::services
