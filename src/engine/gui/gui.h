#pragma once
// The immediate-mode GUI the screens call from their GUI pass: screen pixels, origin top
// left, y down. Both builds run the same hit tests and text measurement; only a window
// build draws.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/texture.h"

namespace eng::gui {

struct Rect {
    float x = 0, y = 0, w = 0, h = 0;
    bool contains(float px, float py) const { return px >= x && px < x + w && py >= y && py < y + h; }
};

enum class Align { TopLeft, MiddleLeft, Center };

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
};
inline constexpr Color white{1, 1, 1, 1};
inline constexpr Color cyan{0, 1, 1, 1};
inline constexpr Color yellow{1, 0.92f, 0.02f, 1};
inline constexpr Color red{1, 0, 0, 1};
inline constexpr Color black{0, 0, 0, 1};

// The five GUI fonts, smallest first, and a large one for the engine's own headings.
inline constexpr int kFonts = 5;
inline constexpr int kTitleFont = kFonts;
float fontPixels(int font);
// The largest of the five fonts no taller than `pixels` (the smallest when none is).
int fontForHeight(float pixels);

struct Style {
    int font = 2;
    Align align = Align::TopLeft;
    float color[4] = {1, 1, 1, 1};
    bool wrap = false;  // break lines between words to fit the rect's width
    Style& setColor(Color c) {
        color[0] = c.r, color[1] = c.g, color[2] = c.b, color[3] = c.a;
        return *this;
    }
};
Style makeStyle(int font, Align align, Color c);

// Text with "\n" line breaks. Centred text centres every line on its own.
void label(Rect r, std::string_view text, const Style& s);
// The widest line, and all lines' height, in pixels; a wrapping style breaks the lines to
// fit wrapWidth.
float textWidth(std::string_view text, const Style& s);
float textHeight(std::string_view text, const Style& s, float wrapWidth = 0);
// Whether the fonts draw c itself rather than their stand-in for a character they lack.
bool hasGlyph(char32_t c);

// True in the pass that handles a release inside r of a press that also began inside r.
// With an image the image is the button; without one the skin draws a panel. The caption
// is centred, in `style` when given.
bool button(Rect r, const TextureRef& image, std::string_view caption = {}, const Style* style = nullptr);

// The buttons the last finished pass drew, in drawing order, and whether a tap would reach
// them (none under a modal layer does): what a player from outside the game taps.
struct ShownButton {
    Rect rect;
    std::string caption;
    bool live = true;
};
const std::vector<ShownButton>& shownButtons();
// The words the last finished pass wrote, each with the box its ink covers and its font's
// height: what a layout check measures for clipping, overlaps and legibility.
struct ShownText {
    Rect rect;
    std::string text;
    float pixels = 0;
    bool onTop = false;  // written by a modal layer, over everything else
};
const std::vector<ShownText>& shownTexts();

// Scaled to fit r with its aspect kept, centred, alpha-blended.
void drawTexture(Rect r, const TextureRef& t);
// Where drawTexture (and a button's image) puts t inside r.
Rect fittedRect(Rect r, const TextureRef& t);
// uv is a normalised source rectangle with its origin at the texture's bottom left.
void drawTextureWithTexCoords(Rect dst, const TextureRef& t, Rect uv);

// The skin's label style; screens may change it (the match sets its alignment).
Style& defaultLabelStyle();

// Shapes for the engine's own panels and controls.
void fillRect(Rect r, Color c, float rounding = 0);
void fillRectGradient(Rect r, Color top, Color bottom);
void strokeRect(Rect r, Color c, float thickness, float rounding = 0);
void fillCircle(float cx, float cy, float radius, Color c);
void strokeCircle(float cx, float cy, float radius, Color c, float thickness);

// Modal layers: while one is open only the buttons drawn inside a ModalScope of the most
// recently opened owner react, and presses that began under it never reach the others.
// What a scope draws stays on top of everything else in the pass.
void openModal(const void* owner);  // a second call for an open owner changes nothing
void closeModal(const void* owner);
bool modalOpen();
// The owner opened the newest modal layer: the keys and the pad are its.
bool modalOnTop(const void* owner);
class ModalScope {
public:
    explicit ModalScope(const void* owner);
    ~ModalScope();
    ModalScope(const ModalScope&) = delete;
    ModalScope& operator=(const ModalScope&) = delete;

private:
    bool prevActive_;
};

// Drawn after every component in each GUI pass: the service layers' banners and screens.
void addTopDrawer(std::function<void()> draw);

// False without a window (the headless build): work that only places drawings can be
// skipped, and no font is built. Hit tests run either way.
bool drawing();

// The frame loop brackets every GUI pass with these (tests call them directly).
void beginPass();
void endPass();
// Puts what the pass drew so far on screen, so a camera rendered next lands over it.
void flushNow();

}  // namespace eng::gui
