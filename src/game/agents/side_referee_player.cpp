/*
 * Keeps the assistant on his own line, x = orix, and moves him along z only once play is on.
 * During play move() either lets followPlay() pick a target level with the ball, which run() then
 * heads for, or lets liftflag() bring him to the spot and hold the signal. replace() walks him to
 * his line beforehand, and exit() takes him away afterwards.
 */
#include "game/agents/side_referee_player.h"

#include <cmath>

#include "engine/core/random.h"
#include "engine/physics/character_mover.h"
#include "engine/scene/node.h"
#include "game/laws/ball.h"
#include "game/shared.h"

void SideRefereePlayer::update() {
    move();
    // Out of a run or walk he faces into the pitch from either touchline, whatever heading move()
    // has just set.
    if (!animIs("run") && !animIs("walk")) node->setEulerAngles({0, x < 0 ? 90.f : -90.f, 0});
}

void SideRefereePlayer::move() {
    if (action == actionWaitStill || action == 0 || speed == 0) {
        ACrossFade("still", tt);
        setHeading(-liftdirection * kPi / 2);
        speed = 0;
    }
    trackBody();
    if (phase == phaseIn) {
        replace();
    } else if (phase == phaseOut) {
        exit();
        if (action == actionWaitStill) node->setPosition({-100, -100, -100});
    } else if (phase == phasePlay) {
        if (action == 0 || action == actionRun)
            followPlay();
        else if (action == actionLiftFlag)
            liftflag();
    }
}

void SideRefereePlayer::followPlay() {
    eng::Vec3 b = ballPosition();
    float gap = std::abs(z - b.z);
    // A gap over 9 m starts a new run at once; one between 5 and 9 m waits until naction has run
    // down, so he does not answer every small movement of the ball.
    if (gap > 9 || (naction <= 0 && gap > 5)) {
        float bz = Ball::action == 10 ? Ball::bfz : b.z;
        // He aims 4 m short of the ball, give or take 1: from z = 0 with the ball at 20 he makes
        // for 15 to 17.
        aimz = (bz < z ? bz + 4 : bz - 4) + eng::rng().randFloat(-1, 1);
        bool go = true;
        if (std::abs(aimz) >= 50.5f) {
            aimz = aimz > 50.5f ? 46.5f : -46.5f;
            roty = aimroty;
        } else if (std::abs(z - aimz) > 2.5f) {
            aimroty = roty = std::atan2(0.f, aimz - z);
        } else {
            go = false;
        }
        if (go) {
            naction = 6;
            ACrossFade("run", tt);
            action = actionRun;
            speed = eng::rng().randFloat(0.13f, 0.15f);
        }
    } else {
        naction -= 1;
        if (naction % 10 == 0 && action == 0) roty = std::atan2(0.f, b.z - z);
    }
    nstill = 0;
    if (action == actionRun) run();
}

void SideRefereePlayer::run() {
    float a = std::abs(aimz - z);
    if (a >= 0.5f) {
        nstill = 0;
        if (a < 3) {
            nstillw += 1;
            if (nstillw > 28) {
                ACrossFade("walk", tt);
                speed = eng::rng().randFloat(0.03f, 0.048f);
            }
        } else {
            nstillw = 0;
        }
    }
    setHeading(roty);
    // The x part puts him back on his line in a single step, so a push sideways does not add up.
    if (speed > 0) CMove({orix - x, 0, speed * croty});
}

void SideRefereePlayer::liftflag() {
    if (Ball::action == 1) {
        action = 0;
        return;
    }
    if (kickphase == 1) {
        setHeading(roty);
        if (controller) controller->move({orix - x, 0, croty * speed});
        float d = std::abs(aimz - z);
        if (d < 1) {
            ACrossFade("liftflag", tt);
            naction = 350;
            kickphase = 2;
            setHeading(std::atan2(0.f, 52.5f * static_cast<float>(liftdirection)));
        } else if (d > 1 && d < 3) {
            ACrossFade("walk", tt);
            speed = eng::rng().randFloat(0.03f, 0.048f);
        }
    } else if (kickphase == 2) {
        // The flag stays up for 350 calls unless Ball::action becomes 1 first, which ends the
        // signal at the top.
        naction -= 1;
        if (naction == 0) action = 0;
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
    // Only the distance across the pitch decides his arrival. The step v is already worked out, so
    // slowing or stopping here takes effect from the next call.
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
