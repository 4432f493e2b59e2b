#pragma once
// The game-services layer: sign-in, the one leaderboard and its screen. This build signs
// in to a local profile whose scores live in the data folder; an online client fits the
// same calls. Results arrive later on the game thread, never inside the call.
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/gui/gui.h"
#include "engine/services/leaderboard.h"

namespace eng::services {

// The leaderboard screen's words, in the player's language.
struct BoardTexts {
    std::string title = "LEADERBOARD";
    std::string scoreHeading = "score", dateHeading = "date";
    std::string noScores = "no scores yet: win a match";
    std::string best = "your best: ";  // before the player's best score and its date
    std::string close = "close";
};

class GameServices {
public:
    // done(true) once the profile is open; done(false) when the data folder is unusable.
    void signIn(std::function<void(bool ok)> done);
    bool signedIn() const { return board_.isOpen(); }
    // Drops the profile (tests; a restart of the game).
    void signOut();
    const std::string& player() const { return player_; }

    // Adds a score, dated now, to the leaderboard; ignored until signed in.
    void submitScore(long long score);
    std::vector<Score> topScores(int n) const { return board_.top(n); }
    std::optional<Score> playerBest() const { return board_.best(player_); }

    // A modal screen with the top scores and the player's best; a button or Escape closes it.
    void showLeaderboard();
    void setBoardTexts(BoardTexts t) { texts_ = std::move(t); }
    const BoardTexts& boardTexts() const { return texts_; }
    void hideLeaderboard();
    bool leaderboardVisible() const { return visible_; }
    gui::Rect leaderboardCloseRect() const;

    // Draws the screen while it shows; the GUI pass calls it after every component.
    void draw();

private:
    Leaderboard board_;
    std::string player_ = "player";
    bool visible_ = false;
    BoardTexts texts_;
    std::vector<Score> shownTop_;
    std::optional<Score> shownBest_;
};

GameServices& gameServices();

}  // namespace eng::services
