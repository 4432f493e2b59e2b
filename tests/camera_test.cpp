// World-to-screen for the match camera's turn (40, 90, 0): it looks 40 degrees down
// towards +x, so screen-right is -z and screen-up leans towards +x.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/screen.h"
#include "engine/render/components.h"
#include "engine/scene/scene.h"

namespace {

using eng::Vec3;

class MatchCamera : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ = eng::screen();
        eng::screen() = {1280, 720};
        node_ = scene_.createNode("camera");
        node_->localPosition = eye_;
        node_->setLocalEulerAngles({40, 90, 0});
        cam_ = node_->add<eng::Camera>();
        cam_->fieldOfView = 60;
    }
    void TearDown() override { eng::screen() = saved_; }

    Vec3 ahead(float metres) const { return eye_ + node_->forward() * metres; }

    eng::Scene scene_{"camera test"};
    eng::Screen saved_;
    const Vec3 eye_{-16.5f, 12, 0};
    eng::Node* node_ = nullptr;
    eng::Camera* cam_ = nullptr;
};

TEST_F(MatchCamera, PointStraightAheadLandsAtTheCentre) {
    for (float d : {1.0f, 20.0f, 300.0f}) {
        Vec3 p = cam_->worldToScreenPoint(ahead(d));
        EXPECT_NEAR(p.x, 640, 1e-2);
        EXPECT_NEAR(p.y, 360, 1e-2);
        EXPECT_NEAR(p.z, d, 1e-3);
    }
}

TEST_F(MatchCamera, ScreenDirectionsFollowTheTurn) {
    Vec3 centre = ahead(20);
    struct Case {
        Vec3 offset;
        int dx, dy;  // expected sign of the move on screen; y counts up from the bottom
    };
    const Case cases[] = {
        {{0, 0, -2}, +1, 0},  // -z is screen-right
        {{0, 0, 2}, -1, 0},
        {{0, 2, 0}, 0, +1},   // world up is screen-up
        {{3, 0, 0}, 0, +1},   // so is going away along +x on the ground
        {{-3, 0, 0}, 0, -1},
    };
    for (const Case& c : cases) {
        Vec3 base = cam_->worldToScreenPoint(centre);
        Vec3 moved = cam_->worldToScreenPoint(centre + c.offset);
        float dx = moved.x - base.x, dy = moved.y - base.y;
        if (c.dx) EXPECT_GT(dx * c.dx, 5) << c.offset.x << "," << c.offset.y << "," << c.offset.z;
        else EXPECT_NEAR(dx, 0, 1e-2);
        if (c.dy) EXPECT_GT(dy * c.dy, 5) << c.offset.x << "," << c.offset.y << "," << c.offset.z;
        else EXPECT_NEAR(dy, 0, 1e-2);
    }
}

TEST_F(MatchCamera, OriginIsTheBottomLeftCorner) {
    // The corner of the view frustum at the bottom left, 10 m in.
    float t = std::tan(30 * eng::kDeg2Rad);
    Vec3 corner = ahead(10) - node_->right() * (10 * t * 1280.0f / 720.0f) - node_->up() * (10 * t);
    Vec3 p = cam_->worldToScreenPoint(corner);
    EXPECT_NEAR(p.x, 0, 1e-2);
    EXPECT_NEAR(p.y, 0, 1e-2);
}

TEST_F(MatchCamera, PointBehindHasNegativeDepth) {
    Vec3 p = cam_->worldToScreenPoint(eye_ - node_->forward() * 5);
    EXPECT_NEAR(p.z, -5, 1e-3);
    Vec3 plane = cam_->worldToScreenPoint(eye_ + node_->right() * 2);
    EXPECT_TRUE(std::isfinite(plane.x) && std::isfinite(plane.y));
}

TEST_F(MatchCamera, SpotBelowTheCameraSitsMidScreenAboveTheMiddle) {
    // 16.5 m behind and 12 m above: the spot is seen 36 degrees down, less steeply than the
    // 40-degree view axis, so it lands centred sideways and a little above the middle.
    Vec3 p = cam_->worldToScreenPoint({0, 0, 0});
    EXPECT_NEAR(p.x, 640, 1e-2);
    EXPECT_GT(p.y, 360);
    EXPECT_LT(p.y, 720);
    EXPECT_GT(p.z, 0);
}

}  // namespace
