/*
 * Maps raw 64-bit draws onto ranges; each call takes exactly one draw, so a replay needs the same
 * calls in the same order.
 */
#include "engine/core/random.h"

#include <utility>

namespace eng {

int Random::randInt(int a, int b) {
    if (a > b) std::swap(a, b);
    // Worked out in 64 bits: the full int range spans 2^32 values.
    std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(b) - a) + 1;
    return static_cast<int>(a + static_cast<std::int64_t>(gen_() % span));
}

double Random::unit() {
    // 2^53 + 1 outcomes so that both 0 and 1 come up.
    constexpr std::uint64_t kSteps = (std::uint64_t{1} << 53);
    return static_cast<double>(gen_() % (kSteps + 1)) / static_cast<double>(kSteps);
}

float Random::randFloat(float a, float b) {
    return static_cast<float>(a + (static_cast<double>(b) - a) * unit());
}

Random& rng() {
    static Random r;
    return r;
}

}  // namespace eng
