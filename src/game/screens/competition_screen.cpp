/*
 * Darkens the ground behind competition results and fits bitmap messages into a pixel band, for
 * whichever screen calls it.
 */
#include "game/screens/competition_screen.h"

#include <algorithm>

#include "game/match/game_manager.h"
#include "game/ui/screen_kit.h"

void shadeResults(eng::gui::Rect designBox) {
    if (!portraitScreen()) {
        shadeUnderWords(designBox);
        return;
    }
    const auto W = static_cast<float>(eng::screen().width), H = static_cast<float>(eng::screen().height);
    eng::gui::fillRect({0, 0, W, H}, {0.02f, 0.04f, 0.08f, 0.62f});
}

void writeMessage(std::string_view s, eng::gui::Rect band, const eng::TextureRef& font1, float maxScale) {
    const float fs = GameManager::fontsize, n = static_cast<float>(textLength(s));
    if (n <= 0 || fs <= 0) return;
    // The tightest limit wins: ten glyphs of size 40 in a 300 by 60 band, with `maxScale` 1, get
    // min(1, 0.75, 1.5) = 0.75 and fill the width exactly.
    const float k = std::min({maxScale, band.w / (fs * n), band.h / fs});
    const int W = eng::screen().width, H = eng::screen().height;
    // The glyph routine counts y from the competition screens' origin.
    const TextOrigin origin = competitionOrigin(static_cast<float>(H), sizeClass(W, H, kCompetitionSizes).scl);
    write(s, band.x + (band.w - fs * n * k) / 2, band.y + (band.h - fs * k) / 2 - origin.y0, font1, k, fs, origin);
}
