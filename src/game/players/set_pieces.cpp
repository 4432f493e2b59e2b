// Corners, throw-ins and goal kicks: everybody walks to the spot the restart gave him, the
// taker waits, runs up and kicks, or picks the ball up and throws it. The walk, wait,
// run-up and kick are shared with the free-kick and penalty takers.
#include <algorithm>
#include <cmath>

#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "engine/physics/ball_body.h"
#include "engine/scene/node.h"
#include "game/laws/ball.h"
#include "game/match/game_manager.h"
#include "game/match/match_stats.h"
#include "game/match/scene_dressing.h"
#include "game/players/bplayer.h"
#include "game/players/lofted_kick.h"
#include "game/shared.h"

namespace {
// Facing into the pitch from a touchline, with a random slant.
float intoPitch(float x) { return (x < 0 ? kPi / 2 : -kPi / 2) + rnd().randFloat(-kPi / 3, kPi / 3); }
}  // namespace

// While nsame is above zero he keeps his present heading, which is what lets a detour from
// turnBack() last. On the call that reaches zero, and on those after it, he heads for aimx, aimz.
void BPlayer::headOnCountdown() {
    if (nsame < 1) {
        headTowards(aimx, aimz);
        return;
    }
    nsame -= 1;
    if (nsame == 0) headTowards(aimx, aimz);
}

// Turns him 135 degrees to one side and keeps him on that line for nsameAfter calls. x1 and z1 are
// zeroed so that the spot where he stuck is not compared with again.
void BPlayer::turnBack(int nsameAfter) {
    setHeading(roty + (rnd().randFloat(0, 1) > 0.5f ? 3 * kPi / 4 : -3 * kPi / 4));
    x1 = z1 = 0;
    nsame = nsameAfter;
}

bool BPlayer::stuck(float threshold) const {
    eng::Vec3 p = position();
    // The limit follows his speed: at 0.1 with a threshold of 0.6 he is stuck when within 0.06 of
    // x1, z1. A player with speed zero is not stuck, as no distance is below zero.
    return std::abs(x1 - p.x) + std::abs(z1 - p.z) < threshold * speed;
}

// One step of the walk. The two kinds differ in when they look for an obstacle: a corner before
// the step, in place of heading for the aim, the others after it. Behind the goal line the detour
// lasts longer, 50 calls instead of 35.
void BPlayer::walkToRestartPath(bool cornerKind) {
    int after = std::abs(z) > 52.5f ? 50 : 35;
    if (nsame <= 0) {
        if (cornerKind && stuck(0.6f))
            turnBack(after);
        else
            headTowards(aimx, aimz);
    } else {
        nsame -= 1;
        if (nsame == 0) headTowards(aimx, aimz);
    }
    setHeading(roty);
    CMove({sroty * speed, 0, speed * croty});
    if (!cornerKind && nsame <= 0 && stuck(0.6f)) turnBack(after);
}

void BPlayer::walkToRestart(bool cornerKind) {
    walkToRestartPath(cornerKind);
    float d = eng::distance(position(), {aimx, 0, aimz});
    if (d < 1.25f) {
        action = actionWait;
        eng::Vec3 b = ballPosition();
        setHeading(std::atan2(b.x - x, b.z - z));
        ACrossFade("still", tt);
    }
    // For corners the squares are compared, so 1.5 to 9 means about 1.22 to 3. In that range he
    // drops to a walk, with a new slow speed drawn on each call.
    bool walking = cornerKind ? d * d > 1.5f && d * d < 9 : d > 1.25f && d < 3;
    if (walking) {
        ACrossFade("walk", tt);
        speed = rnd().randFloat(0.03f, 0.048f);
    }
}

void BPlayer::corner() { walkToRestart(true); }
void BPlayer::sidekick() { walkToRestart(false); }
void BPlayer::sixmetre() { walkToRestart(false); }

// Phase 1 of a kick: on arrival it starts phase 2 with naction as the length of the wait. The
// taker faces the ball or the middle of the goal he attacks. The rule decides how he gets round an
// obstacle; with Stuck::None he makes no detour.
void BPlayer::walkToSpot(bool faceBall, int wait, Stuck rule) {
    headOnCountdown();
    CMove({sroty * speed, 0, speed * croty});
    eng::Vec3 p = position();
    if (eng::distance(p, {aimx, 0, aimz}) < 0.5f) {
        eng::Vec3 b = ballPosition();
        setHeading(faceBall ? std::atan2(b.x - x, b.z - z) : std::atan2(-x, static_cast<float>(direction) * 52.5f - z));
        kickphase = 2;
        naction = wait;
        ACrossFade("still", tt);
    } else if (rule == Stuck::Slow) {
        // A much tighter test than stuck(0.6f): at speed 0.1 he must be within 0.006 of x1, z1.
        if (std::abs(x1 - x) + std::abs(z1 - z) < 0.06f * speed && nsame == 0 && phase != phaseIn)
            turnBack(std::abs(z) > 52.5f ? 50 : 35);
    } else if (rule == Stuck::Still && nsame < 1 && stuck(0.6f)) {
        turnBack(std::abs(z) > 52.5f ? 50 : 35);
    }
    oldpos = position();
}

// Reports the end of the wait from the value before the countdown, so a wait of 250 is over on the
// 250th call. It goes on counting below zero, which lets a person take as long as he likes over
// the button.
bool BPlayer::waitOnSpot(eng::Vec3 spot) {
    holdBallOn(spot);
    bool over = naction <= 1;
    naction -= 1;
    return over;
}

void BPlayer::startRunUp() {
    kickphase = 3;
    speed = 0.1f;
    ACrossFade("run", tt);
}

// The call that ends the wait still returns false, so the first step of the run-up comes on the
// next one.
bool BPlayer::inRunUp(eng::Vec3 spot) {
    if (kickphase == 2) {
        if (waitOnSpot(spot)) startRunUp();
        return false;
    }
    return kickphase == 3;
}

// Searches from index `from` down to 5 for a team-mate within 4 of the point. Each one found is
// passed over a quarter of the time, so the result can be null with players standing there.
BPlayer* BPlayer::boxReceiver(int from, float px, float pz) {
    std::vector<BPlayer*>& own = roster(teamindex);
    for (int i = from; i >= 5; --i) {
        BPlayer* p = i < static_cast<int>(own.size()) ? own[i] : nullptr;
        if (p && p != this && eng::distance(p->position(), {px, 0, pz}) < 4 && rnd().randFloat(0, 1) > 0.25f) return p;
    }
    return nullptr;
}

// Looks for the team-mate nearest to one of four points ahead of him, spaced wider and wider. From
// 8 with stride 1 the points lie at 12, 18, 26 and 36, and from 2.1 with stride 0.7 at about 4.9,
// 9.7, 16.5 and 25.3.
BPlayer* BPlayer::receiverAlongHeading(float from, float stride) {
    float px = x + from * sroty, pz = z + from * croty, best = 100;
    BPlayer* receiver = nullptr;
    for (int k = 0; k <= 3; ++k) {
        float fk = stride + 0.5f * static_cast<float>(k);
        px += 4 * fk * sroty;
        pz += 4 * fk * croty;
        for (BPlayer* p : roster(teamindex)) {
            if (!p || p == this || p->number > 10 || !p->onStage) continue;
            float dx = p->x - px, dz = p->z - pz, d2 = dx * dx + dz * dz;
            // The circle grows with fk: squared, 0.7 allows about 51, a radius of 7.2. As best
            // starts at 100, nobody more than 10 from a point is taken, however large the circle.
            if (d2 < fk * fk * 1.5f * 70 && d2 < best) {
                best = d2;
                receiver = p;
            }
        }
    }
    return receiver;
}

// Called on each step of the wait, since gravity or a knock would otherwise move the ball off its
// spot. The spin is cleared too, or it could roll away once let go.
void BPlayer::holdBallOn(eng::Vec3 spot) {
    ball->setPosition(spot);
    if (eng::BallBody* b = ballScript ? ballScript->body() : nullptr) {
        b->setVelocity({});
        b->setAngularVelocity({});
    }
}

// Replaces the three force components with ones worked out for a given distance and height. It
// uses roty, so it has to come after strikeSetPiece(), which sets the heading and would overwrite
// the forces. Without a body the ground values stay.
void BPlayer::loft(float carry, float peak) {
    eng::BallBody* body = ballScript ? ballScript->body() : nullptr;
    if (!body) return;
    eng::Vec3 f = loftForce(*body, roty, carry, peak, strikeHeight);
    shootfx = f.x;
    shootfy = f.y;
    shootfz = f.z;
}

bool BPlayer::runUpTo(float runSpeed) {
    eng::Vec3 b = ballPosition();
    // Tested before the step, so on the call that returns true he has not moved and the caller can
    // strike.
    if (eng::distance(b, position()) < 1.5f) return true;
    setHeading(std::atan2(b.x - x, b.z - z));
    CMove({runSpeed * sroty, 0, runSpeed * croty});
    return false;
}

bool BPlayer::strikeSetPiece(float F, float b, const char* anim, bool testForce, bool warn, bool atGoal) {
    // Comes before anything is changed: a refused kick leaves the taker and the ball as they were.
    if (testForce && F <= 0) return false;
    prepareKick(atGoal);
    shootforce = F;
    setHeading(b);
    if (ballScript && ballScript->body()) ballScript->body()->setVelocity({});
    eng::Vec3 bp = ballPosition();
    // He is put 0.9 behind the ball on the line of the kick, whichever side his run-up came from,
    // so the kicking leg meets it.
    node->setPosition({bp.x - 0.9f * sroty, node->position().y, bp.z - 0.9f * croty});
    shootfx = F * sroty;
    shootfz = F * croty;
    action = actionShoot;
    // The forces are only stored here, and the strike is timed for 0.15 later. That is why a
    // caller can still change them with loft() afterwards.
    tshoot = now() + 0.15f;
    ACrossFade(anim, tt);
    nshoot = 20;
    BPlayer* k = opposingKeeper();
    if (warn && k && isPassToGoal() && !Ball::hidden && nearerMiddleThan(*k)) warnKeeper(*k, F, b, "BALL SHOOT GOAL");
    return true;
}

// Walks, waits and runs up like the other takers, but holds the ball on the spot during the run-up
// as well. The kick follows in the call where runUpTo() returns true.
void BPlayer::cornerKick() {
    float spotx = Ball::bfx > 0 ? 33.4f : -33.4f;
    eng::Vec3 spot{spotx, Ball::restHeight, static_cast<float>(direction) * 51.9f};
    if (kickphase == 1) {
        headOnCountdown();
        CMove({sroty * speed, 0, speed * croty});
        if (eng::distance(position(), {aimx, 0, aimz}) < 0.5f) {
            eng::Vec3 b = ballPosition();
            setHeading(std::atan2(b.x - x, b.z - z));
            kickphase = 2;
            naction = 250;
            ACrossFade("still", tt);
        } else if (nsame <= 0 && stuck(0.6f)) {
            turnBack(35);
        }
        oldpos = position();
        return;
    }
    if (!inRunUp(spot)) return;
    holdBallOn(spot);
    if (!runUpTo(0.65f * speed)) return;
    // The others are released before the receiver is chosen, because waitForTheBallInTheAir() sets
    // his action and this loop would clear it. The taker is recognised by his own action and
    // skipped.
    for (auto* r : {&GameManager::team1Players, &GameManager::team2Players})
        for (BPlayer* p : *r)
            if (p && p->action != actionKickCorner) p->action = 0;
    if (BPlayer* ref = referee()) {
        ref->action = 0;
        ref->naction = 75;
    }
    float D = static_cast<float>(direction);
    eng::Vec3 b = ballPosition();
    aimx = 0;
    aimz = D * (52.5f - static_cast<float>(rnd().randInt(3, 6)));
    setHeading(std::atan2(aimx - b.x, aimz - b.z));
    // The point looked at is 10 to 16 in front of the goal line and at most 3 to the side.
    float R = rnd().randFloat(36.5f, 42.5f);
    float G = static_cast<float>(rnd().randInt(-3, 2));
    int H = rnd().randInt(6, 9);
    BPlayer* receiver = boxReceiver(H, G, R * D);
    if (receiver) {
        broty = std::atan2(receiver->x - b.x, receiver->z - b.z);
        nstill = static_cast<int>(receiver->bdist);
    }
    float P = rnd().randFloat(530, 570);
    float L;
    // Holding the button for more than 7 gives the harder kick; the computer tosses a coin between
    // the two.
    if (teamindex == 0 || teamSteered())
        L = (teamindex == 0 ? GameManager::jshootforce : GameManager::jshootforce2) > 7 ? 1.35f : 1.15f;
    else
        L = rnd().randFloat(0, 1) > 0.5f ? 1.35f : 1.15f;
    shootfy = 1.6f * rnd().randFloat(90, 170);
    if (receiver) {
        receiver->waitForTheBallInTheAir();
        broty = std::atan2(aimx - b.x, aimz - b.z);
        ELOG_DEBUG("BALL corner TO PLAYER");
    } else {
        // Without a receiver the direction is reckoned from the corner itself, at 34, to the point
        // drawn above.
        float c = b.x > 0 ? 34.f : -34.f;
        broty = std::atan2(G - c, (R - 52.5f) * D);
    }
    float F = P * kforce * L - shootfy / 3;
    if (!strikeSetPiece(F, broty, "shoot", true, true, false)) return;
    // Lofted to come down where it is aimed, a harder one a little beyond: struck as written
    // for the ground, one in two fell short of the box or sailed over it, topping out at 4 m.
    eng::Vec3 target = receiver ? eng::Vec3{aimx, 0, aimz} : eng::Vec3{G, 0, R * D};
    // The factor is L / 1.25: 1.35 carries the ball 8 percent past the target, 1.15 drops it 8
    // percent short. shootfy lies between 144 and 272 here, which gives a peak of 4.5 to 8.5.
    loft(std::hypot(target.x - b.x, target.z - b.z) * L / 1.25f, shootfy / 32);
}

// Four phases: walk to the line, hold the ball overhead, throw, and return to play. tit marks the
// start of an animation, and each later phase waits for both the clock and the animation before it
// acts.
void BPlayer::sidekickKick() {
    // The second person's marker shows only when there is a second person.
    if (GameManager* gm = GameManager::instance)
        if (MarkScript* m = teamindex == 0 ? gm->mark1a : GameManager::human2 ? gm->mark2a : nullptr) m->target = node;
    bool person = teamSteered();
    switch (kickphase) {
        case 1:
            walkToRestartPath(false);
            // Only the distance across the pitch is tested, so he throws from wherever he reaches
            // the line.
            if (std::abs(aimx - x) < 0.8f) {
                kickphase = 2;
                naction = 150 + rnd().randInt(0, 99);
                setHeading(intoPitch(x));
                speed = 0;
                setShown(handBall, true);
                ELOG_DEBUG("stillsidethrow");
                ACrossFade("stillsidethrow", tt);
                tit = now();
                node->setPosition({x, y, z});
                // The match ball is hidden below the grass and the one in his hands shown instead;
                // sendkickball() swaps them back.
                Ball::hidden = true;
                setShown(ball, false);
                ball->setPosition({x, -1, z});
            }
            return;
        case 2:
            if (now() <= tit + 0.25f || animTime() < 0.3f) return;
            // The animation is frozen with the ball held up, and switched on again for the throw.
            if (animator) animator->setOn(false);
            naction -= 1;
            ball->setPosition({x, -1, z});
            if (person)
                setHeading(teamindex == 0 ? GameManager::jroty : GameManager::jroty2);
            else if (naction % 40 == 0)
                setHeading(intoPitch(x));
            // The limit of -100 throws without the button: naction starts at 150 to 249, so that
            // takes 250 to 349 calls.
            if ((teamindex == 0 && GameManager::shoot) || (teamindex == 1 && person && GameManager::shoot2) ||
                naction <= -100) {
                Ball::lastTouched = teamindex;
                kickphase = 3;
                if (animator) animator->setOn(true);
                tit = now();
            }
            return;
        case 3:
            // The ball leaves the hands halfway through the animation, not at its start.
            if (now() > tit + 0.025f && animTime() >= 0.5f) {
                sendkickball();
                kickphase = 4;
            }
            return;
        case 4:
            if (now() > tit + 0.25f && animTime() >= 0.7f) {
                speed = 0;
                ACrossFade("still", tt);
                phase = phasePlay;
                action = 0;
                naction = 10;
            }
            return;
        default:
            return;
    }
}

// Chooses a receiver and force, frees the other players, then puts the ball back in play and
// throws it. The receiver's orders come after the others are freed, as that loop sets his action
// to zero too.
void BPlayer::sendkickball() {
    if (BPlayer* ref = referee()) ref->action = 0;
    (teamindex == 0 ? GameManager::shoot : GameManager::shoot2) = false;
    std::vector<BPlayer*>& own = roster(teamindex);
    BPlayer* receiver = nullptr;
    float a = 0;
    // Sets the lift and the ground force from the distance, the root of bdist. At 5 the force is
    // 250 * kforce; from 7.5 on it stays at 260 * kforce.
    auto forceFor = [&](BPlayer& r) {
        float s = std::sqrt(r.bdist);
        shootfy = 0.8f * s + static_cast<float>(rnd().randInt(30, 32));
        a = std::min(kforce * 230 + 4 * s * kforce, kforce * 260);
        return s;
    };
    if (teamSteered()) {
        setHeading(roty);
        // A throw carries shorter than a kick: its points start nearer and lie closer.
        receiver = receiverAlongHeading(2.1f, 0.7f);
        // With nobody to throw to the ball still goes where he faces: a heading left from an
        // earlier kick could put it straight back over the touchline.
        broty = roty;
        if (receiver) forceFor(*receiver);
    } else {
        // The draw ends: after a few tries with nobody far enough, the ball is thrown to nobody.
        for (int tries = 0; tries < 30 && !receiver; ++tries) {
            BPlayer* p = own[static_cast<std::size_t>(rnd().randInt(1, 9))];
            // Skips players within 5 and the one numbered Ball::kicknumber.
            if (p && p->onStage && p->number != Ball::kicknumber && p->bdist > 25) receiver = p;
        }
        if (receiver) {
            eng::Vec3 b = ballPosition();
            broty = std::atan2(receiver->x - b.x, receiver->z - b.z);
            float s = forceFor(*receiver);
            receiver->nsame = static_cast<int>(4 * s);
            nstill = static_cast<int>(10 * s);
            ELOG_DEBUG("sidekick to player:{} force:{} bdist:{} sqrt:{}", rnd().randInt(1, 8), a, receiver->bdist, s);
        } else {
            broty = intoPitch(x);
        }
    }
    for (auto* r : {&GameManager::team1Players, &GameManager::team2Players})
        for (BPlayer* p : *r)
            if (p && p != this) {
                p->phase = phasePlay;
                p->action = 0;
            }
    setHeading(broty);
    // The ball starts 2.4 in front of him and 1.4 up, clear of his body.
    ball->setPosition({x + 2.4f * std::sin(broty), node->position().y + 1.4f, z + 2.4f * std::cos(broty)});
    shootfx = a * std::sin(roty);
    shootfz = a * std::cos(roty);
    if (receiver) {
        receiver->naction = 250;
        receiver->action = actionGetBall;
        receiver->pfx = shootfx;
        receiver->pfz = shootfz;
        receiver->ACrossFade("run", receiver->tt);
    } else {
        nstill = 30;
        shootfy = 8 + static_cast<float>(rnd().randInt(30, 32));
    }
    nshoot = 20;
    setShown(ball, true);
    Ball::hidden = false;
    if (eng::BallBody* b = ballScript ? ballScript->body() : nullptr) {
        // The body is freed and stopped before the force is applied, so the throw alone sets its
        // course.
        b->setKinematic(false);
        b->setVelocity({});
    }
    if (ballScript) ballScript->applyForce(2 * shootfx, 2 * shootfy, 2 * shootfz);
    setShown(handBall, false);
    Ball::action = 1;
    Ball::lastTouched = teamindex;
    Ball::lastPlayerTouched = number;
    // A throw-in is a pass, whoever it is for: no goal comes straight from one.
    MatchStats::pass(teamindex, key());
}

// The goal kick, from 8 to one side and 47 towards his own end. inRunUp() returns false for phase
// 4, so once the kick is struck a further call does nothing.
void BPlayer::sixmetreKick() {
    eng::Vec3 spot{ballPosition().x > 0 ? 8.f : -8.f, Ball::restHeight, -47.f * static_cast<float>(direction)};
    if (kickphase == 1) {
        walkToSpot(true, 250, Stuck::Still);
        return;
    }
    if (!inRunUp(spot)) return;
    if (eng::BallBody* b = ballScript ? ballScript->body() : nullptr) {
        b->setVelocity({});
        b->setAngularVelocity({});
    }
    speed = 0.2f;
    if (!runUpTo(0.65f * 0.2f)) return;
    for (auto* r : {&GameManager::team1Players, &GameManager::team2Players})
        for (BPlayer* p : *r)
            if (p && p->action != actionKick6metre) p->action = 0;
    float D = static_cast<float>(direction);
    aimx = 0;
    aimz = D * (52.5f - static_cast<float>(rnd().randInt(3, 6)));
    // The point aimed at is 15 to 36 into the other half.
    float v = D * static_cast<float>(rnd().randInt(15, 36));
    float w = static_cast<float>(rnd().randInt(-16, 15));
    int H = rnd().randInt(6, 9);
    BPlayer* receiver = boxReceiver(H, w, v);
    if (receiver) nstill = static_cast<int>(receiver->bdist);
    float P = rnd().randFloat(420, 500);
    shootfy = rnd().randFloat(80, 100);
    eng::Vec3 b = ballPosition();
    float heading;
    // With a receiver, 12 times in 23 he waits and the ball goes towards the middle of the goal;
    // otherwise it goes to the point drawn above and he runs onto it.
    if (receiver && rnd().randInt(0, 22) < 12) {
        receiver->waitForTheBallInTheAir();
        heading = std::atan2(aimx - b.x, aimz - b.z);
        ELOG_DEBUG("BALL corner TO PLAYER");
    } else {
        heading = std::atan2(w - x, v - z);
    }
    float F = P * kforce * 1.35f - shootfy / 3;
    strikeSetPiece(F, heading, F > sforce ? "shoot" : "pass", false, false, false);
    // Lofted to the halfway line: struck as written for the ground it left at eight degrees
    // and never rose above head height.
    loft(P / 10, shootfy / 8);
    kickphase = 4;
    // After loft(), so that pfx and pfz hold the final forces. A receiver already waiting for the
    // ball in the air keeps doing so.
    if (receiver && receiver->action != actionReprise) {
        receiver->naction = 250;
        receiver->action = actionGetBall;
        receiver->pfx = shootfx;
        receiver->pfz = shootfz;
        receiver->ACrossFade("run", receiver->tt);
    }
}
