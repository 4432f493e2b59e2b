// The pause and the way out of a match. Escape, the menu button, a phone's or a browser's
// back and a game pad's start button stop the match under a box that resumes it or, asked
// once, leaves it for the menu with nothing recorded. Over the advertisement they close
// the advertisement instead. A paused frame moves nothing: the app holds the clock, so no
// physics step and no frame routine runs until the box lets go.
#include <algorithm>

#include "engine/core/app.h"
#include "engine/gui/message_box.h"
#include "engine/input/input.h"
#include "engine/scene/scene_manager.h"
#include "game/league/choices.h"
#include "game/league/screen_text.h"
#include "game/match/game_manager.h"
#include "game/ui/ads.h"

namespace {
std::vector<std::string> words() {
    return pauseTexts()[static_cast<std::size_t>(std::clamp(TeamChoice::ilang, 0, 5))];
}
}  // namespace

bool GameManager::backPressed() {
    const eng::Input& in = eng::input();
    const bool start = in.button(eng::Button::Start);
    const bool startPressed = start && !startWasDown;
    startWasDown = start;
    return in.keyDown(eng::Key::Escape) || startPressed;
}

void GameManager::back() {
    if (Ads::instance && Ads::instance->closeInterstitial()) return;
    if (!pauseBox) return;
    if (!pauseBox->isVisible() || askingToLeave)
        openPause();
    else
        resumeMatch();
}

void GameManager::openPause() {
    if (!pauseBox) return;
    askingToLeave = false;
    eng::App::setHeld(this, true);
    const std::vector<std::string> t = words();
    pauseBox->show(t[kPauseTitle], {}, t[kResume], t[kLeave], [this] { resumeMatch(); }, [this] { askToLeave(); });
}

void GameManager::askToLeave() {
    askingToLeave = true;
    const std::vector<std::string> t = words();
    pauseBox->show(t[kLeaveQuestion], t[kLeaveNotCounted], t[kYes], t[kNo], [this] { leaveToMenu(); },
                   [this] { openPause(); });
}

void GameManager::resumeMatch() {
    askingToLeave = false;
    if (pauseBox) pauseBox->hide();
    eng::App::setHeld(this, false);
}

void GameManager::leaveToMenu() {
    eng::App::setHeld(this, false);
    eng::loadScene("Menu");
}
