/*
 * Runs an outfield player's physics step. fixedUpdate() first puts his animation, turn and hands
 * in order, then calls move(), which filters by waits and match phase before countDown() and
 * dispatch() hand the step to the routine for his current action. That routine may change
 * `action`, and the next step's dispatch follows the change. Animation is settled before movement,
 * so a speed of 0 left by one step shows as standing in the next. The trigger callbacks run beside
 * this and only keep `shallTurn`, which the tackling rules read.
 */
#include "game/agents/field_player.h"

#include <cmath>

#include <algorithm>

#include "engine/anim/animator.h"
#include "engine/render/components.h"
#include "engine/scene/node.h"
#include "game/laws/ball.h"
#include "game/match/game_manager.h"
#include "game/shared.h"

namespace {
// Longest stand, in steps: an nstill of 400 becomes 74 on the first step and runs out after 75.
constexpr int kLongestStand = 75;
// The tag must begin with "team", so touching a node with some other kind of tag never counts as
// meeting an opponent.
bool isOtherTeam(const eng::Node& other, const eng::Node& self) {
    return other.tag.rfind("team", 0) == 0 && other.tag != self.tag;
}
// A standing player keeps these animations: a strike, a fall or getting up would
// otherwise be replaced by "still" the moment his speed is 0.
bool keepsAnimationAtRest(int action) {
    switch (action) {
        case BPlayer::actionTacle:
        case BPlayer::actionKickSidekick:
        case BPlayer::actionShoot:
        case BPlayer::actionFall:
        case BPlayer::actionStand:
        case BPlayer::actionHead:
        case BPlayer::actionBycicle:
        case BPlayer::actionVole:
        case BPlayer::actionWaitAnim:
            return true;
        default:
            return false;
    }
}
bool isKick(int action) {
    return action == BPlayer::actionKickCorner || action == BPlayer::actionKickPenalty ||
           action == BPlayer::actionKickFreethrow || action == BPlayer::actionHKickPenalty ||
           action == BPlayer::actionHKickFreethrow;
}
bool isWaiting(int action) {
    return action == BPlayer::actionWaitStill || action == BPlayer::actionWait || action == BPlayer::actionReprise;
}
}  // namespace

// Leaves `action` alone: the player stands still but stays in whatever state he was in, and
// dispatch() goes on serving it.
void FieldPlayer::settle() {
    if (!animIs("still")) ACrossFade("still", tt);
    speed = 0;
}

void FieldPlayer::endTurn() {
    turning = false;
    didturning = true;
    canmove = true;
    // After an "l180" the heading takes the turn's target; after another animation the target is
    // dropped and takes the present heading, so the two agree either way.
    if (eng::sameName(oa, "l180"))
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
    if (nbeaten > 0) nbeaten -= 1;
    // A turning player is left to endTurn(), as settling him would zero the speed it uses to
    // choose between run, walk and still.
    if (!turning && action != actionHandCelebrate) {
        if (speed == 0 && !keepsAnimationAtRest(action))
            settle();
        else if (speed != 0 && isWaiting(action) && now() > at && animTime() >= 1)
            settle();
        else if (kickphase == 2 && isKick(action) && now() > at && animTime() >= 1)
            settle();
        else if (action == actionWallFreethrow && naction >= 1)
            settle();
    }
    // The extra 1.5 caps the wait for the animation, so one that never reaches its end cannot hold
    // him in the turn. A tackle is not cut short here.
    if (turning && now() > tturning && action != actionTacle && (animTime() >= 1 || now() > tturning + 1.5f))
        endTurn();
    if (!canmove && !turning) {
        if (action == actionControl || (now() > tturning && !eng::sameName(oa, "bcontrol") && !eng::sameName(oa, "control") && action != actionTacle))
            canmove = true;
    }
    // Pausing drops his current action, and returning here keeps move() and its counts from
    // advancing.
    if (paused) {
        ACrossFade("still", tt);
        action = 0;
        return;
    }
    // A thrower taken out of his throw (the half ended in his hold) moves again, with
    // empty hands, and the ball he held is back on the ground beside him.
    eng::MeshRenderer* held = handBallMesh;
    if (held && held->visible && action != actionKickSidekick) {
        if (animator) animator->setOn(true);
        held->visible = false;
        // Only a ball still hidden is put down at his feet; one already back in play keeps its
        // place.
        if (Ball::hidden && ball) {
            Ball::hidden = false;
            if (auto* r = ball->get<eng::MeshRenderer>()) r->visible = true;
            ball->setPosition({x, Ball::restHeight, z});
        }
    }
    // Off the stage he is parked far below the pitch on every step, and his movement counts stand
    // still.
    if (onStage) {
        move();
    } else {
        ACrossFade("still", tt);
        node->setPosition({0, -100, 0});
        speed = 0;
    }
    if (nballtouched > 0) nballtouched -= 1;
    // roty is in radians and the node takes degrees: 1.5708 gives 90. While he runs, walks or
    // plays "l180" the node's angles are not written here.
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
    eng::Vec3 bp = ballPosition();
    // Half a metre a second or less: a man nudged by the crowd around him still stands.
    bool rooted = std::hypot(x - x1, z - z1) < 0.01f && Ball::action == 1 && std::hypot(bp.x - x, bp.z - z) < 22;
    // One step that breaks a condition starts the count again. It is taken before the nstill
    // return below, so watching a kick counts too; past 100, decide() forces him to move.
    nrooted = rooted ? nrooted + 1 : 0;
    switch (phase) {
        case phaseIn:
            if (action == actionShoot)
                shoot();
            else if (action == actionRun)
                replace();
            return;
        case phaseOut:
            leavePitch();
            return;
        case phasePlay:
            break;
        default:
            return;
    }
    // Only a free or running player is held by nstill; a steered player, or one busy with another
    // action, carries on.
    if (!hcontrolled && nstill >= 1 && (action == 0 || action == actionRun)) {
        // A kicker watches his ball go for a moment. The counts the kicks set grow with
        // squared distances: uncut, a long cross would leave its crosser and its receiver
        // standing for half a minute.
        nstill = std::min(nstill, kLongestStand) - 1;
        // The stand counts towards his next look at where to go.
        if (action == 0) nstood += 1;
        eng::Vec3 b = ballPosition();
        // bdist is a squared distance, so 8 is a little under 3 units. The nearest man may press
        // during his stand unless the ball is both close and off the ground.
        if (GameManager::closer[teamindex] == number && action == actionRun && (b.y < 0.5f || bdist > 8))
            pressWhileFrozen();
        return;
    }
    countDown();
    dispatch();
}

// A naction of 0 or less means no countdown is running; aimPress() sets -1 for that. Since this
// comes before dispatch(), a run that ends here lets decide() pick a new place in the same step,
// without waiting for its random draw.
void FieldPlayer::countDown() {
    if (naction < 1) return;
    naction -= 1;
    if (naction != 0) return;
    if (action == actionRun)
        update_ = true;
    else
        countdownOver();
}

void FieldPlayer::dispatch() {
    // Actions handled by sharedAction() end the step here and never reach the switch.
    if (sharedAction()) return;
    switch (action) {
        case 0:
        case actionRun: decide(); break;
        case actionReprise: firstTimeStrike(); break;
        case actionAttack: replace(); break;
        case actionWallFreethrow: freethrow(); break;
        case action6metre: sixmetre(); break;
        case actionKickCorner: cornerKick(); break;
        case actionKickSidekick: sidekickKick(); break;
        case actionKickPenalty: penaltyKick(); break;
        case actionKickFreethrow: freethrowKick(); break;
        case actionHKickPenalty: hPenaltyKick(); break;
        case actionHKickFreethrow: hFreethrowKick(); break;
        case actionControl:
            // Steering comes first, then team play; control() is the fallback, also when
            // teamCarry() declines by returning false.
            if (teamSteered())
                hcontrol();
            else if (!(playsAsTeam() && teamCarry()))
                control();
            break;
        case actionGetBall:
            if (playsAsTeam())
                meetPass();
            else
                getball();
            break;
        case actionWaitBall:
            // everybodyHome() puts players in this action while a keeper has the ball. Once it
            // shows again they are freed, though replace() still runs for this last step.
            if (!Ball::hidden) action = 0;
            replace();
            break;
        case actionWaitControl: waitControl(); break;
        case actionWait: idleDrift(); break;
        default: break;
    }
}

void FieldPlayer::onTriggerEnter(eng::Node& other) {
    if (isOtherTeam(other, *node) && !turning) shallTurn = true;
}

void FieldPlayer::onTriggerExit(eng::Node& other) {
    if (isOtherTeam(other, *node)) shallTurn = false;
}

// Depth is the distance from z = 0. For a player at 30, a team-mate at 28 or level at 30 leaves
// the answer true, and one at 31 makes it false. The keeper, number 0, is neither asked about nor
// compared, and a number with no player gives false. callFoul() uses this to raise a card from 1
// to 2.
bool FieldPlayer::lastDef(int tindex, int number) {
    if (number == 0) return false;
    const std::vector<BPlayer*>& team = roster(tindex);
    if (number >= static_cast<int>(team.size()) || !team[number]) return false;
    float depth = std::abs(team[number]->z);
    for (int i = 1; i < static_cast<int>(team.size()) && i <= 10; ++i)
        if (team[i] && std::abs(team[i]->z) > depth) return false;
    return true;
}
