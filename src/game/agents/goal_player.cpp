/*
 * Runs the goalkeeper one physics step at a time: he stands between ball and goal, comes out when
 * a rule calls him, and either picks the ball up or goes down on it. fixedUpdate calls move, which
 * settles timers and the match phase before dispatch hands the step to the handler for the current
 * action. Standing and running go through keepPosition, which chooses a spot, lets rush replace
 * it, tests for a pick-up or smother, and then lets run take the step. These methods talk through
 * shared fields: aimx and aimz hold the target, while naction, nstill, nsame and nbackposition are
 * step counters that decide which rule may act next.
 */
#include "game/agents/goal_player.h"

#include <cmath>

#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "engine/physics/ball_body.h"
#include "engine/render/components.h"
#include "engine/scene/node.h"
#include "game/agents/field_player.h"
#include "game/agents/goal_sweeping.h"
#include "game/laws/ball.h"
#include "game/match/game_manager.h"
#include "game/match/match_stats.h"
#include "game/shared.h"

namespace {
// Sideways limits on his aim, about 11.3 and 22.7: the narrower applies while nearest() is false,
// the wider while it is true.
constexpr float kWide = 34.f / 3, kVeryWide = 68.f / 3;
}  // namespace

bool GoalPlayer::lastDef(int tindex, int number) { return FieldPlayer::lastDef(tindex, number); }

bool GoalPlayer::nearest() const { return GameManager::closer[teamindex] == number; }

// Takes the opponent nearest the ball, who must be past 32 in z. Depth is compared by absolute z,
// so the sign of the end plays no part; slot 0 is left out, empty slots are skipped, and a man
// exactly level does not spoil the result.
bool GoalPlayer::breakaway() const {
    BPlayer* O = nearestToBall(1 - teamindex);
    if (!O || std::abs(O->z) <= 32) return false;
    const std::vector<BPlayer*>& side = roster(O->teamindex);
    for (int i = 1; i < static_cast<int>(side.size()) && i <= 10; ++i)
        if (side[i] && std::abs(side[i]->z) > std::abs(O->z)) return false;
    return true;
}

void GoalPlayer::fixedUpdate() {
    if (paused) {
        ACrossFade("still", tt);
        if (!Ball::hidden) action = 0;
        return;
    }
    if (onStage) move();
    if (nballtouched > 0) nballtouched -= 1;
    // roty is in radians and the node wants degrees. A goalrecule of -1 during actionRun turns
    // only the node by half a turn; roty itself is left alone, so the direction of travel does not
    // change.
    if (!animIs("run") && !animIs("walk"))
        node->setEulerAngles({rotx, roty * 57.29578f + (goalrecule == -1 && action == actionRun ? 180.f : 0.f), rotz});
}

// Aims two units in front of his own goal line, shifted towards the ball's side by at most 3. With
// direction 1 and the ball at x 10, z -42.5, the angle from the goal's middle is 45 degrees, so
// aimx is about 2.1 and aimz -50.5. Setting naction to 8 keeps keepPosition from replacing this
// aim at once.
void GoalPlayer::stanceAim() {
    eng::Vec3 b = ballPosition();
    aimx = 3 * std::sin(std::atan2(b.x, b.z + 52.5f * direction));
    aimz = -50.5f * direction;
    naction = 8;
}

void GoalPlayer::move() {
    eng::Vec3 b = ballPosition();
    if (Ball::action == 12) {
        if (std::abs(b.z) < 35 || std::abs(b.x) > 20) stanceAim();
        headTowards(aimx, aimz);
        if (eng::distance(position(), {aimx, 0, aimz}) > 2) CMove({0.8f * speed * sroty, 0, 0.8f * speed * croty});
    }
    bool holding = playerBallMesh && playerBallMesh->visible;
    // Standing still with the ball hidden, held under his key and shown in his hands means he has
    // it: the wait before he plays it starts here.
    if (Ball::hidden && action == 0 && Ball::holded == key() && holding) {
        naction = rnd().randInt(50, 119);
        action = actionStillBall;
        turning = false;
    } else {
        turning = false;
        if (!Ball::hidden && (action == actionWaitStill || action == actionWait || action == 0 ||
                              (action == actionHGoalStop && speed == 0) || (action == actionKick6metre && kickphase == 2))) {
            ACrossFade("still", tt);
            speed = 0;
        }
    }
    if (nsound > 0) nsound -= 1;
    if (afterjump > 0) {
        afterjump -= 1;
        if (afterjump == 0 && Ball::action == 1) action = 0;
    }
    trackBody();
    switch (phase) {
        case phaseOut:
            leavePitch();
            return;
        // Repeated on each step of this phase, so the ball stays motionless on the centre spot;
        // its height is kept.
        case phaseIn:
            if (action == actionRun) replace();
            if (ball) {
                if (ballScript && ballScript->body()) ballScript->body()->setVelocity({});
                ball->setPosition({0, ball->position().y, 0});
                ball->setEulerAngles({0, 0, 0});
            }
            return;
        case phasePlay:
            break;
        default:
            return;
    }
    // This countdown runs before the handlers, and goalStop takes off one more itself. A dive
    // begun at 120 therefore lasts about 60 steps. goalStop ends only on exactly zero, so an odd
    // start would reach zero here instead and the dive would miss its end.
    if (naction >= 1) {
        naction -= 1;
        if (naction == 0) countdownOver();
    }
    // While nstill lasts he gets no ordinary positioning. A smother started here goes on to
    // dispatch in the same step; a rush only clears nstill, and his running begins on the next
    // step.
    if (nstill >= 1 && (action == 0 || action == actionRun)) {
        bool smother = false;
        frozenRules(smother);
        if (!smother) return;
    }
    dispatch();
}

void GoalPlayer::dispatch() {
    if (sharedAction()) return;
    switch (action) {
        case 0:
        case actionRun:
            // While nbackposition lasts keepPosition is skipped, so he finishes his run home
            // without being given a new aim or drawn out again.
            if (nbackposition >= 1) {
                nbackposition -= 1;
                if (action == actionRun) run();
            } else {
                keepPosition();
            }
            break;
        case actionReprise:
            goalrecule = 1;
            if (reprisephase == 1) {
                simulatePath();
                reprisephase = 2;
            }
            reprise();
            break;
        case actionReplace: replace(); break;
        case actionKick6metre: sixmetreKick(); break;
        case actionControl: control(); break;
        case actionGetBall:
            goalrecule = 1;
            getballgoal();
            break;
        case actionGoalStop: goalStop(); break;
        case actionPrepareStop: prepareStop(); break;
        case actionStillBall: stillballgoal(); break;
        case actionPickBall:
            goalrecule = 1;
            naction -= 1;
            if (naction <= 0) {
                naction = rnd().randInt(50, 119);
                action = actionStillBall;
            }
            break;
        case actionWalkBall: walkballgoal(); break;
        case actionRunBall: runballgoal(); break;
        case actionSendBall: sendballgoal(); break;
        case actionLayDownBall:
            goalrecule = 1;
            laydowngoal();
            break;
        case actionHGoalStop: hstop(); break;
        case actionWait: idleDrift(); break;
        default: break;
    }
}

// Chooses -1 when the ball is nearer halfway than he is and his aim lies deeper still, as with
// ball 30, keeper 45, aim 49. ngoalrecule drops once per re-aim in keepPosition, not once per
// step, so a choice stands for 25 re-aims and he does not flicker between the two.
void GoalPlayer::facingRule() {
    if (ngoalrecule > 0) return;
    float bz = std::abs(ballPosition().z), az = std::abs(z);
    goalrecule = bz < az && az < std::abs(aimz) ? -1 : 1;
    ngoalrecule = 25;
}

void GoalPlayer::keepPosition() {
    if (njustsent >= 1) {
        njustsent -= 1;
        return;
    }
    eng::Vec3 b = ballPosition();
    float dir = static_cast<float>(direction);
    const Sweeping* sw = sweeping();
    float deadband = sw ? sw->deadband : 2.f;
    if (naction <= 0) {
        ngoalrecule -= 1;
        // Comes off his line by a sixth of the ball's distance from it. With direction 1, oriz -50
        // and the ball at z -22.5, that distance is 30 and aimz becomes -45.
        aimz = oriz + (b.z + 52.5f * dir) / 6;
        if (std::abs(aimz) > 52.5f) aimz = -52.1f * dir;
        if (((direction == -1 && aimz < 35) || (direction == 1 && aimz > -35)) && !nearest()) {
            aimz = direction == -1 ? 49.5f : -49.5f;
            goalrecule = 1;
            nbackposition = 400;
        }
        if (std::abs(aimz - z) < 2) aimz = z;
        // Similar triangles put him on the line from the ball to the middle of the goal: 7.5 out,
        // with the ball 30 out and at x 10, gives aimx 2.5. Both distances are held to at least 1,
        // which also prevents a division by zero.
        float I = 52.5f - std::abs(aimz) > 1 ? 52.5f - std::abs(aimz) : 1.f;
        float H = 52.5f - std::abs(b.z) > 1 ? 52.5f - std::abs(b.z) : 1.f;
        aimx = b.x * I / H;
        // run turns to the new aim only when nsame reaches zero, so he keeps his old heading for a
        // few steps first.
        nsame = 8;
        if (sw) narrowAngle(*sw, b);
        auto home = [&](int back, bool face) {
            aimx = 0;
            aimz = 49.5f * signOf(z);
            if (face) goalrecule = 1;
            nbackposition = back;
        };
        if (aimx > kWide && !nearest()) home(400, true);
        if (aimx > kVeryWide && nearest()) home(1, false);
        if (aimx < -kWide && !nearest()) home(1, false);
        if (aimx < -kVeryWide && nearest()) home(1, false);
        // Small sideways corrections are dropped so that he does not shuffle after every movement
        // of the ball.
        if (std::abs(aimx - x) < deadband) aimx = x;
        if (Ball::action == 10) {
            aimx = orix;
            aimz = oriz;
        }
        // Over 4 units away he runs, between 2 and 4 he walks, and nearer than that he stands and
        // faces the ball.
        float P = std::abs(aimx - x) + std::abs(aimz - z);
        if (P > 2) {
            teamholder = Ball::holderteam;
            action = actionRun;
            if (P > 4) {
                speed = rnd().randFloat(0.13f, 0.16f);
                facingRule();
                ACrossFade("run", tt);
            } else {
                ACrossFade("walk", tt);
                speed = rnd().randFloat(0.03f, 0.048f);
                facingRule();
            }
        } else if (!Ball::hidden) {
            aimx = x;
            aimz = z;
            roty = std::atan2(b.x - x, b.z - z);
            action = 0;
            ACrossFade("still", tt);
        }
        update_ = false;
        if (nbackposition != 600) naction = sw ? sw->reaim : 13;
        if (std::abs(b.z) > std::abs(z) || std::abs(z) > std::abs(aimz)) goalrecule = 1;
    }
    // Must follow the re-aim above, since a rush overwrites the aim, and precede the tests below,
    // which may turn the run into a pick-up or smother.
    if (!Ball::hidden) rush(false);
    bool free = !Ball::hidden && Ball::action == 1 && Ball::butcountdown == 0 && njustsent <= 0 && std::abs(x) < 17 &&
                std::abs(b.z) < 52.5f;
    // The director's distance is some steps old: a keeper off his line reads his own.
    float near = sw ? ballSqrDist() : bdist;
    // The limits are squared distances: 4 means two units, 30 about five and a half. The pick-up
    // is tested first, so going down is left for balls he cannot simply gather.
    if (free && (action == 0 || action == actionRun) && near <= 4 && std::abs(z) > 37) {
        pickUp();
    } else if (free && near <= (sw ? sw->smotherReach2 : 30) && std::abs(z) > 38) {
        startSmother();
    }
    if (action == actionRun) run();
}

// Returns true when he is sent running, which frozenRules uses to end his wait. With frozen set,
// the limits on play, his position and the ball's distance are dropped, but he is turned home
// sooner.
bool GoalPlayer::rush(bool frozen) {
    BPlayer* O = nearestToBall(1 - teamindex);
    float oz = O ? std::abs(O->z) : 0.f;
    const Sweeping* sw = sweeping();
    bool runner = sw && runnerThrough();
    bool swept = runner || (sw && looseInArea());
    bool wanted = frozen ? breakaway() || oz > 40 || nearest() || swept
                         : (breakaway() || oz > 40 || bdist < 40 || (nearest() && std::abs(z) > 32) || swept) &&
                               Ball::action == 1 && std::abs(x) < kVeryWide && std::abs(z) > 35;
    if (!wanted) return false;
    eng::Vec3 b = ballPosition();
    // The lead grows with distance: from 10 units away L is 25, so a difference of 0.1 between
    // Ball::x and Ball::x1 shifts the aim 2.5 from the ball.
    float L = 2.5f * eng::distance(b, position());
    aimx = b.x - L * (Ball::x1 - Ball::x);
    aimz = b.z - L * (Ball::z1 - Ball::z);
    // A ball at a runner's feet jumps with his touches: he goes at the ball itself, which
    // keeps him between it and the middle of his goal.
    if (runner) {
        aimx = b.x;
        aimz = b.z;
    }
    auto home = [&](float hz) {
        aimx = 0;
        aimz = hz;
        goalrecule = 1;
        nbackposition = 600;
    };
    if (aimx > kVeryWide || aimx < -kVeryWide) home(49.5f * signOf(z));
    // An aim too far upfield sends him back to 49.5 instead: beyond 35 from a frozen start, beyond
    // 21 otherwise.
    float line = frozen ? 35.f : 21.f;
    if (direction == -1 && aimz < line)
        home(49.5f);
    else if (direction == 1 && aimz > -line)
        home(-49.5f);
    speed = sw ? sw->rushSpeed : rnd().randFloat(0.14f, 0.16f);
    // Left to his rules he runs on along his last heading until it is next turned; coming
    // for the ball he turns to it at once.
    if (swept) headTowards(aimx, aimz);
    ACrossFade("run", tt);
    if (!frozen) goalrecule = 1;
    // Renewed on each step the rush holds, this keeps keepPosition from re-aiming until a few
    // steps after the rush ends. A run home leaves naction alone.
    if (nbackposition != 600) naction = 5;
    update_ = false;
    action = actionRun;
    return true;
}

void GoalPlayer::frozenRules(bool& smother) {
    nstill -= 1;
    ELOG_DEBUG("nstill:{}", nstill);
    if (!Ball::hidden && rush(true)) nstill = 0;
    if (Ball::hidden) return;
    eng::Vec3 b = ballPosition();
    // With Ball::action other than 1 he may go down only from standing, not from a run.
    bool free = (Ball::action == 1 && (action == 0 || action == actionRun)) || (Ball::action != 1 && action == 0);
    const Sweeping* sw = sweeping();
    float near = sw ? ballSqrDist() : bdist;
    if (free && Ball::butcountdown == 0 && njustsent <= 0 && near <= (sw ? sw->smotherReach2 : 30) && std::abs(x) < 17 && std::abs(z) > 38 && std::abs(b.z) < 52.5f) {
        startSmother();
        smother = true;
    }
}

void GoalPlayer::startSmother() {
    eng::Vec3 b = ballPosition();
    action = actionLayDownBall;
    naction = 52;
    // Left and right swap with direction, because keepers at opposite ends face opposite ways. A
    // ball exactly level with him counts as left.
    bool right = (b.x > x && direction == 1) || (b.x < x && direction == -1);
    ACrossFade(right ? "layright" : "layleft", tt);
}

// Passes false, so the outfield players all walk home; a catch made on contact passes true and
// some of them run.
void GoalPlayer::pickUp() {
    eng::Vec3 b = ballPosition();
    aimx = b.x - x;
    aimz = b.z - z;
    ELOG_DEBUG("___ pick ball ___");
    MatchStats::keeperTouch(teamindex);
    takeInHands(false);
}

void GoalPlayer::run() {
    if (oa != "run") ACrossFade("run", tt);
    CMove({0.8f * speed * sroty, 0, 0.8f * speed * croty});
    eng::Vec3 p = position();
    const Sweeping* sw = sweeping();
    if (sw && (runnerThrough() || looseInArea())) {
        // Coming for the ball he runs straight at it, turning as it moves.
        headTowards(aimx, aimz);
    } else if (nsame <= 0) {
        // A free step covers 0.8 of speed, so less than 0.6 between x1, z1 and his position is
        // taken as being blocked. He turns 135 degrees to a random side and holds that for 20
        // steps, or 45 behind the goal line, before heading for his aim again.
        if (std::abs(x1 - p.x) + std::abs(z1 - p.z) < 0.6f * speed) {
            roty += rnd().randFloat(0, 1) > 0.5f ? 3 * kPi / 4 : -3 * kPi / 4;
            if (roty > kPi) roty -= 2 * kPi;
            setHeading(roty);
            droty = 0;
            x1 = z1 = 0;
            nsame = std::abs(z) > 52.5f ? 45 : 20;
        }
    } else {
        nsame -= 1;
        if (nsame == 0) {
            eng::Vec3 b = ballPosition();
            // A keeper narrowing the angle keeps his spot rather than going back to his line.
            if (!(sw && sweepable()) && (std::abs(b.z) < 35 || std::abs(b.x) > 20)) stanceAim();
            headTowards(aimx, aimz);
        }
    }
    auto home = [&](float hx, float hz) {
        aimx = hx;
        aimz = hz;
        goalrecule = 1;
        nbackposition = 600;
    };
    if (x < -35 && nsame == 0 && action != actionGoalStop && action != actionPrepareStop) action = 0;
    if (x > 35 && nsame == 0 && action != actionGoalStop && action != actionPrepareStop) action = 0;
    if (z > 52.5f) home(aimx, 49.5f);
    if (z < -52.5f) home(aimx, -49.5f);
    if (x > kVeryWide || x < -kVeryWide) home(0, 49.5f * signOf(z));
    if (z < 35 && direction == -1) home(0, 49.5f);
    if (z > -35 && direction == 1) home(0, -49.5f);
    p = position();
    // Arriving, or straying too far out or wide, ends the run facing the ball. Clearing naction
    // lets keepPosition choose afresh as soon as nbackposition allows it.
    if (eng::distance(p, {aimx, 0, aimz}) < 0.5f || std::abs(p.z) < 36 || std::abs(p.x) > 20) {
        eng::Vec3 b = ballPosition();
        setHeading(std::atan2(b.x - x, b.z - z));
        action = 0;
        speed = 0;
        naction = 0;
    }
}

void GoalPlayer::idleDrift() {
    eng::Vec3 b = ballPosition();
    // Headings start at +z and grow towards +x, so x comes first in atan2: a ball 3 along both
    // axes gives 45 degrees.
    roty = std::atan2(b.x - x, b.z - z);
    wander({30, 3, 1, 0.14f, 0.16f});
}
