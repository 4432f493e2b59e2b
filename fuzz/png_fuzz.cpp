// The override-image decoder on any bytes: an image within the cap or none.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "engine/core/log.h"
#include "engine/render/texture.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = (eng::log::setLevel(eng::log::Level::Error), true);
    (void)quiet;
    eng::Image img = eng::decodeOverrideImage(data, size, "fuzz.png");
    if (!img.empty() && (img.width > eng::kMaxOverrideSide || img.height > eng::kMaxOverrideSide ||
                         img.rgba.size() != static_cast<std::size_t>(img.width) * img.height * 4))
        std::abort();
    return 0;
}
