#pragma once
// The one random generator of a run. Seeded once (--seed) so a run can be replayed.
#include <cstdint>
#include <random>

namespace eng {

class Random {
public:
    explicit Random(std::uint64_t seed = 1) : gen_(seed) {}
    void seed(std::uint64_t s) { gen_.seed(s); }
    // Uniform over a..b, both ends included; reversed bounds are swapped.
    int randInt(int a, int b);
    // a + (b - a) * u with u uniform on [0, 1]: reversed or infinite bounds never misbehave.
    float randFloat(float a, float b);
    // u uniform on [0, 1], both ends reachable.
    double unit();

private:
    std::mt19937_64 gen_;
};

Random& rng();

}  // namespace eng
