#include "game/match/camera_script.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio.h"
#include "engine/core/clock.h"
#include "engine/core/screen.h"
#include "engine/physics/ball_body.h"
#include "engine/render/components.h"
#include "engine/scene/node.h"
#include "game/laws/ball.h"
#include "game/match/game_manager.h"
#include "game/match/scene_dressing.h"

float smoothDamp(float current, float goal, float& velocity, float smoothTime, float dt) {
    // The floor prevents a division by zero in omega.
    smoothTime = std::max(0.0001f, smoothTime);
    if (dt <= 0) return current;
    float omega = 2 / smoothTime;
    float k = omega * dt;
    float decay = 1 / (1 + k + 0.48f * k * k + 0.235f * k * k * k);
    float change = current - goal;
    float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    float out = goal + (change + temp) * decay;
    // Never overshoot the goal.
    if ((goal - current > 0) == (out > goal)) {
        out = goal;
        velocity = 0;
    }
    return out;
}

namespace {

// Below this width over height the view widens; its horizontal span is kept from here down
// to a phone held upright, within a vertical limit that keeps the picture undistorted.
constexpr float kWidestKeptAspect = 4.0f / 3.0f;
constexpr float kMaxFieldOfView = 84;

}  // namespace

float CameraScript::fieldOfViewFor(float baseDegrees, float aspect) {
    if (aspect <= 0 || aspect >= kWidestKeptAspect) return baseDegrees;
    // Scaling the half-angle tangent keeps the horizontal span: 60 degrees at aspect 1 becomes
    // about 75.2, while at 0.75 the result, 91.5, is cut to 84.
    float tanHalf = std::tan(baseDegrees * 0.5f * eng::kDeg2Rad) * kWidestKeptAspect / aspect;
    return std::min(kMaxFieldOfView, 2 * std::atan(tanHalf) / eng::kDeg2Rad);
}

void CameraScript::awake() {
    thisTransform = node;
    if (auto* c = node->get<eng::Camera>()) baseFieldOfView = c->fieldOfView;
    diffx = 33;
    diffz = 0;
    node->setEulerAngles({40, 90, 0});
    node->setPosition({-mult * diffx, mult * diffy, -mult * diffz});
}

float CameraScript::zoom(float m, int ballAction, int ballPhase, float targetSpeed) {
    // Rules can overlap in one frame: with m at 1.5, a slow ball at action 9 gains 0.12 and loses
    // 0.1. Between speeds 10 and 16 neither of the last two applies, unless ballPhase is 1.
    if ((ballAction == 9 || ballAction == 12) && m < 1.8f) m += 0.12f;
    if ((targetSpeed < 0 || targetSpeed > 16) && m < 1.6f) m += 0.1f;
    if (((targetSpeed >= 0 && targetSpeed < 10) || ballPhase == 1) && m > 1) m -= 0.1f;
    return m;
}

bool CameraScript::steeredUnderScore(float margin) const {
    const GameManager* gm = GameManager::instance;
    const auto* cam = node->get<eng::Camera>();
    const eng::Node* man = gm && gm->mark1a ? gm->mark1a->target : nullptr;
    if (!cam || !man || man->destroyed() || gm->scoreBox.w <= 0) return false;
    const eng::gui::Rect& b = gm->scoreBox;
    const float H = static_cast<float>(eng::screen().height), m = b.h * margin;
    for (float up : {0.f, 1.9f}) {
        const eng::Vec3 s = cam->worldToScreenPoint(man->position() + eng::Vec3{0, up, 0});
        const float y = H - s.y;  // from the top, as the GUI measures
        if (s.z > 0 && s.x > b.x - m && s.x < b.x + b.w + m && y > b.y - m && y < b.y + b.h + m)
            return true;
    }
    return false;
}

void CameraScript::update() {
    if (!target || target->destroyed()) return;
    auto* body = target->get<eng::BallBody>();
    float speed = body ? body->velocity().length() : -1.f;
    mult = zoom(mult, Ball::action, Ball::phase, speed);
    eng::Vec3 t = target->position(), c = node->position();
    float k = Ball::action == 9 && t.x > 0 ? 0.4f : 1.f;
    // Grows while the steered man is under the score box, fades once he is clear; the
    // smoothing below turns it into a glide.
    const float dt = static_cast<float>(eng::time::deltaTime());
    // It fades only once he stands well clear, so the view does not see-saw at the edge.
    // The view settles half of it further on.
    const float grow = steeredUnderScore(0.25f) ? 16.f : steeredUnderScore(1.5f) ? 0.f : -4.f;
    clearance = std::clamp(clearance + grow * dt, 0.f, 40.f);
    float gx = 2 * k * t.x - c.x - mult * diffx + clearance;
    float gy = mult * diffy;
    float gz = 2 * t.z - c.z - mult * diffz;
    float nx = smoothDamp(c.x, gx, velocity.x, smoothTime, dt);
    float ny = smoothDamp(c.y, gy, velocity.y, smoothTime, dt);
    float nz = smoothDamp(c.z, gz, velocity.z, smoothTime, dt);
    node->setPosition({std::clamp(nx, -44.f, 44.f), ny, std::clamp(nz, -63.5f, 63.5f)});
    eng::setListener(node->position(), node->forward());
    if (auto* cam = node->get<eng::Camera>(); cam && baseFieldOfView > 0) {
        const eng::Screen& sc = eng::screen();
        float aspect = sc.height > 0 ? static_cast<float>(sc.width) / static_cast<float>(sc.height) : 0;
        cam->fieldOfView = fieldOfViewFor(baseFieldOfView, aspect);
    }
}
