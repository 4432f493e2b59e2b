/*
 * Checks the capsule sweep against other capsules, boxes and a sphere, with shapes sized like
 * those met in a match. Both tests walk a table of named cases, so a failure reports the case by
 * name. The first compares the fraction of the motion travelled and the surface normal with values
 * worked out by hand; the second covers motions that must report no hit, then one that is blocked
 * at the start.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/capsule_cast.h"

using eng::Vec3;

namespace {

// A person's capsule standing at the feet position.
eng::Capsule person(Vec3 feet) { return {feet + Vec3{0, 0.35f, 0}, feet + Vec3{0, 1.45f, 0}, 0.35f}; }

// Sizes are half extents, so a face lies at centre minus or plus half: centre x 1.05 with half
// 0.05 puts the near face at x = 1.
eng::Volume box(Vec3 centre, Vec3 half, eng::Quat rotation = {}) { return {true, centre, rotation, half, 0}; }

}  // namespace

TEST(CapsuleCast, StopsAtTheFirstTouchWithTheNormalTowardsTheMover) {
    struct Case {
        const char* name;
        eng::Capsule moving;
        Vec3 motion;
        // Picks the overload, not the shape: true casts against volume, which the sphere case
        // needs too, and false against capsule.
        bool againstBox;
        eng::Capsule capsule;
        eng::Volume volume;
        // Share of motion covered before contact, not metres: two people 2 m apart with radii 0.35
        // have a 1.3 m gap, and a 1.5 m motion gives 1.3 / 1.5.
        float fraction;
        Vec3 normal;
    };
    // Turns the net's thin x axis onto z, so its near face is at z = 0.95.
    const eng::Quat quarter = eng::Quat::axisAngle({0, 1, 0}, 0.5f * 3.14159265f);
    const Case cases[] = {
        {"another person", person({0, 0, 0}), {1.5f, 0, 0}, false, person({2, 0, 0}), {}, 1.3f / 1.5f, {-1, 0, 0}},
        {"a person met at a slant", person({0, 0, 0}), {0, 0, 2}, false, person({0.5f, 0, 1.5f}), {},
         (1.5f - std::sqrt(0.7f * 0.7f - 0.25f)) / 2, {-0.5f / 0.7f, 0, -std::sqrt(0.7f * 0.7f - 0.25f) / 0.7f}},
        {"the ball", person({0, 0, 0}), {1, 0, 0}, false, {{0.9f, 0.27f, 0}, {0.9f, 0.27f, 0}, 0.27f}, {},
         // The ball's centre is below the lower end: the hemisphere meets it.
         0.9f - std::sqrt(0.62f * 0.62f - 0.08f * 0.08f), {-std::sqrt(0.62f * 0.62f - 0.08f * 0.08f) / 0.62f, 0.08f / 0.62f, 0}},
        {"a board", person({0, 0, 0}), {1, 0, 1}, true, {}, box({1.05f, 0.5f, 0}, {0.05f, 0.5f, 10}), 0.65f, {-1, 0, 0}},
        {"a turned net", person({0, 0, 0}), {0, 0, 2}, true, {}, box({0, 1, 1}, {0.05f, 1, 5}, quarter),
         (0.95f - 0.35f) / 2, {0, 0, -1}},
        {"the ground from above", person({0, 0.5f, 0}), {0, -1, 0}, true, {}, box({0, -1, 0}, {100, 1, 100}), 0.5f,
         {0, 1, 0}},
        {"a sphere", person({0, 0, 0}), {2, 0, 0}, true, {}, {false, {1.5f, 1, 0}, {}, {}, 0.5f}, 0.65f / 2, {-1, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        eng::CastHit h;
        bool hit = c.againstBox ? eng::cast(c.moving, c.motion, c.volume, h) : eng::cast(c.moving, c.motion, c.capsule, h);
        // A miss ends the whole test here, so the checks below read only a hit that was reported.
        ASSERT_TRUE(hit);
        EXPECT_NEAR(h.fraction, c.fraction, 1e-3f);
        EXPECT_NEAR(h.normal.x, c.normal.x, 1e-3f);
        EXPECT_NEAR(h.normal.y, c.normal.y, 1e-3f);
        EXPECT_NEAR(h.normal.z, c.normal.z, 1e-3f);
        // The point is on the other shape, where the moved capsule touches it.
        eng::Capsule there{c.moving.a + c.motion * h.fraction, c.moving.b + c.motion * h.fraction, c.moving.radius};
        EXPECT_NEAR(std::sqrt(eng::sqrDistancePointSegment(h.point, there.a, there.b)), there.radius, 2e-3f);
    }
}

TEST(CapsuleCast, MissesWhatItPassesGlidesAlongOrLeaves) {
    struct Case {
        const char* name;
        eng::Capsule moving;
        Vec3 motion;
        eng::Volume volume;
    };
    // The near face is at x = 0.95 and the top at y = 1. A person of radius 0.35 therefore touches
    // it at x = 0.6, and at 0.59 clears it by 0.01.
    const eng::Volume board = box({1, 0.5f, 0}, {0.05f, 0.5f, 10});
    const Case cases[] = {
        {"short of it", person({0, 0, 0}), {0.5f, 0, 0}, board},
        {"beside it", person({0, 0, 12}), {3, 0, 0}, board},
        {"along it, a skin away", person({0.59f, 0, 0}), {0, 0, 3}, board},
        {"touching it and backing off", person({0.6f, 0, 0}), {-1, 0, 0}, board},
        {"over it", person({0, 1.01f, 0}), {3, 0, 0}, board},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        eng::CastHit h;
        EXPECT_FALSE(eng::cast(c.moving, c.motion, c.volume, h));
    }
    // Touching and pressing on: stopped where it stands.
    eng::CastHit h;
    // Same start as the backing-off case; only the motion's x sign turns the miss into a hit, and
    // the sideways z part must not free it.
    ASSERT_TRUE(eng::cast(person({0.6f, 0, 0}), {1, 0, 1}, board, h));
    EXPECT_EQ(h.fraction, 0);
    EXPECT_NEAR(h.normal.x, -1, 1e-4f);
}
