#pragma once
// The full-time report (scene "FullTime"): the result as the person's side had it, the
// scorers with their minute and the match's figures side by side. A tap, a click, a key or
// a pad button goes on to where full time leads.
#include <array>
#include <string>
#include <vector>

#include "engine/gui/gui.h"
#include "engine/render/texture.h"
#include "engine/scene/component.h"
#include "game/league/screen_text.h"
#include "game/match/match_report.h"

class FullTimeScreen : public eng::ComponentOf<FullTimeScreen>, public FullTimeHandOver {
public:
    eng::TextureRef screen0, screen, buttonTexture;
    TextTable textes = competitionTexts();

    void awake() override;
    void update() override;
    void onGUI() override;
    // On to `then`, once: the scene loads at the frame's end.
    void goOn();
    // The button to the match's goals again, shown when it had one.
    static eng::gui::Rect highlightsBox();

private:
    bool gone = false;
    bool padHeld = true;       // a pad button held as the screen opens must be let go first
    bool pressedHere = false;  // a finger or the mouse went down on this screen
};

// What the report says, in the screens' language.
struct ReportWords {
    std::string title, occasion, score;
    std::string verdict;  // empty when no one person plays
    int outcome = 0;      // for the person's side: 1 won, 0 drawn, -1 lost
    std::array<std::string, 2> names;
    std::array<std::vector<std::string>, 2> scorers;  // a line each, more than four share lines
    struct Row {
        std::string label;
        std::array<int, 2> values;
        std::array<std::string, 2> shown;
    };
    std::vector<Row> rows;  // possession, shots, on target, passes, fouls, yellow and red cards
};
ReportWords reportWords(const MatchReport& r);

// A scorer's line: "45+1'  No. 10 (o.g.)".
std::string scorerLine(const ReportGoal& g);
