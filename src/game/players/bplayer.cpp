/*
 * Moves a person over the pitch one step at a time. An action such as run, hrun or replace chooses
 * a wanted heading and a speed, the heading is turned into sroty and croty, and CMove turns body
 * and mover along them while ACrossFade keeps the clip in step. trackBody copies the node's place
 * into x and z at the step's start, and the steering reads those copies, so stale ones give wrong
 * headings. nsame holds a plan for a number of steps. start must run first, because it finds the
 * animator, ball and mover used here.
 */
#include "game/players/bplayer.h"

#include <cmath>

#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/physics/ball_body.h"
#include "engine/physics/character_mover.h"
#include "engine/render/components.h"
#include "engine/scene/scene.h"
#include "game/laws/ball.h"
#include "game/league/choices.h"
#include "game/match/camera_script.h"
#include "game/match/game_manager.h"
#include "game/shared.h"

// Corrects by one turn at most, so the result is in range only for inputs within three pi of zero:
// 3.5 becomes about -2.78.
float wrapPi(float r) {
    if (r > kPi) r -= 2 * kPi;
    if (r < -kPi) r += 2 * kPi;
    return r;
}

float BPlayer::teamSpeed() const { return teamindex == 0 ? TeamChoice::t1speed : TeamChoice::t2speed; }

// Until start has set player, the node itself answers.
eng::Vec3 BPlayer::position() const { return (player ? player : node)->position(); }

eng::Vec3 BPlayer::ballPosition() const { return ball ? ball->position() : eng::Vec3{}; }

float BPlayer::ballSqrDist() const {
    eng::Vec3 p = position(), b = ballPosition();
    float dx = b.x - p.x, dz = b.z - p.z;
    return dx * dx + dz * dz;
}

float BPlayer::animTime() const { return animator ? animator->normalizedTime() : 0.f; }

// Without an animator every clip counts as ended, so nobody waits for an end that cannot come.
bool BPlayer::animEnded() const { return !animator || (animator->normalizedTime() >= 1 && !animator->isBlending()); }

// nearbyint follows the current rounding mode; in the default one 2.5 gives 2 and 3.5 gives 4.
int roundHalfEven(float v) { return static_cast<int>(std::nearbyint(v)); }

void BPlayer::setHeading(float r) {
    roty = r;
    // A settled heading is written again every step: the same bits have the same sine,
    // unless something else (the stick) has written sroty and croty since.
    if (eng::sameBits(r, sinCosOf.heading) && eng::sameBits(sroty, sinCosOf.sin) && eng::sameBits(croty, sinCosOf.cos))
        return;
    sroty = std::sin(roty);
    croty = std::cos(roty);
    sinCosOf = {r, sroty, croty};
}

// The x difference comes first because heading 0 points along +z: a target straight along +x gives
// pi / 2.
void BPlayer::headTowards(float tx, float tz) { setHeading(std::atan2(tx - x, tz - z)); }

void BPlayer::lookAlongHeading() {
    eng::Node* n = player ? player : node;
    n->lookAt(n->position() + eng::Vec3{sroty, 0, croty});
}

void BPlayer::lookAtBall() {
    if (ball) (player ? player : node)->lookAt(ball->position());
}

// Searches depth first from current itself, so the first match in child order wins when names
// repeat.
eng::Node* BPlayer::SearchHierarchyForBone(eng::Node* current, std::string_view name) {
    if (!current) return nullptr;
    if (current->name == name) return current;
    for (eng::Node* c : current->children())
        if (eng::Node* found = SearchHierarchyForBone(c, name)) return found;
    return nullptr;
}

void BPlayer::start() {
    // Props are found in the copy's own tree: references set on a template would name the template's nodes.
    handBall = SearchHierarchyForBone(node, "handBall");
    handBallMesh = handBall ? handBall->get<eng::MeshRenderer>() : nullptr;
    if (handBall) {
        if (handBallMesh) handBallMesh->visible = false;
    } else {
        ELOG_DEBUG("hanball null:{}", number);
    }
    animator = node->getInChildren<eng::Animator>();
    paused = false;
    playerBall = SearchHierarchyForBone(node, "pball");
    playerBallMesh = playerBall ? playerBall->get<eng::MeshRenderer>() : nullptr;
    if (playerBallMesh) playerBallMesh->visible = false;
    eng::Scene& s = *node->scene();
    ball = s.findWithTag("ball");
    // cameraScript stays null in a scene without the tagged camera, which is why exit tests it
    // before use.
    if (eng::Node* cam = s.findWithTag("stadiumCamera")) cameraScript = cam->get<CameraScript>();
    ballScript = ball ? ball->get<Ball>() : nullptr;
    goalrecule = 1;
    teamholder = -1;
    phase = phaseIn;
    action = actionRun;
    player = node;
    speed = 0.18f;
    ACrossFade("run", tt);
    naction = 1;
    // The body is put at x, y, z, so these must be set before start runs.
    node->setPosition({x, y, z});
    nstill = 0;
    controller = node->get<eng::CharacterMover>();
    nsame = 0;
    oldpos = node->position();
    balltouch = 0;
    fk = 10;
    oa = "";
}

// The fade time passed in is ignored. A request during a turn is dropped, so the turn's clip plays
// undisturbed.
void BPlayer::ACrossFade(std::string_view a, float) {
    if (turning) return;
    at = now() + 0.2f;
    // Both the remembered name and the animator's own must match; if something else changed the
    // clip, the request goes through.
    if (eng::sameNameAtRunTime(oa, a) && animator && eng::sameNameAtRunTime(animator->currentName(), a)) return;
    if (animator) {
        if (eng::sameName(a, "walk") || eng::sameName(a, "run"))
            animator->play(a);
        else
            animator->crossFade(a, 0.025f);
    }
    oa = a;
}

void BPlayer::smoothHeading() {
    if (jroty - roty > kPi)
        jroty -= 2 * kPi;
    else if (jroty - roty < -kPi)
        jroty += 2 * kPi;
    setHeading(wrapPi(jroty * dr + roty * dr0));
}

// The side edges are tested before the ends, so beyond a corner he turns back across the pitch.
// Setting nsame to 125 also blocks another turn until it has been counted down to 0, which gives
// him time to get back in.
bool BPlayer::turnBackAtBoundary(float& heading, float edgeX, float edgeZ) {
    if (nsame != 0) return false;
    float back;
    if (x < -edgeX)
        back = kPi / 2;
    else if (x > edgeX)
        back = -kPi / 2;
    else if (z > edgeZ)
        back = kPi;
    else if (z < -edgeZ)
        back = 0;
    else
        return false;
    heading = back + rnd().randFloat(-kPi / 8, kPi / 8);
    naction = 50;
    nsame = 125;
    ACrossFade("run", tt);
    speed = rnd().randFloat(0.1f, 0.15f);
    return true;
}

// Drives the animator directly and writes oa itself, because CMove recognises a half turn by that
// name. From here on ACrossFade refuses requests until turning is cleared.
void BPlayer::startTurn(std::string_view name) {
    if (animator) animator->crossFade(name, 0.05f);
    oa = name;
    turning = true;
    didturning = false;
    tturning = now() + 0.25f;
    shallTurn = false;
}

// Takes the displacement of one step, before the team's and his own speed factors. During a half
// turn he stays where he is; the test is made on entry, so the step that starts one still moves
// him, at the reduced speed.
void BPlayer::CMove(eng::Vec3 v) {
    if (!(turning && eng::sameName(oa, "l180"))) {
        if (action == actionControl && willTurn) {
            // The holder of the ball starts a small decorative turn on about 4% of the steps on
            // which it is allowed, and only with the ball within about 1.2 m.
            startTurn("l180");
        } else if (shallTurn && !turning && Ball::holded == key() && isField &&
                   eng::rng().randFloat(0, 50) < 2) {
            if (ballSqrDist() < 1.5f && (animIs("run") || eng::sameName(oa, "run"))) {
                int side = eng::rng().randInt(0, 1);
                int wide = eng::rng().randInt(0, 1);
                std::string name = std::string(side == 1 ? "l" : "r") + (wide == 1 ? "90" : "45");
                startTurn(name);
            }
        }
        if (canmove && speed > 0) {
            eng::Node* n = player ? player : node;
            n->lookAt(n->position() + v);
            if (controller) controller->move(v * teamSpeed() * (turning ? 0.7f : 1.f) * kspeed);
            // Brings the walk or run back after standing or after a finished turn; a zero
            // displacement must not start it.
            if (!turning && (animIs("still") || didturning) && !(v == eng::Vec3{})) {
                ACrossFade(speed > 0.1f ? "run" : "walk", tt);
                // Once the run is back, later requests (a tackle's slide) must not be replaced by it.
                didturning = false;
            }
            troty = roty;
        }
    }
    // Outside the half-turn test, so a body whose speed has dropped to 0 does not go on running on
    // the spot.
    if (speed == 0 && (animIs("walk") || animIs("run"))) ACrossFade("still", tt);
}

// Makes a new plan when nsame runs out, after 100 to 129 steps. A man standing still plans again
// sooner, once nsame is down to 69, which is 31 to 60 steps after his last plan.
void BPlayer::run() {
    nsame -= 1;
    if (nsame < 1 || (nsame <= 69 && eng::sameName(oa, "still"))) {
        nsame = eng::rng().randInt(100, 129);
        eng::Vec3 b = ballPosition();
        if (GameManager::closer[teamindex] == number) {
            jroty = std::atan2(b.x - x, b.z - z);
            speed = 0.14f;
        } else {
            float d2 = ballSqrDist();
            bool attacking = teamindex == GameManager::attackteam;
            float c = attacking ? acage[0] : dcage[0];
            float tx = b.x, tz = b.z;
            // Distances here are squared: within 3 m he heads for the ball itself, further off for
            // a place in the formation.
            if (d2 >= 9) {
                float l, m;
                if (number <= 5) {
                    l = attacking ? 0.2f : 0.4f;
                    m = attacking ? 0.8f : 0.6f;
                } else if (number <= 8) {
                    l = attacking ? 0.35f : 0.3f;
                    m = attacking ? 0.7f : 0.75f;
                } else {
                    l = attacking ? 0.45f : 0.15f;
                    m = attacking ? 0.6f : 0.875f;
                }
                tx = orix;
                // oriy serves as a position along z. The place shifts with the ball and with the
                // side's cage value: attacking with number 9, c 20, oriy 10 and the ball at z 20,
                // it is 3 + 0.9 * (9 + 6) = 16.5.
                tz = 0.15f * b.z + 0.9f * (l * c + m * oriy);
            }
            jroty = std::atan2(tx - x, tz - z);
            if (d2 > 14) {
                // One draw decides both tests. Up to about 7 m he always jogs; between 7 and 9 m
                // he jogs 60% of the time and otherwise walks; beyond that the shares are 60%
                // jogging, 20% walking and 20% standing.
                float r = eng::rng().randFloat(0, 1);
                if (d2 < 50 || r < 0.6f)
                    speed = eng::rng().randFloat(0.13f, 0.16f);
                else if (d2 < 80 || r < 0.8f)
                    speed = eng::rng().randFloat(0.04f, 0.06f);
                else
                    speed = 0;
            } else if (d2 > 4) {
                speed = eng::rng().randFloat(0.04f, 0.06f);
            } else {
                speed = 0;
            }
        }
    }
    // The side's nearest player keeps aiming where the ball is going: with the heading of
    // his last plan he runs past a ball that has moved, or curves round a still one.
    if (GameManager::closer[teamindex] == number && speed > 0) {
        eng::Vec3 b = ballPosition();
        // The lead grows with distance: from 10 m away L is 25, so a ball that moved 0.1 m in its
        // last step is aimed at 2.5 m ahead of where it is. A still ball gives no lead.
        float L = 2.5f * eng::distance(b, position());
        jroty = std::atan2(b.x - L * (Ball::x1 - Ball::x) - x, b.z - L * (Ball::z1 - Ball::z) - z);
    }
    smoothHeading();
    moveAtSpeed();
}

void BPlayer::hrun() {
    if (ball && eng::distance(ball->position(), position()) < 1.25f) {
        // Possession changes hands and the first dribbling step runs in the same step; the return
        // keeps him from being moved a second time as a free runner.
        takePossession(40);
        hcontrol();
        return;
    }
    jroty = teamindex == 0 ? GameManager::jroty : GameManager::jroty2;
    willTurn = false;
    smoothHeading();
    roty1 = roty;
    speed = teamindex == 0 ? GameManager::jspeed : GameManager::jspeed2;
    moveAtSpeed();
    bool& tackleButton = teamindex == 0 ? GameManager::tacling : GameManager::tacling2;
    if (tackleButton) {
        (teamindex == 0 ? GameManager::shoot : GameManager::shoot2) = false;
        startTacle();
    }
}

// The heading has unit length, so speed is the distance per step before CMove's factors. Both
// limits are strict: 0.1 exactly still walks, and 0.02 stands. Standing skips CMove, so no
// requested turn can start there.
void BPlayer::moveAtSpeed() {
    if (speed > 0.1f) {
        ACrossFade("run", tt);
        CMove({sroty * speed, 0, speed * croty});
    } else if (speed > 0.02f) {
        ACrossFade("walk", tt);
        CMove({sroty * speed, 0, speed * croty});
    } else {
        ACrossFade("still", tt);
        lookAlongHeading();
    }
}

bool BPlayer::wander(const Wander& w) {
    // The draw is compared with 1, so oneIn must be at least 2; with 1 the only draw is 0 and he
    // never sets off.
    if (rnd().randInt(0, w.oneIn - 1) != 1) return false;
    aimx = x + rnd().randFloat(-w.dx, w.dx);
    aimz = z + rnd().randFloat(-w.dz, w.dz);
    // Each axis is corrected alone: from x 30, a spot at 33 keeps aimx at 30 while aimz may still
    // change.
    if (std::abs(aimx) > 31) aimx = x;
    if (std::abs(aimz) > 51.5f) aimz = z;
    action = Ball::action;
    speed = rnd().randFloat(w.slowest, w.fastest);
    ACrossFade("run", tt);
    return true;
}

void BPlayer::trackBody() {
    // The previous place must be saved before x and z are overwritten; exit compares it with the
    // new one to notice that he is blocked.
    x1 = x;
    z1 = z;
    eng::Vec3 p = node->position();
    x = p.x;
    z = p.z;
    y = 0;
    // Almost always on the ground already, where writing the same place again changes nothing.
    if (node->parent() || !eng::isPlusZero(p.y)) node->setPosition({x, 0, z});
}

void BPlayer::replace() {
    // The kick-off takers walk to the centre, not to their resting spots.
    bool kickoffSpot = phase == phaseIn && engage;
    aimx = kickoffSpot ? orix2 : orix;
    aimz = kickoffSpot ? oriz2 : oriz;
    // The heading is worked out only every 100 steps and held in between.
    nsame -= 1;
    if (nsame < 1) {
        jroty = std::atan2(aimx - x, aimz - z);
        nsame = 100;
    }
    eng::Vec3 p = position();
    float dx = p.x - aimx, dz = p.z - aimz;
    float d2 = dx * dx + p.y * p.y + dz * dz;
    // With the default weights the sum is 1, so he faces the wanted heading at once instead of
    // being smoothed into it.
    setHeading(wrapPi(jroty * (dr + dr0)));
    // Within 1 m of the spot he has arrived: action 0 frees him, and he stands facing the ball.
    if (d2 < 1) {
        action = 0;
        speed = 0;
        lookAtBall();
        ACrossFade("still", tt);
        return;
    }
    // Squared again: he walks the last 3.3 m or so and jogs before that.
    if (d2 < 11) {
        speed = eng::rng().randFloat(0.03f, 0.048f);
        ACrossFade("walk", tt);
    } else {
        speed = eng::rng().randFloat(0.105f, 0.12f);
        ACrossFade("run", tt);
    }
    CMove({sroty * speed, 0, speed * croty});
}

void BPlayer::leavePitch() {
    if (onStage)
        exit();
    else
        node->setPosition({-100, -100, -100});
}

void BPlayer::exit() {
    // Once off, he waits out of the game, the referee's kickphase is moved on, and in open play
    // the camera returns to the ball.
    auto leave = [this] {
        onStage = false;
        action = actionWaitStill;
        if (BPlayer* ref = referee()) ref->kickphase = 3;
        if (Ball::phase == phasePlay && cameraScript) cameraScript->target = ball;
    };
    naction -= 1;
    CMove({sroty * speed, 0, speed * croty});
    eng::Vec3 p = position();
    // A detour is under way: he keeps its heading until the count ends, then aims at his exit
    // again.
    if (nsame > 0) {
        nsame -= 1;
        if (nsame == 0) headTowards(aimx, aimz);
    } else if (phase == phasePlay && std::abs(x1 - p.x) + std::abs(z1 - p.z) < 0.6f * speed) {
        // He got less than 0.6 of a step further, so something blocks him: he turns 112.5 degrees
        // to a random side and holds that for 25 steps, or 50 behind a goal line.
        float turn = 5 * kPi / 8 * (eng::rng().randFloat(0, 1) <= 0.5f ? -1.f : 1.f);
        roty += turn;
        if (roty > kPi) roty -= 2 * kPi;
        setHeading(roty);
        nsame = std::abs(z) > 52.5f ? 50 : 25;
        droty = x1 = z1 = 0;
        if (x < -36) {
            leave();
            return;
        }
    }
    x = p.x;
    z = p.z;
    // The edge at negative x and both ends count as ways out; the edge at positive x does not.
    if (x < -35.5f || z > 53.5f || z < -53.5f) {
        leave();
        return;
    }
    float d = eng::distance({aimx, 0, aimz}, p);
    if (d < 1) {
        onStage = false;
        action = actionWaitStill;
        if (Ball::phase == phasePlay) {
            if (BPlayer* ref = referee()) ref->kickphase = 3;
            if (cameraScript) cameraScript->target = ball;
        }
    }
    // True on a single step, when the countdown passes 0: he breaks into a run, unless the test
    // below finds him near his aim and slows him to a walk.
    if (naction == 0) {
        ACrossFade("run", tt);
        speed = eng::rng().randFloat(0.14f, 0.18f);
    }
    if (d > 0.5f && d < 3) {
        ACrossFade("walk", tt);
        speed = eng::rng().randFloat(0.03f, 0.048f);
    }
}

// True means the step's action has been carried out; on false the caller has to handle the action
// itself.
bool BPlayer::sharedAction() {
    switch (action) {
        case actionShoot: shoot(); return true;
        case actionTacle: tacle(); return true;
        case actionHead: head(); return true;
        case actionBycicle: bycicle(); return true;
        case actionVole: vole(); return true;
        case actionCorner: corner(); return true;
        case actionSidekick: sidekick(); return true;
        case actionFreethrow: freethrow(); return true;
        case actionCelebrate: celebrate(); return true;
        case actionGoalCelebrate: goalCelebrate(); return true;
        case actionHandCelebrate: handCelebrate(); return true;
        case actionExit: exit(); return true;
        // A kick ends in this wait, a keeper's too: without it he would stand there until
        // the next restart.
        case actionWaitAnim: waitAnim(); return true;
        default: return false;
    }
}

// A fall passes through here twice: first it becomes a getting-up of 15 steps, then that ends like
// a tackle, with him free if the ball's action is 1 and waiting still otherwise.
void BPlayer::countdownOver() {
    if (action == actionTacle || action == actionStand) {
        speed = 0;
        action = Ball::action == 1 ? 0 : actionWaitStill;
    } else if (action == actionFall) {
        action = actionStand;
        ACrossFade("stand", tt);
        naction = 15;
    }
}
