// The keeper against a ball struck at him: waiting for a warned shot and deciding the
// dive, the dive itself, a person's keeper at a penalty or free kick, and meeting a pass.
#include <algorithm>
#include <cmath>

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/physics/ball_body.h"
#include "engine/scene/node.h"
#include "game/agents/goal_player.h"
#include "game/agents/goal_sweeping.h"
#include "game/laws/ball.h"
#include "game/match/game_manager.h"
#include "game/shared.h"

namespace {
// Enough to scale any finite force into range; a zero force never gets there.
constexpr int kMostScalings = 64;
// Faster than this (m/s) the ball has been struck: at a player's feet it is slower.
constexpr float kStruck = 8;
// A keeper's speed above a walk.
constexpr float kRunning = 0.1f;
}  // namespace

void GoalPlayer::prepareStop() {
    bool inArea = std::abs(x) < 19.8f && ((z > 36.25f && direction == -1) || (z < -36.25f && direction == 1));
    if (!inArea) {
        action = 0;
        return;
    }
    if ((bshootfz > 0 && direction == 1) || (bshootfz < 0 && direction == -1)) {
        action = 0;
        return;
    }
    eng::Vec3 b = ballPosition();
    if ((bshootfx > 0 && b.x > 5) || (bshootfx < 0 && b.x < -5)) {
        action = 0;
        return;
    }
    eng::Vec3 v{0.004f * bshootfx, 0, 0.004f * bshootfz};
    float D = eng::distance(position(), b);
    eng::Vec3 vel = ballScript && ballScript->body() ? ballScript->body()->velocity() : eng::Vec3{};
    float m = vel.length();
    const Sweeping* sw = sweeping();
    // Caught on the run (the warning comes before the kick, while he still has his run's
    // speed) he has to set himself: he moves only once the ball has flown the steps of his
    // reaction.
    if (sw && !stopdone && speed > kRunning) {
        nflight = m < kStruck ? 0 : nflight + 1;
        if (nflight <= sw->reaction) {
            if (std::abs(b.z) > std::abs(z)) action = 0;
            return;
        }
    }
    if (D >= (sw ? sw->warnLead : 0.5f) * m || stopdone) {
        if (std::abs(b.z) > std::abs(z)) action = 0;
        return;
    }
    for (int i = 0; i < kMostScalings && v.length() > 2; ++i) {
        v = v / 1.5f;
        ELOG_DEBUG("v {} {}", v.x, v.z);
    }
    for (int i = 0; i < kMostScalings && v.sqrLength() < 1; ++i) {
        v = v * 1.5f;
        ELOG_DEBUG("v {} {}", v.x, v.z);
    }
    action = 0;
    // A warning with no force along the ground says nothing about where the ball goes.
    if (v.sqrLength() < 1) {
        speed = 0;
        return;
    }
    eng::Vec3 P = b, me{x, 0, z};
    float d = 0, previous = 1000;
    for (int k = 1; k <= 39; ++k) {
        P = P + v;
        d = eng::distance(P, me);
        if (d < 2 || d > previous || k == 39) break;
        previous = d;
    }
    float w = P.x;
    bool band = direction == 1 ? d > 0.9f && d < 6 : d > 0.25f && d < 8;
    if (!band || w == x) {
        speed = 0;
        return;
    }
    bool right = direction == 1 ? w > x : w < x;
    ACrossFade(right ? "goalright" : "goalleft", tt);
    goaldir = right ? 1 : -1;
    naction = 120;
    action = actionGoalStop;
    stopdone = true;
    // The dive (at 0.8 of this speed) covers the way to the ball's path by the time the
    // ball gets there, at most 0.1 a step. Spread over 35 steps, with the ball less than
    // half a second (25 steps) away, it arrived late for every shot and missed the ones
    // struck a metre and a half from him.
    float arrival = std::clamp(D / std::max(m * static_cast<float>(eng::time::fixedDeltaTime), 1e-3f), 1.f, 35.f);
    speed = std::min(std::abs(w - x) / (0.8f * arrival), sw ? sw->diveStep : 0.1f);
    roty = std::atan2(vel.x, vel.z) + (direction == 1 ? kPi : -kPi);
    if (roty > kPi) roty -= 2 * kPi;
    setHeading(roty);
}

void GoalPlayer::goalStop() {
    float A = wrapPi(roty + static_cast<float>(goaldir) * kPi / 2);
    CMove({0.8f * speed * std::sin(A), 0, 0.8f * speed * std::cos(A)});
    naction -= 1;
    if (naction == 0) {
        action = 0;
        ACrossFade("still", tt);
    }
}

void GoalPlayer::hstop() {
    eng::Vec3 p = position();
    auto faceSpot = [&] { setHeading(std::atan2(Ball::bfx - x, Ball::bfz - z)); };
    if (kickphase == 1) {
        if (nsame <= 0) {
            setHeading(std::atan2(aimx - p.x, aimz - p.z));
        } else {
            nsame -= 1;
            if (nsame == 0) setHeading(std::atan2(aimx - p.x, aimz - p.z));
        }
        CMove({sroty * speed, 0, croty * speed});
        if (std::abs(x1 - x) + std::abs(z1 - z) < 0.06f && speed > 0 && nsame <= 13 && phase != phaseIn) {
            setHeading(roty + (eng::rng().randFloat(0, 1) > 0.5f ? 0.4712389f : -0.4712389f));
            x1 = z1 = 0;
            nsame = std::abs(z) > 54.5f ? 43 : 18;
        }
        float d = eng::distance(position(), {aimx, 0, aimz});
        if (d < 1) {
            kickphase = 2;
            faceSpot();
            ACrossFade("still", tt);
        } else if (d < 3) {
            ACrossFade("walk", tt);
            speed = eng::rng().randFloat(0.03f, 0.048f);
        }
    }
    if (kickphase != 2) return;
    bool one = teamindex == 0;
    float J = one ? GameManager::jroty : GameManager::jroty2;
    if (one ? GameManager::shoot : GameManager::shoot2) {
        eng::Vec3 vel = ballScript && ballScript->body() ? ballScript->body()->velocity() : eng::Vec3{};
        action = actionGoalStop;
        bool left = (direction == -1 && J > 0 && J < kPi) || (direction == 1 && J > -kPi && J < 0);
        ACrossFade(left ? "goalleft" : "goalright", tt);
        goaldir = left ? -1 : 1;
        roty = std::atan2(vel.x, vel.z) + (left ? -kPi : kPi);
        if (roty > kPi) roty -= 2 * kPi;
        setHeading(roty);
        naction = 100;
        speed = 0.1f;
        stopdone = true;
        return;
    }
    speed = one ? GameManager::jspeed : GameManager::jspeed2;
    if (speed > 0.02f) roty = J;
    setHeading(roty);
    if (speed > 0.1f) {
        ACrossFade("run", tt);
    } else if (speed > 0.02f) {
        ACrossFade("walk", tt);
    } else {
        speed = 0;
        faceSpot();
        ACrossFade("still", tt);
        return;
    }
    float dz = Ball::isPenalty ? -52.5f * direction - z : speed * croty;
    CMove({sroty * speed, 0, dz});
}

void GoalPlayer::simulatePath() {
    eng::Vec3 P = ballPosition();
    eng::Vec3 v{0.016f * pfx, 0, 0.016f * pfz};
    float best = 10000;
    eng::Vec3 Q = P;
    for (int k = 0; k <= 30; ++k) {
        eng::Vec3 next = P + v;
        float d = eng::distance({next.x, 0, next.z}, {x, 0, z});
        if (d > best) {
            Q = P;
            break;
        }
        best = d;
        Q = P;
        P = next;
    }
    if (best <= 0.4f || best >= 1000) {
        action = 0;
        return;
    }
    ELOG_DEBUG("ball path distance:{}", best);
    action = actionGetBall;
    aimx = Q.x;
    aimz = Q.z;
    update_ = false;
    headTowards(aimx, aimz);
    ACrossFade("run", tt);
    speed = eng::rng().randFloat(0.15f, 0.16f);
    naction = -1;
    nstill = 0;
    oldpos = position();
}
