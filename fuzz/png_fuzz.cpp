// The override-image decoder on any bytes: an image within the caps or none.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "engine/core/log.h"
#include "engine/render/texture.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = (eng::log::setLevel(eng::log::Level::Error), true);
    (void)quiet;
    // Smaller than the game's budget, so that the fuzzer spends its time on the decoder and
    // not on a few huge pictures.
    constexpr std::size_t kBudget = std::size_t{1} << 22;
    std::size_t pixelsLeft = kBudget;
    eng::Image img = eng::decodeOverrideImage(data, size, "fuzz.png", pixelsLeft);
    const std::size_t pixels = static_cast<std::size_t>(img.width) * static_cast<std::size_t>(img.height);
    if (!img.empty() && (img.width > eng::kMaxOverrideSide || img.height > eng::kMaxOverrideSide ||
                         pixelsLeft != kBudget - pixels || img.rgba.size() != pixels * 4))
        std::abort();
    if (img.empty() && pixelsLeft != kBudget) std::abort();
    return 0;
}
