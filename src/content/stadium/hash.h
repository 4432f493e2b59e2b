#pragma once
// Content must not draw from the game's seeded generator: a hash of a position or an
// index gives the same stadium whatever the seed.
#include <cstdint>

namespace content {

inline std::uint32_t hash32(std::uint32_t x) {
    x ^= x >> 16;
    x *= 0x7feb352dU;
    x ^= x >> 15;
    x *= 0x846ca68bU;
    x ^= x >> 16;
    return x;
}

}  // namespace content
