/*
 * Moves the referee as a small state machine: update() calls move(), which stops him in the
 * waiting actions, lets entry and exit take over, and during play branches on action. In open play
 * chooseAim() sets a target, heading and speed, and run() follows them until he is near enough to
 * stop and watch the ball. At a foul refFault() goes by kickphase: 1 leads straight to 5, while 2
 * leads to 3 and then 5, or to 6 when sendOff() takes over. The waits are counted in calls, so
 * they stretch or shrink with the step rate.
 */
#include "game/agents/main_referee_player.h"

#include <algorithm>
#include <cmath>

#include "engine/render/components.h"
#include "engine/scene/node.h"
#include "game/laws/ball.h"
#include "game/match/camera_script.h"
#include "game/match/game_manager.h"
#include "game/shared.h"

void MainRefereePlayer::awake() {
    card = SearchHierarchyForBone(node, "card");
    if (card) {
        // The foul shows and hides the card by its object: the mesh itself stays drawable.
        card->setActive(false);
        if (auto* r = card->get<eng::MeshRenderer>()) {
            r->visible = true;
            cardmat = &r->material(0);
        }
    }
}

void MainRefereePlayer::update() {
    move();
    if (!animIs("run") && !animIs("walk")) lookAtBall();
}

void MainRefereePlayer::move() {
    // Tested before the switch, so when run() clears action he changes to the still animation one
    // call later.
    if (action == actionWaitStill || action == actionWait || action == 0) {
        ACrossFade("still", tt);
        speed = 0;
    }
    trackBody();
    if (phase == phaseIn) {
        if (action != 0) replace();
        return;
    }
    if (phase == phaseOut) {
        exit();
        if (action == actionWaitStill) node->setPosition({-38, -5, 0});
        return;
    }
    if (phase != phasePlay) return;
    switch (action) {
        case 0:
        case actionRun:
            // An aim is kept for 80 calls; after that a new one is chosen only when the ball is
            // more than 15 m away.
            if (naction > 0)
                naction -= 1;
            else if (eng::distance(ballPosition(), position()) > 15)
                chooseAim();
            else
                naction -= 1;
            run();
            break;
        case actionCorner: corner(); break;
        case actionSidekick: sidekick(); break;
        case actionFreethrow: freethrow(); break;
        case actionRefFault: refFault(); break;
        case actionWait: idleDrift(); break;
        default: break;
    }
}

void MainRefereePlayer::chooseAim() {
    eng::Vec3 b = ballPosition();
    float bx = std::clamp(b.x, -34.f, 34.f), bz = std::clamp(b.z, -52.5f, 52.5f);
    // The aim lies 14 m from the ball on each axis, towards the middle: a ball at (20, 40) gives
    // (6, 26), about 19.8 m from it.
    aimx = bx > 0 ? bx - 14 : bx + 14;
    aimz = bz > 0 ? bz - 14 : bz + 14;
    if (std::abs(aimx) > 32) aimx = aimx > 32 ? 28.f : -28.f;
    if (std::abs(aimz) > 48.5f) aimz = aimz > 48.5f ? 46.5f : -46.5f;
    roty = std::atan2(aimx - x, aimz - z);
    naction = 80;
    ACrossFade("run", tt);
    nsame = 25;
    action = actionRun;
    speed = rnd().randFloat(0.11f, 0.13f);
    nstill = 0;
    nstillw = 0;
}

void MainRefereePlayer::run() {
    eng::Vec3 p = position();
    float dx = aimx - p.x, dz = aimz - p.z, d2 = dx * dx + dz * dz;
    // Distances here are squared: 15 calls in a row within about 13.4 m of the aim stop him, and
    // 15 between that and about 21.9 m slow him to a walk.
    if (d2 < 180) {
        nstill += 1;
        if (nstill > 14) {
            lookAtBall();
            action = 0;
            speed = 0;
        }
    } else {
        nstill = 0;
        if (d2 < 480) {
            nstillw += 1;
            if (nstillw > 14) {
                ACrossFade("walk", tt);
                speed = rnd().randFloat(0.03f, 0.048f);
            }
        } else {
            nstillw = 0;
        }
    }
    setHeading(roty);
    if (speed > 0)
        CMove({sroty * speed, 0, croty * speed});
    else
        lookAtBall();
}

void MainRefereePlayer::refFault() {
    if (kickphase == 1 || kickphase == 2) {
        naction -= 1;
        CMove({sroty * speed, 0, croty * speed});
        eng::Vec3 p = position();
        if (nsame < 1) {
            // Less than 0.6 of a step from (x1, z1) means something blocks him: he turns 135
            // degrees to a random side for 25 calls, or 50 behind the goal line, then heads for
            // the aim again.
            bool still = std::abs(x1 - p.x) + std::abs(z1 - p.z) < 0.6f * speed;
            if (still && (kickphase == 1 || nsame == 0)) {
                roty += rnd().randFloat(0, 1) > 0.5f ? 3 * kPi / 4 : -3 * kPi / 4;
                if (roty > kPi) roty -= 2 * kPi;
                setHeading(roty);
                droty = x1 = z1 = 0;
                nsame = std::abs(z) > 52.5f ? 50 : 25;
            }
        } else {
            nsame -= 1;
            if (nsame == 0) headTowards(aimx, aimz);
        }
        if (turnBackAtBoundary(roty)) setHeading(roty);
        float d = eng::distance(position(), {aimx, 0, aimz});
        // In phase 2 only an exact zero ends the run early, so a count that starts at zero or
        // below sets no time limit there; in phase 1 it ends the run at once.
        bool due = kickphase == 1 ? naction < 1 : naction == 0;
        if (d < 1 || due) {
            if (kickphase == 1) {
                kickphase = 5;
                Ball::nfault = 60;
                setHeading(std::atan2(0.f, 52.5f * static_cast<float>(Ball::bfdirection)));
                ACrossFade("liftcard", tt);
                naction = -1;
            } else {
                naction = 120;
                kickphase = 3;
                setHeading(std::atan2(Ball::bpx - x, Ball::bpz - z));
                // Must follow the change to phase 3: sendOff() overwrites it with 6, which keeps
                // the countdown below from running.
                if (Ball::bfcard == 2 && ballScript && ballScript->exiter) sendOff(*ballScript->exiter);
                ACrossFade("liftcard", tt);
            }
        } else if (d > 1.5f && d < 3) {
            ACrossFade("walk", tt);
            speed = rnd().randFloat(0.03f, 0.048f);
        }
        return;
    }
    if (kickphase == 3) {
        naction -= 1;
        if (naction == 0) {
            kickphase = 5;
            // Shown, the card goes back in his pocket.
            if (card) card->setActive(false);
            Ball::nfault = 45;
            setHeading(std::atan2(0.f, 52.5f * static_cast<float>(Ball::bfdirection)));
            ACrossFade("liftcard", tt);
        }
    }
}

void MainRefereePlayer::sendOff(BPlayer& e) {
    // The bounds match the table of two sides and shirt numbers 0 to 10; a player outside them
    // still walks off but is not recorded.
    if (e.teamindex >= 0 && e.teamindex < 2 && e.number >= 0 && e.number <= 10)
        GameManager::sentOff[e.teamindex][e.number] = true;
    if (cameraScript) cameraScript->target = e.node;
    e.naction = 300;
    float q = rnd().randFloat(-6, 6);
    e.aimx = -36;
    e.aimz = q;
    e.setHeading(std::atan2(-35.5f - e.x, q - e.z));
    e.ACrossFade("walk", e.tt);
    e.action = actionExit;
    e.speed = rnd().randFloat(0.048f, 0.05f);
    kickphase = 6;
}

void MainRefereePlayer::idleDrift() {
    if (wander({300, 4, 4, 0.14f, 0.18f})) x1 = 0;
}
