#pragma once
// Pieces of the match overlay that do not need a GUI pass.
#include <string>

#include "engine/gui/gui.h"
#include "engine/input/input.h"
#include "game/league/screen_text.h"

// A side's line of the score board, made and measured again only when its name or score
// changes: it is drawn every frame.
struct ScoreLine {
    std::string name;
    int score = 0;
    bool made = false;
    std::string text;     // the name, a space and the score
    float nameWidth = 0;  // of the name and the space, in the board's style
};
// The line for this name and score; the style must be the one it was last measured in.
const ScoreLine& refreshScoreLine(ScoreLine& line, const std::string& name, int score, const eng::gui::Style& style);

// The menu button: top left inside the screen's insets, a finger wide at least.
eng::gui::Rect menuButtonBox(float scl);

// "2'30" before the first kick-off, "0'00" once the half is over, else minutes and seconds left.
std::string clockText(float zetime, bool unstarted);
// Whistles due at the end of a half after `blown` of them: one ends the first half, three the match.
int whistlesDue(float zetime, int halftime, int blown);

// Where the big words of the overlay stand: the half's words, the score under them and the
// two lines of the first win's hint, with the origin the glyph writer takes them from.
struct OverlayRows {
    TextOrigin origin;
    float words, score, line1, line2;
};
OverlayRows overlayRows(float W, float H, float scl);

// Whose controls the instructions tell: a game pad's when one was used last, the
// on-screen stick's and buttons' while they show, else the keys'.
enum class ControlsDevice { Touch, Keyboard, Pad };
ControlsDevice controlsInUse(const eng::Input& in, bool touchControlsShown);
// The instructions for those controls, in the language.
std::string instructionsText(int language, ControlsDevice d);
// Both people's controls in a match of two, each side named.
std::string twoPlayerInstructionsText(int language, const std::string& team1, const std::string& team2);
