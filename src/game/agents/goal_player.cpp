#include "game/agents/goal_player.h"

#include "engine/physics/ball_body.h"
#include "engine/scene/node.h"
#include "game/laws/ball.h"

void GoalPlayer::fixedUpdate() {
    if (paused) {
        ACrossFade("still", tt);
        if (!Ball::hidden) action = 0;
        return;
    }
    if (onStage) move();
    if (nballtouched > 0) nballtouched -= 1;
    if (!animIs("run") && !animIs("walk"))
        node->setEulerAngles({rotx, roty * 57.29578f + (goalrecule == -1 && action == actionRun ? 180.f : 0.f), rotz});
}

void GoalPlayer::move() {
    turning = false;
    if (!Ball::hidden && (action == actionWaitStill || action == actionWait || action == 0 ||
                          (action == actionHGoalStop && speed == 0) || (action == actionKick6metre && kickphase == 2))) {
        ACrossFade("still", tt);
        speed = 0;
    }
    if (nsound > 0) nsound -= 1;
    trackBody();
    switch (phase) {
        case phaseOut:
            if (onStage)
                exit();
            else
                node->setPosition({-100, -100, -100});
            return;
        case phaseIn:
            if (action == actionRun) replace();
            if (ball) {
                if (auto* body = ball->get<eng::BallBody>()) body->setVelocity({});
                ball->setPosition({0, ball->position().y, 0});
                ball->setEulerAngles({0, 0, 0});
            }
            return;
        case phasePlay:
            break;
        default:
            return;
    }
    // Until the goalkeeping exists he plays a ball he wins like anyone, and otherwise
    // keeps his line, facing the ball.
    switch (action) {
        case actionControl: control(); break;
        case actionShoot: shoot(); break;
        case actionHead: head(); break;
        case actionBycicle: bycicle(); break;
        case actionVole: vole(); break;
        default: replace(); break;
    }
}
