#include "game/players/lofted_kick.h"

#include <algorithm>
#include <cmath>

#include "engine/core/clock.h"
#include "engine/physics/ball_body.h"

namespace {
constexpr float kGravity = 9.81f;
constexpr float kStep = static_cast<float>(eng::Clock::kStep);

struct Flight {
    float peak, carry;
};

// The world's own steps: velocity from gravity, then drag, then position.
Flight fly(const eng::BallBody& ball, float vy, float vx, float height) {
    float keep = std::pow(1 - ball.linearDrag, kStep);
    float y = height, x = 0, peak = height;
    for (int i = 0; i < 1000 && (vy > 0 || y > ball.radius); ++i) {
        vy = (vy - kGravity * kStep) * keep;
        vx *= keep;
        y += vy * kStep;
        x += vx * kStep;
        peak = std::max(peak, y);
    }
    return {peak, x};
}
}  // namespace

eng::Vec3 loftForce(const eng::BallBody& ball, float heading, float carry, float peak, float height) {
    // The rise is drag's and gravity's alone, so the upward speed is found first; the carry
    // then grows with the speed along the ground.
    float lo = 0, hi = 60;
    for (int i = 0; i < 30; ++i) {
        float mid = (lo + hi) / 2;
        (fly(ball, mid, 0, height).peak < peak ? lo : hi) = mid;
    }
    float vy = (lo + hi) / 2;
    float perUnit = fly(ball, vy, 1, height).carry;
    float vx = perUnit > 0 ? carry / perUnit : 0;
    float f = ball.mass / kStep;
    return {f * vx * std::sin(heading), f * vy, f * vx * std::cos(heading)};
}
