#pragma once
// What every screen shares to show its words: the language, the per-screen text tables,
// the size class and layout scale, the design frame and backdrop, and the bitmap text
// drawn from a glyph sheet.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/gui/gui.h"
#include "engine/render/texture.h"

// ---- Languages and text tables -------------------------------------------------------

enum Language { English = 0, French, Spanish, German, Italian, Portuguese };

// Indexed by language, then by entry; entries a screen never shows are empty.
using TextTable = std::vector<std::vector<std::string>>;

TextTable menuTexts();               // Menu3D: 6 x 30
TextTable opponentTexts();           // Opponent (pre-match): 6 x 20
TextTable strategyTexts();           // Strategy3D: 6 x 20
TextTable opponentSelectionTexts();  // OpponentSelection: 6 x 5
TextTable teamSelectionTexts();      // TeamSelection: 6 x 1
TextTable secondListTexts();         // TeamSelection20: 5 x 1
TextTable overlayTexts(int npoint);  // the match overlay: 6 x 30
TextTable competitionTexts();        // the group and cup screens: the entries below
TextTable leaderboardTexts();        // title, score and date headings, no scores yet, best, close
TextTable houseAdTexts();            // the house ads: banner line, tagline, body, close caption, tag
TextTable changeTeamTexts();         // the menu's question before a new team: title, text, yes, no
TextTable pauseTexts();              // the match's pause, its question before leaving, the replays: 6 x 9
TextTable instructionTexts();        // the controls of each device, the touch buttons' captions: 6 x 6
TextTable twoPlayerInstructionTexts();  // both people's controls in a match of two: 6 x 1

// The opponent choice's switch for a friendly between two people on this device.
inline constexpr int kTwoPlayersEntry = 1;

enum PauseEntry { kPauseTitle, kResume, kLeave, kLeaveQuestion, kLeaveNotCounted, kYes, kNo, kReplay, kHighlights };
// The touch buttons' captions follow in the order of the controls: pass, shot, tackle.
enum InstructionEntry { kTouchControls, kKeyControls, kPadControls, kPassCaption, kShotCaption, kTackleCaption };

// The menu's words for the difficulty levels: this entry plus the level; the switch's
// label after them.
inline constexpr int kDifficultyEntry = 20;
// The menu's other words: the language switch's label, the leaderboard button, the words
// after the credits and before the score total, the credits screen's line and its button.
inline constexpr int kLanguageEntry = 24, kLeaderboardEntry = 25, kCreditsEntry = 26, kScoreEntry = 27,
                     kAboutEntry = 28, kExitEntry = 29;

// The group and cup screens' words: NEXT, the caption before a group's letter, the outcomes.
inline constexpr int kNextEntry = 0, kGroupEntry = 1, kYouLostEntry = 2, kCongratulationsEntry = 3,
                     kYouWinEntry = 4;

// Each language's name in its own words, as the menu's switch shows it.
inline constexpr std::array<std::string_view, 6> kLanguageNames = {"English", "Français", "Español",
                                                                   "Deutsch", "Italiano", "Português"};

// A table's words in the language ilang, clamped to the table's languages.
const std::vector<std::string>& inLanguage(const TextTable& t, int ilang);
const std::vector<std::string>& inLanguage(TextTable&& t, int ilang) = delete;  // it would dangle

// ---- Size class and layout scale -----------------------------------------------------

struct SizeThresholds {
    std::array<int, 4> widths;  // screen widths that reach size 2, 3, 4, 5
    std::array<float, 5> glyph; // glyph factor of size 1..5
};
inline constexpr SizeThresholds kMenuSizes{{600, 900, 1280, 1600}, {0.3f, 0.5f, 0.8f, 1.0f, 1.5f}};
inline constexpr SizeThresholds kTeamSelectionSizes{{600, 900, 1200, 1600}, {0.2f, 0.5f, 0.8f, 1.0f, 1.5f}};
inline constexpr SizeThresholds kOpponentSelectionSizes{{600, 900, 1280, 1600}, {0.2f, 0.5f, 0.8f, 1.0f, 1.5f}};
// The group and cup screens take the menu's widths and have no glyph size of their own.
inline constexpr const SizeThresholds& kCompetitionSizes = kMenuSizes;

struct SizeClass {
    int size = 1;
    float f = 1, w = 1, scl = 1;
    float fontsize = 0;  // glyph edge in pixels at scale 1
};
SizeClass sizeClass(int width, int height, const SizeThresholds& t);
// The same, with the size class and glyph size the device shows in landscape: a screen
// turned to portrait keeps its text as large.
SizeClass deviceSizeClass(int width, int height, const SizeThresholds& t);

// The GUI font a screen labels with; the team-selection screen uses one size smaller.
inline int labelFont(int size) { return size - 1; }
inline int selectionLabelFont(int size) { return size > 1 ? size - 2 : 0; }

// ---- Design frame and backdrop -------------------------------------------------------

// 1380 x 900 layout units centred on the screen.
eng::gui::Rect designFrame(float width, float height, float scl);
// 2000 x 960 layout units centred on the screen.
eng::gui::Rect backdropBox(float width, float height, float scl);
// Background over the backdrop box; the panel (when given) over the design frame.
void drawBackdrop(const eng::TextureRef& background, const eng::TextureRef& panel, float scl);

// ---- Bitmap text ---------------------------------------------------------------------

// Where a screen's bitmap words are measured from.
struct TextOrigin {
    float x0 = 0, y0 = 0;
};
TextOrigin formationOrigin(float width, float height, float scl);  // also the second team list
TextOrigin selectionOrigin(float width, float height, float scl);  // team and opponent selection
TextOrigin competitionOrigin(float height, float scl);             // group, cup, match overlay

// One position per UTF-16 unit, as the glyph routine counts them.
std::u16string utf16(std::string_view utf8);
int textLength(std::string_view utf8);

// The sheet cell of a character; -1 for a space (drawn as nothing, still advancing) and
// kMissingGlyph for a character the sheet lacks, which draws the cell of "?".
inline constexpr int kMissingGlyph = -2;
int glyphIndex(char16_t c);

struct GlyphCell {
    int glyph = 0;
    eng::gui::Rect dst;  // screen pixels, top-left origin
    eng::gui::Rect uv;   // sheet coordinates 0..1, bottom-left origin
};
struct SheetSize {
    int width, height;
};
// The cells `write` draws for s at offset (x, y) from the origin, from a sheet of this size;
// a picture put in the sheet's place that lacks a cell draws nothing there.
std::vector<GlyphCell> glyphCells(std::string_view s, float x, float y, float scale, float fontsize,
                                  TextOrigin origin, SheetSize sheet);
void write(std::string_view s, float x, float y, const eng::TextureRef& font, float scale, float fontsize,
           TextOrigin origin);

// x that centres n glyphs of this size on a centre line.
inline float centredX(float centre, int n, float fontsize, float scale) {
    return centre - fontsize * n * scale / 2;
}

// The selection screens' title always spans 15 glyph widths.
struct TitlePlacement {
    float x = 0, y = 0, scale = 1;
};
TitlePlacement fittedTitle(int n, float scl, float fontsize);
TitlePlacement secondListTitle(int n, float scl, float fontsize);
