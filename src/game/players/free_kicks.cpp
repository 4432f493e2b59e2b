// Free kicks and penalties: the wall and the others walk to their places, the taker walks
// to the ball, waits, runs up and shoots or passes; a person's taker aims with the stick.
#include <cmath>

#include "engine/core/log.h"
#include "engine/scene/node.h"
#include "game/laws/ball.h"
#include "game/match/game_manager.h"
#include "game/players/bplayer.h"
#include "game/shared.h"

namespace {
// The terms add up, so a stronger lift costs more than its own size: M = 30 takes nothing, 50
// takes 50 + 30 = 80, and 70 takes 70 + 42 + 28 = 140.
float loftReduction(float M) { return (M > 30 ? M : 0) + (M > 45 ? 0.6f * M : 0) + (M > 60 ? 0.4f * M : 0); }
}  // namespace

void BPlayer::freethrow() {
    // A man of the wall stands until naction runs out, then gets speed 0.2 and the run; his walk
    // below starts on the call after.
    if (naction > 0 && action == actionWallFreethrow) {
        naction -= 1;
        if (naction == 0) {
            speed = 0.2f;
            ACrossFade("run", tt);
        }
        return;
    }
    headOnCountdown();
    CMove({sroty * speed, 0, speed * croty});
    auto faceSpot = [&] {
        action = actionWaitStill;
        setHeading(std::atan2(Ball::bfx - x, Ball::bfz - z));
        ACrossFade("still", tt);
    };
    // Less than 0.06 from x1, z1 while he should be moving counts as blocked. He veers 27 degrees
    // to one side, and the new nsame keeps headOnCountdown() from turning him straight back. As
    // this test needs nsame at 13 or less, 18 gives him 5 calls before it can fire again, and 43
    // gives him 30.
    if (std::abs(x1 - x) + std::abs(z1 - z) < 0.06f && speed > 0 && nsame <= 13 && phase != phaseIn) {
        setHeading(roty + (rnd().randFloat(0, 1) > 0.5f ? 0.4712389f : -0.4712389f));
        x1 = z1 = 0;
        nsame = std::abs(z) > 52.5f ? 43 : 18;
        if (nwblocked > 1) {
            // nwblocked limits the detours: when it falls to 1 he stops where he is and faces the
            // ball's spot.
            nwblocked -= 1;
            if (nwblocked == 1) faceSpot();
        }
    }
    float d = eng::distance(position(), {aimx, 0, aimz});
    if (d < 0.7f) faceSpot();
    if (d > 1 && d < 3) {
        ACrossFade("walk", tt);
        speed = rnd().randFloat(0.03f, 0.048f);
    }
}

// Spreads the walk, the wait and the run-up over many calls, with kickphase as the state between
// them. It returns true once the taker is within 1.5 of the ball in phase 3, and the caller then
// strikes in that same call.
bool BPlayer::takerPhases(int wait, Stuck rule, bool person) {
    eng::Vec3 spot{Ball::bfx, Ball::restHeight, Ball::bfz};
    bool shoot = teamindex == 0 ? GameManager::shoot : GameManager::shoot2;
    switch (kickphase) {
        case 1:
            walkToSpot(false, wait, rule);
            return false;
        case 2: {
            bool over = waitOnSpot(spot);
            // The computer's taker starts when the wait is over; a person's also needs the button.
            // waitOnSpot() has already counted down here, so with a wait of 250 either can start
            // on the 250th call at the earliest.
            if (person ? shoot && naction < 1 : over) startRunUp();
            return false;
        }
        case 3:
            holdBallOn(spot);
            return runUpTo(person ? speed : 0.65f * speed);
        default:
            return false;
    }
}

// Has to run before the strike and before a receiver is told to wait: it zeroes the action of the
// outfield players, the taker included, and would wipe what those calls set. Players numbered 0
// keep their action and get afterjump instead.
void BPlayer::freeKickReleases() {
    for (auto* r : {&GameManager::team1Players, &GameManager::team2Players})
        for (BPlayer* p : *r) {
            if (!p) continue;
            if (p->number != 0)
                p->action = 0;
            else
                p->afterjump = 200;
        }
    if (BPlayer* ref = referee()) {
        ref->action = 0;
        ref->naction = 75;
    }
}

namespace {
// The taker waits for the wall wherever there is one: waiting only when more than 26.25
// out, a kick 17.5 to 26.25 from the halfway line came before the wall had walked up.
int freeKickWait() { return Ball::nwall * 220 + 400; }
}  // namespace

void BPlayer::freethrowKick() {
    if (!takerPhases(freeKickWait(), Stuck::Slow, false)) return;
    freeKickReleases();
    float D = static_cast<float>(direction);
    eng::Vec3 b = ballPosition();
    bool direct = (Ball::bfz > 17.5f && direction == 1) || (Ball::bfz < -17.5f && direction == -1);
    if (direct) {
        aimx = 0;
        aimz = D * (52.5f - static_cast<float>(rnd().randInt(3, 6)));
        float w = static_cast<float>(rnd().randInt(1, 2)) * (rnd().randFloat(0, 1) > 0.5f ? 1.f : -1.f);
        float P = rnd().randFloat(500, 530);
        shootfy = rnd().randFloat(165, 180);
        float bh = std::atan2(w - b.x, D * 52.5f - b.z);
        // Distance adds force: at |z| = 30 the middle term is 10.5 * 12 * kforce * fo, and beyond
        // 40.5 it turns negative. A third of the lift comes off the force along the ground.
        float F = P * kforce + (40.5f - std::abs(z)) * 12 * kforce * fo - shootfy / 3;
        strikeSetPiece(F, bh, F > sforce ? "shoot" : "pass", true, true, true);
        return;
    }
    aimx = rnd().randFloat(-10, 10);
    aimz = z + 12 * D;
    float tx = static_cast<float>(rnd().randInt(-20, 19)), tz = b.z + 12 * D;
    std::vector<BPlayer*>& own = roster(teamindex);
    BPlayer* receiver = nullptr;
    // The first team-mate from 10 down who is within 28 of the point is taken, not the nearest;
    // index 0 is left out.
    for (int i = 10; i >= 1 && !receiver; --i) {
        BPlayer* p = i < static_cast<int>(own.size()) ? own[i] : nullptr;
        if (p && p != this && p->onStage && eng::distance(p->position(), {tx, 0, tz}) < 28) receiver = p;
    }
    float F, bh;
    if (receiver) {
        float dist = eng::distance(receiver->position(), {tx, 0, tz});
        nstill = static_cast<int>(receiver->bdist);
        float J = kforce * 410 + dist * 0.4f * kforce;
        // The lift is either nothing or 13 percent of J: with J = 500 it is 65, loftReduction()
        // gives 130 and F becomes 370.
        float M = J / 10 * static_cast<float>(rnd().randInt(0, 1)) * 1.3f;
        shootfy = M;
        F = J - loftReduction(M);
        receiver->waitForTheBallInTheAir();
        bh = std::atan2(aimx - b.x, aimz - b.z);
        ELOG_DEBUG("BALL corner TO PLAYER");
    } else {
        F = kforce * 410 + kforce * 16;
        bh = std::atan2(tx - b.x, tz - b.z);
    }
    strikeSetPiece(F, bh, "shoot", true, true, false);
}

void BPlayer::hFreethrowKick() {
    bool one = teamindex == 0;
    if (kickphase == 2) {
        roty = one ? GameManager::jroty : GameManager::jroty2;
        croty = one ? GameManager::h : GameManager::h2;
        sroty = one ? GameManager::v : GameManager::v2;
    }
    if (!takerPhases(freeKickWait(), Stuck::None, true)) return;
    freeKickReleases();
    (one ? GameManager::shoot : GameManager::shoot2) = false;
    // The run-up turned him towards the ball, so the stick's heading is read again:
    // receiverAlongHeading() searches along sroty and croty.
    float J = one ? GameManager::jroty : GameManager::jroty2;
    roty = J;
    croty = one ? GameManager::h : GameManager::h2;
    sroty = one ? GameManager::v : GameManager::v2;
    BPlayer* receiver = receiverAlongHeading(std::abs(z) > 17.5f ? 8.f : 5.f, 1);
    eng::Vec3 b = ballPosition();
    float F, bh;
    if (receiver) {
        ELOG_DEBUG(" H PASSS");
        bh = std::atan2(receiver->x - b.x, receiver->z - b.z);
        float dist = eng::distance(receiver->position(), position());
        nstill = static_cast<int>(receiver->bdist);
        shootfy = static_cast<float>(rnd().randInt(50, 79));
        receiver->waitForTheBallInTheAir(2 * static_cast<int>(receiver->bdist));
        F = kforce * 530 + dist * 12 * kforce;
    } else {
        ELOG_DEBUG(" H PASSS DEGAGE");
        bh = J;
        shootfy = static_cast<float>(rnd().randInt(45, 89));
        F = kforce * 730;
    }
    strikeSetPiece(F, bh, F > sforce ? "shoot" : "pass", true, true, !receiver && aimedAtGoal(bh));
}

void BPlayer::penaltyKick() {
    if (!takerPhases(500, Stuck::Still, false)) return;
    freeKickReleases();
    float D = static_cast<float>(direction);
    aimx = 0;
    aimz = D * (52.5f - static_cast<float>(rnd().randInt(3, 6)));
    // The target is on the goal line, 2 or 3 to one side of the goal's middle.
    float w = static_cast<float>(rnd().randInt(2, 3)) * (rnd().randFloat(0, 1) > 0.5f ? 1.f : -1.f);
    float P = rnd().randFloat(460, 490);
    shootfy = rnd().randFloat(50, 130);
    eng::Vec3 b = ballPosition();
    float F = P * kforce * fo - shootfy / 3;
    strikeSetPiece(F, std::atan2(w - b.x, D * 52.5f - b.z), F > sforce ? "shoot" : "pass", true, true, true);
}

void BPlayer::hPenaltyKick() {
    // The button that started the run-up must not also make the next action of his.
    if (kickphase == 3) (teamindex == 0 ? GameManager::shoot : GameManager::shoot2) = false;
    if (!takerPhases(250, Stuck::Still, true)) return;
    freeKickReleases();
    float D = static_cast<float>(direction);
    aimx = 0;
    aimz = D * (52.5f - static_cast<float>(rnd().randInt(3, 6)));
    float P = rnd().randFloat(460, 490);
    shootfy = rnd().randFloat(50, 130);
    float F = P * kforce - shootfy / 3;
    // The direction is the stick's at the moment of the strike, not the one held when the run-up
    // began.
    float J = teamindex == 0 ? GameManager::jroty : GameManager::jroty2;
    strikeSetPiece(F, J, F > 0.8f * sforce ? "shoot" : "pass", true, true, aimedAtGoal(J));
}
