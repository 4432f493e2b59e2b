// The keeper with the ball: running onto it, smothering it, holding it, carrying it and
// giving it back to play with a throw to a team-mate or a clearance upfield.
#include <algorithm>
#include <cmath>

#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "engine/physics/ball_body.h"
#include "engine/render/components.h"
#include "engine/scene/node.h"
#include "game/agents/goal_player.h"
#include "game/laws/ball.h"
#include "game/match/game_manager.h"
#include "game/match/match_stats.h"
#include "game/players/lofted_kick.h"
#include "game/shared.h"

// Exactly one of the two balls is drawn: the one in his hands or the match ball. Ball::hidden is
// not changed here, so callers must set it to match.
void GoalPlayer::showHeldBall(bool held) {
    setShown(playerBall, held);
    setShown(ball, !held);
}

void GoalPlayer::takeInHands(bool someRun) {
    eng::Vec3 b = ballPosition();
    showHeldBall(true);
    setHeading(std::atan2(b.x - x, b.z - z));
    speed = 0;
    action = actionPickBall;
    naction = 20;
    ACrossFade("pickball", tt);
    Ball::hidden = true;
    Ball::holded = key();
    everybodyHome(0.1f, someRun);
}

// Sends both teams back to orix and oriz, leaving out the keepers, who have number 0. They stay in
// actionWaitBall until the ball is visible again. With someRun false nobody runs and no random
// number is drawn.
void GoalPlayer::everybodyHome(float walkSpeed, bool someRun) {
    for (auto* r : {&GameManager::team1Players, &GameManager::team2Players})
        for (BPlayer* p : *r) {
            if (!p || p->number < 1) continue;
            p->aimx = p->orix;
            p->aimz = p->oriz;
            bool runs = someRun && rnd().randFloat(0, 1) > 0.4f;
            p->speed = (runs ? 0.18f : walkSpeed) * p->kspeed;
            p->ACrossFade(runs ? "run" : "walk", p->tt);
            p->action = actionWaitBall;
            p->nstill = 0;
            p->headTowards(p->aimx, p->aimz);
        }
}

void GoalPlayer::getballgoal() {
    if (nsame > 0) {
        nsame -= 1;
    } else if (std::abs(x1 - x) + std::abs(z1 - z) < 0.02f && speed > 0 && phase != phaseIn) {
        x1 = z1 = 0;
        naction = 40;
        nsame = 15;
    }
    eng::Vec3 b = ballPosition();
    roty = std::atan2(b.x - x, b.z - z);
    speed = 0.12f;
    float s = std::sin(roty), c = std::cos(roty);
    eng::Vec3 p = position();
    eng::Vec3 here{p.x, 0, p.z}, next{p.x + 0.12f * s, 0, p.z + 0.12f * c};
    if (eng::distance(next, b) > eng::distance(here, b)) {
        action = 0;
        nstill = 10;
        update_ = false;
    }
    float ax = aimx - x, az = aimz - z;
    if (ax * ax + az * az > 5) {
        CMove({0.12f * s, 0, 0.12f * c});
    } else {
        ACrossFade("still", tt);
        lookAtBall();
    }
    // The keeper's edges are his own: 35 across, as his run's, and 54 along.
    if (turnBackAtBoundary(roty, 35, 54)) {
        action = actionRun;
        setHeading(roty);
    }
    if (eng::distance(position(), {aimx, 0, aimz}) < 0.15f) speed = 0.05f;
    oldpos = position();
}

void GoalPlayer::laydowngoal() {
    naction -= 1;
    int n = naction;
    eng::Vec3 b = ballPosition();
    bool holding = playerBallMesh && playerBallMesh->visible;
    if (!holding) setHeading(std::atan2(b.x - x, b.z - z));
    speed = n > 16 ? 0.18f : n < 9 ? 0.f : static_cast<float>(n - 6) / 100 * 2.4f;
    CMove({speed * sroty, 0, speed * croty});
    // A ball already in the net is not his: caught, it would send everybody home in the
    // middle of the celebration, and the kick-off would never come.
    if (!Ball::hidden && Ball::butcountdown == 0 && eng::distance(ballPosition(), position()) < 1.6f) {
        showHeldBall(true);
        Ball::hidden = true;
        // The ball is his: if the dive is cut short he still holds it, and hands it back.
        Ball::holded = key();
        MatchStats::keeperTouch(teamindex);
    }
    if (animTime() >= 1) {
        if (std::abs(z) < 36) {
            showHeldBall(false);
            Ball::hidden = false;
            if (ballScript) ballScript->setFault(teamindex, x, z, x, z, 0);
            // Whether or not the foul was taken, the dive is over.
            action = 0;
            return;
        }
        if (Ball::hidden) {
            naction = rnd().randInt(50, 119);
            action = actionStillBall;
            everybodyHome(0.1f, false);
            return;
        }
        action = 0;
        return;
    }
    if (n < -200) action = 0;
}

void GoalPlayer::stillballgoal() {
    naction -= 1;
    // He keeps standing until the count taken at the catch, 50 or more, has run down. After that
    // each step has a small chance of setting him off, so the wait varies.
    if (naction + 1 >= 2) return;
    if (rnd().randInt(0, 9) != 0) return;
    float Y = static_cast<float>(rnd().randInt(-20, 19));
    // The half turn points him towards halfway from either end: with Y = 0, z = 50 gives pi,
    // towards -z, and z = -50 wraps to 0, towards +z. Y tilts the line to one side.
    setHeading(wrapPi(std::atan2(Y, z) + kPi));
    float G = std::abs(-52.5f * direction - z);
    // The nearer he is to the middle of his own goal line, the likelier he runs. With |x| = 6 and
    // G = 4 the chance is about a half; when the sum is under 5 he always runs.
    if (rnd().randFloat(0, std::abs(x) + G) < 5) {
        ACrossFade("run", tt);
        speed = rnd().randFloat(0.1f, 0.15f);
        action = actionRunBall;
    } else {
        ACrossFade("walk", tt);
        speed = rnd().randFloat(0.04f, 0.048f);
        action = actionWalkBall;
    }
}

// A larger bound makes a chance release rarer. Whatever the draw, he lets go once he is more than
// 16 from the middle or less than 38 from halfway, which is short of the 36 where a catch is a
// fault.
void GoalPlayer::goalRelease(float bound) {
    if (rnd().randFloat(0, bound) < 0.01f || std::abs(x) > 16 || std::abs(z) < 38) {
        action = actionSendBall;
        ACrossFade("goalsidethrow", tt);
        naction = 20;
    }
}

// With x or the distance to the line at 0 the draw's bound has no end: a tiny floor keeps
// it finite (a huge bound, so he carries on until a limit of the area releases the ball).
void GoalPlayer::runballgoal() {
    CMove({sroty * speed, 0, croty * speed});
    float ax = std::max(std::abs(x), 1e-3f), G = std::max(std::abs(-52.5f * direction - z), 1e-3f);
    // At |x| = 5 and G = 5 the bound is 0.4, a chance of about 1 in 40 per step; nearer the line
    // or the middle it gets smaller.
    goalRelease(1 / ax + 1 / G);
    // goalRelease may just have started the throw, so the action is checked again; fading to "run"
    // regardless would replace the throwing animation.
    if (action == actionRunBall) ACrossFade("run", tt);
}

void GoalPlayer::walkballgoal() {
    CMove({sroty * speed, 0, croty * speed});
    float G = std::max(std::abs(-52.5f * direction - z), 1e-3f);
    goalRelease(1 / std::max(std::abs(x) + 1 / G, 1e-3f));
    if (action == actionWalkBall) ACrossFade("walk", tt);
}

void GoalPlayer::sendballgoal() {
    naction -= 1;
    ball->setPosition({x, 1.4f, z});
    if (naction > 0) return;
    const std::vector<BPlayer*>& own = roster(teamindex);
    eng::Vec3 b = ballPosition();
    int o = rnd().randInt(0, 799);
    float r = rnd().randFloat(0, 7.99f);
    BPlayer* R = nullptr;
    for (int i = static_cast<int>(std::floor(r)) + 1; i >= 1; --i) {
        BPlayer* p = i < static_cast<int>(own.size()) ? own[i] : nullptr;
        if (!p || !p->onStage) continue;
        bool upfield = direction == 1 ? p->z > b.z : p->z < b.z;
        if (p->bdist > 25 && p->bdist < static_cast<float>(o) + 1200 && upfield) {
            R = p;
            break;
        }
    }
    float F;
    Ball::gon = false;
    if (R) {
        broty = std::atan2(R->x - x, R->z - z);
        float D = eng::distance(position(), R->position());
        shootfy = 0.25f * D + static_cast<float>(rnd().randInt(30, 32));
        R->nsame = 4 * static_cast<int>(std::floor(D));
        nstill = 10 * static_cast<int>(std::floor(D));
        F = 95 * kforce + 1.6f * D * kforce;
        ELOG_DEBUG("goal to player:{} force:{} bdist:{} sqrt:{}", std::floor(r) + 1, F, R->bdist, std::sqrt(R->bdist));
    } else {
        float X = static_cast<float>(rnd().randInt(-12, 11));
        broty = std::atan2(X - x, 0 - z);
        shootfy = static_cast<float>(rnd().randInt(34, 37));
        ELOG_DEBUG("goal degage");
        nstill = 20;
        F = 100 * kforce + kforce * static_cast<float>(rnd().randInt(0, 12));
    }
    Ball::action = 1;
    for (auto* roster : {&GameManager::team1Players, &GameManager::team2Players})
        for (BPlayer* p : *roster)
            if (p) {
                p->phase = phasePlay;
                p->action = 0;
            }
    setHeading(broty);
    shootfx = F * sroty;
    shootfz = F * croty;
    if (R) {
        ELOG_DEBUG("actionGetBall:{}", R->number);
        R->action = actionGetBall;
        R->pfx = shootfx;
        R->pfz = shootfz;
        R->ACrossFade("run", R->tt);
    }
    nshoot = 20;
    Ball::hidden = false;
    showHeldBall(false);
    ball->setPosition({x + 2.4f * std::sin(broty), 1.4f, z + 2.4f * std::cos(broty)});
    if (R) {
        if (ballScript) ballScript->applyForce(4 * shootfx, 2 * shootfy, 4 * shootfz);
    } else if (eng::BallBody* body = ballScript ? ballScript->body() : nullptr) {
        // A clearance is kicked high and long: struck as written it flew at head height
        // and came down 12 m out.
        eng::Vec3 f = loftForce(*body, broty, 4 * F / 10, 2 * shootfy / 8, 1.4f);
        ballScript->applyForce(f.x, f.y, f.z);
    }
    // His was the last touch: a throw that goes out is the other side's restart.
    Ball::lastTouched = teamindex;
    Ball::lastPlayerTouched = number;
    action = 0;
    speed = 0;
    goalrecule = 1;
    naction = 20;
    ACrossFade("still", tt);
    njustsent = 30;
    MatchStats::distribution(teamindex);
}
