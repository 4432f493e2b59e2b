// The font reader on any bytes: a font found sound draws every letter asked of it, anything
// else gives the block font; never a crash.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "content/images/font.h"
#include "engine/core/log.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = (eng::log::setLevel(eng::log::Level::Error), true);
    (void)quiet;
    std::unique_ptr<content::img::Font> font =
        content::img::Font::fromBytes(std::vector<unsigned char>(data, data + size), "fuzz.ttf");
    // Letters of the seeds, of the sheets and of names in other scripts, kerned on a line.
    font->line(U" ABCWabgjy%0:\u00e9\u0416\u4e2d\U0001F600", 16);
    // As the sheets draw their letters: large and widened.
    font->glyph(U'W', 100, 1.25f);
    return 0;
}
