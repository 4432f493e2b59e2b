/*
 * Draws the house banner and the full-screen promotion anew in each pass, with positions worked
 * out from the given rectangle or the current screen. The two share the turf and ball drawing, and
 * the interstitial's panel and its close button both start from card(), so they move together when
 * the screen changes. The only state kept is the set of texts, and a change to it shows at the
 * next draw.
 */
#include "engine/services/house_ads.h"

#include <algorithm>

#include "engine/core/screen.h"
#include "engine/gui/layout.h"

namespace eng::ads {
namespace {

constexpr gui::Color kTurfTop{0.07f, 0.36f, 0.18f, 0.97f};
constexpr gui::Color kTurfBottom{0.03f, 0.2f, 0.1f, 0.97f};
constexpr gui::Color kStripe{1, 1, 1, 0.045f};
constexpr gui::Color kGold{0.98f, 0.8f, 0.25f, 1};
constexpr gui::Color kMint{0.78f, 0.96f, 0.84f, 1};

// Mown-grass stripes over a dark green gradient, edged in gold.
void turf(gui::Rect r, int stripes, float rounding) {
    // The rounded base goes first. The gradient and stripes are square-cornered, so they are inset
    // by the rounding at top and bottom to stay clear of the rounded corners.
    gui::fillRect(r, kTurfBottom, rounding);
    gui::fillRectGradient({r.x, r.y + rounding, r.w, r.h - 2 * rounding}, kTurfTop, kTurfBottom);
    // Bands alternate plain and light: 6 stripes across 720 make 12 bands of 60, with the light
    // ones at 60, 180 and so on to 660.
    float w = r.w / float(stripes * 2);
    for (int i = 0; i < stripes; ++i) gui::fillRect({r.x + w * (2 * i + 1), r.y + rounding, w, r.h - 2 * rounding}, kStripe);
    gui::strokeRect(r, kGold, std::max(1.5f, r.h * 0.012f), rounding);
}

void ball(float cx, float cy, float radius) {
    gui::fillCircle(cx + radius * 0.12f, cy + radius * 0.16f, radius, {0, 0, 0, 0.35f});
    gui::fillCircle(cx, cy, radius, {0.97f, 0.97f, 0.97f, 1});
    gui::fillCircle(cx, cy, radius * 0.36f, {0.12f, 0.12f, 0.14f, 1});
    for (int i = 0; i < 5; ++i) {
        // Offsets in radii, about 0.72 from the centre; with a patch radius of 0.2 they end near
        // 0.92, inside the outline.
        constexpr float kDx[5] = {0, 0.68f, 0.42f, -0.42f, -0.68f}, kDy[5] = {-0.72f, -0.22f, 0.6f, 0.6f, -0.22f};
        gui::fillCircle(cx + kDx[i] * radius, cy + kDy[i] * radius, radius * 0.2f, {0.12f, 0.12f, 0.14f, 1});
    }
    gui::strokeCircle(cx, cy, radius, {0.2f, 0.2f, 0.22f, 1}, std::max(1.0f, radius * 0.06f));
}

// Centred on the screen. At 1080 x 1920 with a guiScale of 2 the width is 928.8, and the height is
// 720, the 360 * 2 minimum, since 0.66 of the width is only 613.
gui::Rect card() {
    float W = float(screen().width), H = float(screen().height);
    // Upright on a phone the card grows taller rather than squeezing its words and buttons.
    float w = std::min(W * 0.86f, H * 1.25f), h = std::min(H * 0.82f, std::max(w * 0.66f, 360 * screen().guiScale));
    return {(W - w) / 2, (H - h) / 2, w, h};
}

HouseTexts& texts() {
    // Built at first use, so texts set from another static's initialiser find it ready.
    static HouseTexts t;
    return t;
}

}  // namespace

void setHouseTexts(HouseTexts t) { texts() = std::move(t); }
const HouseTexts& houseTexts() { return texts(); }

void drawHouseBanner(gui::Rect r) {
    turf(r, 6, 0);
    // The ball ends at 0.92 of the banner's height from the left, which leaves a gap before the
    // text at 1.15.
    ball(r.x + r.h * 0.6f, r.y + r.h * 0.5f, r.h * 0.32f);
    float textX = r.x + r.h * 1.15f;
    gui::label({textX, r.y + r.h * 0.08f, r.w, r.h * 0.5f}, "ELEVENS", gui::makeStyle(gui::fontForHeight(r.h * 0.42f), gui::Align::MiddleLeft, gui::white));
    gui::label({textX, r.y + r.h * 0.52f, r.w, r.h * 0.4f}, texts().bannerLine,
               gui::makeStyle(gui::fontForHeight(r.h * 0.28f), gui::Align::MiddleLeft, kMint));
    gui::Style tag = gui::makeStyle(0, gui::Align::Center, {1, 1, 1, 0.8f});
    // The box is measured from the mark itself, so a longer one in another language still fits.
    float tw = gui::textWidth(texts().tag, tag) + 8, th = gui::fontPixels(0) + 2;
    gui::fillRect({r.x + r.w - tw - 3, r.y + 3, tw, th}, {0, 0, 0, 0.4f}, 3);
    gui::label({r.x + r.w - tw - 3, r.y + 3, tw, th}, texts().tag, tag);
}

gui::Rect houseInterstitialCloseRect() {
    gui::Rect c = card();
    // Never smaller than a finger can hit, however small the card.
    float s = std::max(gui::fingerPixels(), c.h * 0.1f);
    return {c.x + c.w - s - c.h * 0.03f, c.y + c.h * 0.03f, s, s};
}

bool drawHouseInterstitial(const void* owner) {
    // Must be the pointer the modal was opened with, and lasts to the end of the function so that
    // both buttons fall within it.
    gui::ModalScope scope(owner);
    float W = float(screen().width), H = float(screen().height);
    gui::fillRect({0, 0, W, H}, {0, 0, 0, 0.82f});
    gui::Rect c = card();
    turf(c, 8, c.h * 0.04f);

    ball(c.x + c.w * 0.5f, c.y + c.h * 0.24f, c.h * 0.11f);
    gui::label({c.x, c.y + c.h * 0.37f, c.w, gui::fontPixels(gui::kTitleFont)}, "ELEVENS",
               gui::makeStyle(gui::kTitleFont, gui::Align::Center, gui::white));
    gui::label({c.x, c.y + c.h * 0.52f, c.w, c.h * 0.08f}, texts().tagline,
               gui::makeStyle(gui::fontForHeight(c.h * 0.07f), gui::Align::Center, kGold));
    gui::Style body = gui::makeStyle(gui::fontForHeight(c.h * 0.05f), gui::Align::Center, kMint);
    body.wrap = true;
    gui::label({c.x + c.w * 0.12f, c.y + c.h * 0.61f, c.w * 0.76f, c.h * 0.14f},
               texts().body, body);

    bool closed = gui::button(houseInterstitialCloseRect(), nullptr, "\xC3\x97");
    // Normally the button starts at 82% of the card, but a tall one moves up to end at 97%: on a
    // card 300 high with a 60 pixel button, it starts at 231 instead of 246.
    float bw = std::min(c.w * 0.4f, 360 * screen().guiScale), bh = std::max(gui::fingerPixels(), c.h * 0.11f);
    // The |= makes this button run even when the first was pressed; a short-circuiting || would
    // leave it undrawn in that pass.
    closed |= gui::button({c.x + (c.w - bw) / 2, std::min(c.y + c.h * 0.82f, c.y + c.h * 0.97f - bh), bw, bh}, nullptr,
                          texts().continueCaption);
    return closed;
}

}  // namespace eng::ads
