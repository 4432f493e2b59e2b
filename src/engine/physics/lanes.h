#pragma once
// Four lanes of the processor's vectors (plain scalars where it has none), for the scans
// over every movable that the casts and the trigger pass make: a test of four at a time
// with no branch, one bit each.
#include <cstdint>
#include <cstring>

#if defined(__SSE2__) || defined(__x86_64__)
#include <immintrin.h>
#endif

namespace eng {

using Floats = float __attribute__((vector_size(16)));
using Ints = int __attribute__((vector_size(16)));
constexpr std::size_t kLanes = 4;

inline Floats loadLanes(const float* at) {
    Floats f;
    std::memcpy(&f, at, sizeof f);
    return f;
}

// Bit k set for each lane k that is all ones.
inline unsigned laneBits(Ints lanes) {
#if defined(__SSE2__)
    return static_cast<unsigned>(_mm_movemask_ps(reinterpret_cast<__m128>(lanes)));
#else
    return (lanes[0] & 1u) | (lanes[1] & 2u) | (lanes[2] & 4u) | (lanes[3] & 8u);
#endif
}

#if defined(__x86_64__)
// Eight lanes, for functions compiled for processors that have them (target "avx2"), and
// whether this one does (asked once). Their scans pad their tables to whole groups of eight.
using Floats8 = float __attribute__((vector_size(32)));
using Ints8 = int __attribute__((vector_size(32)));
inline bool wideLanes() {
    static const bool wide = (__builtin_cpu_init(), __builtin_cpu_supports("avx2"));
    return wide;
}
#endif
constexpr std::size_t kWideLanes = 8;

}  // namespace eng
