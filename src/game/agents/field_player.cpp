#include "game/agents/field_player.h"

#include "engine/anim/animator.h"
#include "engine/core/clock.h"
#include "engine/scene/node.h"
#include "game/laws/ball.h"

namespace {
float now() { return static_cast<float>(eng::time::now()); }
bool isOtherTeam(const eng::Node& other, const eng::Node& self) {
    return other.tag.rfind("team", 0) == 0 && other.tag != self.tag;
}
}  // namespace

void FieldPlayer::settle() {
    if (!animIs("still")) ACrossFade("still", tt);
    speed = 0;
}

void FieldPlayer::endTurn() {
    turning = false;
    didturning = true;
    canmove = true;
    if (oa == "l180")
        roty = troty;
    else
        troty = roty;
    if (speed != 0) {
        ACrossFade(speed > 0.1f ? "run" : "walk", tt);
        action = actionRun;
    } else {
        ACrossFade("still", tt);
    }
}

void FieldPlayer::fixedUpdate() {
    if (nhit > 0) nhit -= 1;
    if (!turning && action != actionHandCelebrate) {
        bool kick = action == actionKickCorner || action == actionKickPenalty || action == actionKickFreethrow ||
                    action == actionHKickPenalty || action == actionHKickFreethrow;
        bool waiting = action == actionWaitStill || action == actionWait || action == actionReprise;
        if (speed == 0 && action != actionTacle && action != actionKickSidekick)
            settle();
        else if (speed != 0 && waiting && now() > at && animTime() >= 1)
            settle();
        else if (kickphase == 2 && kick && now() > at && animTime() >= 1)
            settle();
        else if (action == actionWallFreethrow && naction >= 1)
            settle();
    }
    if (turning && now() > tturning && action != actionTacle && (animTime() >= 1 || now() > tturning + 1.5f))
        endTurn();
    if (!canmove && !turning) {
        if (action == actionControl || (now() > tturning && oa != "bcontrol" && oa != "control" && action != actionTacle))
            canmove = true;
    }
    if (paused) {
        ACrossFade("still", tt);
        action = 0;
        return;
    }
    if (onStage) {
        move();
    } else {
        ACrossFade("still", tt);
        node->setPosition({0, -100, 0});
        speed = 0;
    }
    if (nballtouched > 0) nballtouched -= 1;
    if (!animIs("run") && !animIs("walk") && !animIs("l180"))
        node->setEulerAngles({rotx, roty * 57.29578f + (action == actionBycicle ? 180.f : 0.f), rotz});
}

void FieldPlayer::move() {
    if (nwait >= 1 && phase == phasePlay) {
        nwait -= 1;
        return;
    }
    if (balltouch > 0) balltouch -= 1;
    trackBody();
    if (receiveball > 0) receiveball -= 1;
    switch (phase) {
        case phaseIn:
            if (action == actionRun) replace();
            return;
        case phaseOut:
            if (onStage)
                exit();
            else
                node->setPosition({-100, -100, -100});
            return;
        case phasePlay:
            break;
        default:
            return;
    }
    // Open play until the decisions exist: run for the ball or hold the formation.
    if (action == 0 || action == actionRun || action == actionControl) {
        if (action == 0) action = actionRun;
        run();
    }
}

void FieldPlayer::onTriggerEnter(eng::Node& other) {
    if (isOtherTeam(other, *node) && !turning) shallTurn = true;
}

void FieldPlayer::onTriggerExit(eng::Node& other) {
    if (isOtherTeam(other, *node)) shallTurn = false;
}
