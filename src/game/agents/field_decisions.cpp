// What a free outfield player does: where he goes relative to his formation slot and the
// ball, whether he presses the ball and tries a tackle, how he strikes a cross first time,
// and how he drifts while a restart is pending.
#include <cmath>

#include "engine/anim/animator.h"
#include "engine/physics/ball_body.h"
#include "engine/scene/node.h"
#include "game/agents/field_player.h"
#include "game/laws/ball.h"
#include "game/match/game_manager.h"
#include "game/shared.h"

namespace {
// How long a played ball may go on without coming nearer before its receiver stops waiting
// for it: longer than the kicker's wind-up, while the ball stays at his feet.
constexpr int kBallAwaySteps = 25;
// Within this distance of the ball a player follows play rather than keep his line.
constexpr float kNearBall = 20;
// A standing player looks again where to go at least this often.
constexpr int kLongestIdle = 100;
constexpr int kLongestRooted = 100;

// Depths inside the limits pass through unchanged and use no random number. One past a limit is
// replaced by a fresh draw near that limit, so players sent too deep do not line up at one depth.
float attackingClamp(float aimz, float limit, float spread) {
    if (aimz < -limit) aimz = -limit - rnd().randFloat(0, spread);
    if (aimz > limit) aimz = limit - rnd().randFloat(0, spread);
    return aimz;
}
}  // namespace

// Integer division turns a holder key into a side: 0 to 10 give 0 and 11 to 21 give 1, so a holder
// of 14 belongs to side 1.
bool FieldPlayer::holderIsOtherTeam() const { return Ball::holded / 11 != teamindex; }

eng::Vec3 FieldPlayer::positioning() {
    eng::Vec3 b = ballPosition();
    float dir = static_cast<float>(direction);
    bool crossRun = direction == 1 ? Ball::nextholder[teamindex] >= 1 && b.z > 26.25f &&
                                         std::abs(b.x) > 34.f / 3 && z > 17.5f
                                   : b.z < -26.25f && std::abs(b.x) > 34.f / 3 && z < -17.5f &&
                                         GameManager::closer[teamindex] != number;
    if (crossRun) {
        aimz = attackingClamp(dir * (52.5f - rnd().randFloat(3.5f, 8.5f)), 49, 2);
        float q = rnd().randFloat(0, 2.5f);
        aimx = x > 0 ? q : -q;
        return {aimx - x, 0, aimz - z};
    }
    aimx = startx + 0.125f * b.x;
    if (teamindex == Ball::holderteam) {
        aimz = startz + (b.z - 24 * dir) / 3;
        if (rnd().randInt(0, 5) == 0 && std::abs(startx) > 15) aimz = dir * (52.5f - rnd().randInt(4, 9));
        if (type == 3) aimz += rnd().randInt(0, 3);
        if (type == 2) aimz += rnd().randInt(4, 7);
        if (type == 1) aimz += rnd().randInt(8, 11);
        aimz = attackingClamp(aimz, 49, 2);
        return {aimx - x, 0, aimz - z};
    }
    aimz = oriz + (b.z + 24 * dir) / 3;
    if (type == 3) aimz -= rnd().randInt(8, 11);
    if (type == 2) aimz -= rnd().randInt(4, 7);
    if (type == 1) aimz -= rnd().randInt(0, 3);
    aimz = attackingClamp(aimz, 47, 3.5f);
    float k = static_cast<float>(rnd().randInt(4, 7));
    float W = 6.f * static_cast<float>(3 - type);
    bool moves = direction == 1 ? b.z < z + k + W || aimz > z : b.z > z - k - W || aimz < z;
    // He keeps his line while play is far upfield, not while it is near him.
    if (!moves && bdist > kNearBall * kNearBall) return {};
    return {aimx - x, 0, aimz - z};
}

// Aims ahead of the ball rather than at it, and further ahead the more distant he is. At a
// distance of 10, L is 25, so a difference x1 - x of -0.1 puts the aim 2.5 beyond the ball in x.
// With naction at -1, countDown leaves it alone and decide chooses again on the next step.
void FieldPlayer::aimPress() {
    eng::Vec3 b = ballPosition();
    float L = 2.5f * eng::distance(b, position());
    aimx = b.x - L * (Ball::x1 - Ball::x);
    aimz = b.z - L * (Ball::z1 - Ball::z);
    update_ = false;
    droty = 0;
    naction = -1;
}

// shallTurn comes from the trigger callbacks, so an opponent must have come close first. The draw
// succeeds about 6 times in 25 on each step that qualifies. His side's shoot flag is cleared
// before the slide begins.
void FieldPlayer::tackleAttempt() {
    if (!(shallTurn && bdist < 8 && rnd().randFloat(0, 25) < 6 && holderIsOtherTeam())) return;
    (teamindex == 0 ? GameManager::shoot : GameManager::shoot2) = false;
    startTacle();
}

void FieldPlayer::decide() {
    nshoot = 0;
    if (hcontrolled && teamSteered()) {
        hrun();
        return;
    }
    if (playsAsTeam()) {
        teamDecide();
        return;
    }
    // A player who has stood two seconds looks again where to go: on the one-in-fifty draw
    // alone one stand in a hundred would last five, and the heading count left from his
    // last run would hold him longer still.
    nstood = action == 0 ? nstood + 1 : 0;
    // Near the ball, whatever held him (a kick, a stand, a run at no speed), he moves
    // within five seconds.
    bool restless = nrooted > kLongestRooted;
    if (nstood > kLongestIdle || restless) {
        nstood = 0;
        nsame = 0;
        update_ = true;
    }
    if (restless) naction = 0;
    if (nsame >= 1) {
        nsame -= 1;
    } else {
        if (teamholder != Ball::holderteam && rnd().randFloat(0, 20) < 1) update_ = true;
        if (naction <= 0) {
            eng::Vec3 off{};
            if (update_ || rnd().randFloat(0, 50) < 1) off = positioning();
            float G = std::abs(off.x) + std::abs(off.z);
            eng::Vec3 b = ballPosition();
            if (G > 0.8f) {
                teamholder = Ball::holderteam;
                jroty = std::atan2(off.x, off.z);
                action = actionRun;
                if (G > 10) {
                    ACrossFade("run", tt);
                    speed = rnd().randFloat(0.13f, 0.18f);
                } else {
                    ACrossFade("walk", tt);
                    speed = rnd().randFloat(0.03f, 0.048f);
                }
                naction = roundHalfEven(G / (speed * 2.75f));
            }
            update_ = false;
            if (restless && (G <= 0.8f || speed < 0.03f)) {
                // Near the ball nobody stands for good where his place is: he walks a few
                // metres its way and looks again.
                jroty = std::atan2(b.x - x, b.z - z);
                action = actionRun;
                ACrossFade("walk", tt);
                speed = rnd().randFloat(0.03f, 0.048f);
                naction = roundHalfEven(3 / (speed * 2.75f));
                nsame = naction;  // the run's own choice, which may be to stand, waits
            } else if (G <= 0.8f) {
                aimx = b.x - x;
                aimz = b.z - z;
                speed = 0;
                action = 0;
                naction = 0;
            }
            if (G < 3 && b.y > 0.5f) {
                speed = 0;
                action = 0;
                aimx = b.x - x;
                naction = 6;
            }
        }
        if (GameManager::closer[teamindex] == number) {
            aimPress();
            jroty = std::atan2(aimx - x, aimz - z);
            action = actionRun;
            ACrossFade("run", tt);
            speed = rnd().randFloat(0.16f, 0.18f);
        }
        tackleAttempt();
    }
    if (action == actionRun) run();
}

// Used while nstill holds the others, with better odds of a slide than in decide: 3 in 8 against 6
// in 25. The heading is set after startTacle, so the slide points at the aim ahead of the ball.
void FieldPlayer::pressWhileFrozen() {
    aimPress();
    action = actionRun;
    ACrossFade("run", tt);
    speed = rnd().randFloat(0.16f, 0.18f);
    if (!(shallTurn && bdist < 8 && rnd().randFloat(0, 8) < 3 && holderIsOtherTeam())) return;
    startTacle();
    setHeading(std::atan2(aimx - x, aimz - z));
}

// In a keeper's hands or at an opponent's feet, or going on without coming nearer.
bool FieldPlayer::awaitedBallGone() {
    if (Ball::hidden) return true;
    if (const BPlayer* c = Ball::carrier(); c && c->teamindex != teamindex) return true;
    if (Ball::action != 1) {
        // The set piece is not taken yet.
        nballaway = 0;
        return false;
    }
    bool nearer = std::hypot(Ball::x - x, Ball::z - z) < std::hypot(Ball::x1 - x, Ball::z1 - z) - 0.01f;
    nballaway = nearer ? 0 : nballaway + 1;
    return nballaway > kBallAwaySteps;
}

void FieldPlayer::firstTimeStrike() {
    droty = 0;
    eng::Vec3 b = ballPosition();
    eng::Vec3 p = position();
    if (eng::distance(b, p) >= 4) {
        if (!awaitedBallGone()) return;
        // The stand after the strike goes with the strike.
        action = 0;
        nstill = 0;
        nballaway = 0;
        return;
    }
    if (nshoot != 0 || hcontrolled) {
        float here = (b - p).sqrLength(), before = (b - eng::Vec3{x1, 0, z1}).sqrLength();
        if (here > before) action = 0;
        if (hcontrolled) {
            bool one = teamindex == 0;
            roty = one ? GameManager::jroty : GameManager::jroty2;
            speed = one ? GameManager::jspeed : GameManager::jspeed2;
            croty = one ? GameManager::h : GameManager::h2;
            sroty = one ? GameManager::v : GameManager::v2;
            if (speed > 0.1f) {
                action = actionRun;
                ACrossFade("run", tt);
            } else if (speed > 0.02f) {
                action = actionRun;
                ACrossFade("walk", tt);
            }
            if (eng::distance(b, p) < 0.95f) {
                takePossession(40);
                return;
            }
            if (action == actionRun) run();
        }
        return;
    }
    float r = rnd().randFloat(2, 3.6f);
    float s = rnd().randFloat(0, 1) > 0.5f ? 1.f : -1.f;
    float A = std::atan2(s * r - x, 40.f * static_cast<float>(direction));
    eng::BallBody* body = ballScript ? ballScript->body() : nullptr;
    float m = body ? body->velocity().length() : 0.f;
    float F;
    const char* anim;
    if (b.y > 1.5f) {
        setHeading(A);
        F = 75 * kforce + rnd().randFloat(5, 10) * m * kforce;
        action = actionHead;
        shootfy = F * rnd().randFloat(0.2f, 0.4f);
        anim = "heading";
    } else if (b.y > 1) {
        setHeading(A + kPi);
        F = 100 * kforce + rnd().randFloat(15, 25) * m * kforce;
        action = actionBycicle;
        shootfy = F * rnd().randFloat(0.1f, 0.2f);
        anim = "bicycle";
    } else {
        setHeading(A);
        F = rnd().randFloat(200, 300) * kforce;
        action = actionVole;
        shootfy = F * rnd().randFloat(0.1f, 0.2f);
        anim = direction == 1 ? "repriseleft" : "repriseright";
    }
    shootfx = F * sroty;
    shootfz = F * croty;
    ACrossFade(anim, tt);
    if (body) body->setVelocity({});
    node->setPosition({b.x - 0.6f * sroty, p.y, b.z - 0.6f * croty});
    nshoot = 20;
    prepareKick(true);
    if (action != actionVole || Ball::hidden) return;
    BPlayer* K = opposingKeeper();
    if (!K || !nearerMiddleThan(*K)) return;
    warnKeeper(*K, F, roty, "BALL REPRISE GOAL");
}

void FieldPlayer::idleDrift() {
    if (!wander({300, 4, 4, 0.14f, 0.18f})) return;
    if (Ball::action == 12 && Ball::isPenalty && std::abs(aimz) > 36) aimz = z;
    x1 = 0;
}
