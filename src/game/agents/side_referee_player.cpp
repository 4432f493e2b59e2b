#include "game/agents/side_referee_player.h"

#include <cmath>
#include <numbers>

#include "engine/core/random.h"
#include "engine/scene/node.h"

void SideRefereePlayer::update() {
    move();
    if (!animIs("run") && !animIs("walk")) node->setEulerAngles({0, x < 0 ? 90.f : -90.f, 0});
}

void SideRefereePlayer::move() {
    if (action == actionWaitStill || action == 0 || speed == 0) {
        ACrossFade("still", tt);
        setHeading(-liftdirection * std::numbers::pi_v<float> / 2);
        speed = 0;
    }
    trackBody();
    if (phase == phaseIn) {
        replace();
    } else if (phase == phaseOut) {
        exit();
        if (action == actionWaitStill) node->setPosition({-100, -100, -100});
    }
}

void SideRefereePlayer::replace() {
    eng::Vec3 v;
    if (nsame <= 0) {
        headTowards(aimx, aimz);
        v = {sroty * speed, 0, croty * speed};
    } else {
        v = {sroty * speed, 0, croty * speed};
        nsame -= 1;
        if (nsame == 0) headTowards(aimx, aimz);
    }
    float o = std::abs(orix - x);
    if (o < 0.5f) {
        action = 0;
        lookAtBall();
        speed = 0;
    } else if (o < 4) {
        setHeading(std::atan2(0.f, aimz - z));
        ACrossFade("walk", tt);
        speed = eng::rng().randFloat(0.03f, 0.048f);
    }
    CMove(v);
}
