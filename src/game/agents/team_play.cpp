// How a computer side plays on Normal and Hard. Without the ball, the player nearest it
// closes it down, takes it off the carrier's foot or tackles from the front, near goal the
// next steps into the carrier's way, and the rest keep a compact shape goal-side of the
// ball; with it, they spread out to be passed to. The carrier passes to a free team-mate
// when pressed and carries the ball away from the nearest opponent otherwise. Easy keeps
// the players' own rules (field_decisions.cpp).
#include <algorithm>
#include <cmath>

#include "engine/core/random.h"
#include "engine/physics/ball_body.h"
#include "engine/scene/node.h"
#include "game/agents/field_player.h"
#include "game/laws/ball.h"
#include "game/match/game_manager.h"
#include "game/shared.h"

namespace {

// What sets Normal and Hard apart: speeds are per physics step, distances in metres. The
// figures were tuned against the reference persons of scripts/difficulty and on computer
// matches; a second man covering behind the first all over the pitch, and marking in the
// shape, were tried and left out: they took half the shots out of computer matches and
// doubled the fouls.
struct Level {
    float pressSpeed;    // closing down the ball
    float runSpeed;      // getting to a place in the shape
    float tackleReach;   // ball distance at which a presser may slide in
    float tackleChance;  // per step, once in reach and in front of the carrier
    float stealReach;    // ball distance at which he may take it off the carrier's foot
    float stealChance;   // per step, once in reach
    float pressedAt;     // an opponent this near and in his way makes the carrier pass
    float carrySpeed;    // running with the ball
    float shootFrom;     // distance to goal from which a carrier with a sight of it shoots
    float compact;       // how far the shape leans towards the ball's side
    float blockFrom;     // a carrier this near goal has the second man step into his way
};
constexpr Level kLevels[] = {
    {},                                                                     // Easy: the plain rules
    {0.15f, 0.12f, 1.4f, 0.01f, 1.25f, 0.027f, 5.0f, 0.15f, 36.f, 0.20f, 25.f},   // Normal
    {0.168f, 0.14f, 1.5f, 0.025f, 1.5f, 0.06f, 5.0f, 0.16f, 36.f, 0.26f, 32.f},   // Hard
};
// The level is the computer's opposition; a person's team-mates play at Normal on Normal
// and Hard alike, so that Hard is the harder of the two.
const Level& levelOf(const BPlayer& p) {
    return kLevels[p.teamSteered() ? difficultyNormal : std::clamp(GameManager::difficulty, 1, 2)];
}

bool playing(const BPlayer* p) { return p && p->onStage && p->phase == BPlayer::phasePlay; }
float flat(eng::Vec3 a, eng::Vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

// The opponent nearest a point, and how near he is.
const BPlayer* nearestOpponent(int teamindex, eng::Vec3 at, float& distance) {
    const BPlayer* best = nullptr;
    distance = 1e9f;
    for (const BPlayer* q : roster(1 - teamindex)) {
        if (!playing(q)) continue;
        float d = flat(q->position(), at);
        if (d < distance) {
            distance = d;
            best = q;
        }
    }
    return best;
}

// Nearest distance from any opponent to the ball's path from a to b, less the ground he
// covers while the ball gets there (reach: his share of the ball's way). A man behind the
// ball is no obstacle: the one just robbed is at the new carrier's back.
float laneMargin(int teamindex, eng::Vec3 a, eng::Vec3 b, float reach, bool outfieldOnly = false) {
    float dx = b.x - a.x, dz = b.z - a.z;
    float len2 = std::max(dx * dx + dz * dz, 1e-6f);
    float margin = 1e9f;
    for (const BPlayer* q : roster(1 - teamindex)) {
        if (!playing(q) || (outfieldOnly && q->number == 0)) continue;
        eng::Vec3 p = q->position();
        float along = ((p.x - a.x) * dx + (p.z - a.z) * dz) / len2;
        if (along < 0) continue;
        float t = std::min(along, 1.f);
        float d = std::hypot(a.x + t * dx - p.x, a.z + t * dz - p.z) - reach * t * std::sqrt(len2);
        margin = std::min(margin, d);
    }
    return margin;
}

}  // namespace

bool FieldPlayer::playsAsTeam() const { return GameManager::difficulty >= difficultyNormal && Ball::action == 1; }

int sideInPossession() {
    const BPlayer* p = Ball::hidden ? nullptr : Ball::holder();
    // A man with the ball just off his feet (a first touch, a reception) has it too.
    return p && (p->action == BPlayer::actionControl || p->ballSqrDist() < 2.5f) ? p->teamindex : -1;
}

const BPlayer* carrierOf(int teamindex) {
    const BPlayer* c = Ball::carrier();
    return c && c->teamindex == teamindex ? c : nullptr;
}

int FieldPlayer::rankToBall() const {
    eng::Vec3 b = ballPosition();
    float mine = flat(position(), b);
    // The man just robbed is left standing: the next nearest goes for the ball.
    int rank = nbeaten > 0 ? 1 : 0;
    for (const BPlayer* p : roster(teamindex))
        if (p != this && p->number >= 1 && playing(p) && p->nbeaten == 0 && flat(p->position(), b) < mine) ++rank;
    return rank;
}

void FieldPlayer::teamDecide() {
    nshoot = 0;
    bool ours = sideInPossession() == teamindex;
    int rank = rankToBall();
    // A ball at a team-mate's feet is his; any other the nearest goes for.
    if (rank == 0 && !(ours && carrierOf(teamindex))) {
        press();
        return;
    }
    // Near goal the next man steps into the carrier's way, between the ball and the goal.
    const Level& L = levelOf(*this);
    eng::Vec3 b = ballPosition();
    float gx = -b.x, gz = -static_cast<float>(direction) * 52.5f - b.z;
    float g = std::hypot(gx, gz);
    if (rank == 1 && g < L.blockFrom && carrierOf(1 - teamindex)) {
        float gap = std::min(2.5f, 0.5f * g) / std::max(g, 1e-3f);
        goTo(b.x + gx * gap, b.z + gz * gap, L.pressSpeed, false);
        return;
    }
    if (update_ || naction <= 0) {
        if (ours)
            supportPlace();
        else
            shapePlace();
        update_ = false;
        naction = eng::rng().randInt(15, 30);
    }
    goTo(aimx, aimz, L.runSpeed);
}

void FieldPlayer::press() {
    const Level& L = levelOf(*this);
    eng::Vec3 b = ballPosition();
    float d = flat(position(), b);
    // Where the ball will be by the time he gets there, as far as its last step tells.
    float ahead = std::min(d / L.pressSpeed, 40.f) * 0.7f;
    float tx = b.x + ahead * (Ball::x - Ball::x1), tz = b.z + ahead * (Ball::z - Ball::z1);
    const BPlayer* carrier = carrierOf(1 - teamindex);
    // A chance each step to win it from the carrier's foot: running into the ball would
    // leave it to whichever mover the step happens to move first.
    if (carrier && Ball::nholded <= 0 && d < L.stealReach && eng::rng().randFloat(0, 1) < L.stealChance) {
        Ball::lastTouched = teamindex;
        Ball::lastPlayerTouched = number;
        giveBallTo(*this);
        return;
    }
    if (carrier && d < L.tackleReach) {
        // Only from in front or the side: from behind the slide meets the man first.
        float fx = std::sin(carrier->roty), fz = std::cos(carrier->roty);
        float cx = x - carrier->x, cz = z - carrier->z;
        bool inFront = fx * cx + fz * cz > -0.3f * std::hypot(cx, cz);
        if (inFront && eng::rng().randFloat(0, 1) < L.tackleChance) {
            (teamindex == 0 ? GameManager::shoot : GameManager::shoot2) = false;
            startTacle();
            return;
        }
    }
    if (carrier) {
        // Goal-side of the ball and just short of it, where the carrier has to go round him.
        float ax = tx - x, az = tz - z;
        float a = std::max(std::hypot(ax, az), 1e-3f);
        float stop = std::min(0.8f, a);
        tx -= ax / a * stop;
        tz -= az / a * stop;
    }
    goTo(tx, tz, L.pressSpeed, false);
}

void FieldPlayer::shapePlace() {
    const Level& L = levelOf(*this);
    eng::Vec3 b = ballPosition();
    float dir = static_cast<float>(direction);
    // Depths measured towards the goal he attacks: his own goal line is at -52.5.
    float ub = b.z * dir;
    float u = type == 1 ? std::clamp(ub - 12, -46.f, -4.f)
            : type == 2 ? std::clamp(ub - 5, -38.f, 12.f)
                        : std::clamp(ub + 2, -22.f, 22.f);
    float px = std::clamp((1 - L.compact) * startx + L.compact * b.x, -30.f, 30.f);
    float pz = u * dir;
    aimx = px;
    aimz = std::clamp(pz, -50.f, 50.f);
}

void FieldPlayer::supportPlace() {
    eng::Vec3 b = ballPosition();
    float dir = static_cast<float>(direction);
    float ub = b.z * dir;
    float u = type == 1 ? std::clamp(ub - 14, -40.f, 10.f)
            : type == 2 ? std::clamp(ub + 2, -25.f, 32.f)
                        : std::clamp(ub + 12, -5.f, 42.f);
    float px = std::clamp(startx * 1.15f + 0.2f * b.x, -31.f, 31.f);
    float pz = u * dir + eng::rng().randFloat(-3, 3);
    // Away from the man nearest the place: a team-mate under an opponent is no outlet.
    float d;
    if (const BPlayer* q = nearestOpponent(teamindex, {px, 0, pz}, d); q && d < 4) {
        float ax = px - q->x, az = pz - q->z;
        float a = std::max(std::hypot(ax, az), 1e-3f);
        px += ax / a * (4 - d);
        pz += az / a * (4 - d);
    }
    aimx = std::clamp(px, -31.f, 31.f);
    aimz = std::clamp(pz, -49.f, 49.f);
}

void FieldPlayer::goTo(float tx, float tz, float fullSpeed, bool easeIn) {
    float dx = tx - x, dz = tz - z;
    float d = std::hypot(dx, dz);
    if (d < 0.6f && easeIn) {
        eng::Vec3 b = ballPosition();
        speed = 0;
        action = 0;
        setHeading(std::atan2(b.x - x, b.z - z));
        moveAtSpeed();
        return;
    }
    // Walk the last steps and jog the middle distances: nobody sprints to stand still.
    speed = !easeIn || d > 8 ? fullSpeed : d > 2.5f ? std::max(0.07f, 0.6f * fullSpeed) : 0.045f;
    action = actionRun;
    jroty = std::atan2(dx, dz);
    smoothHeading();
    moveAtSpeed();
}

bool FieldPlayer::teamCarry() {
    // Unlike the plain rules' carrier, one it got away from is a free player again at once.
    if (ballGotAway()) return true;
    float dir = static_cast<float>(direction);
    nballtouched = 5;
    Ball::lastTouched = teamindex;
    shootfy = 0;
    const Level& L = levelOf(*this);
    goal = opposingKeeper();
    // A shot when there is a sight of goal, the sooner the nearer he is.
    float toGoal = std::hypot(x, dir * 52.5f - z);
    // Near goal only a man right in the line puts him off.
    float chance = toGoal < 16 ? 0.3f : toGoal < 22 ? 0.15f : 0.1f;
    float clear = toGoal < 22 ? 0.6f : 1.0f;
    if (!turning && toGoal < L.shootFrom && eng::rng().randFloat(0, 1) < chance &&
        laneMargin(teamindex, ballPosition(), {0, 0, dir * 52.5f}, 0.05f, true) > clear) {
        float d, a;
        // A player who waited for his sight of goal picks his spot inside the posts.
        aimShot(d, a, 3.3f);
        release(d, a, nullptr, false, true);
        return true;
    }
    // Out wide in the last third the finishing rules decide: a cross or a cut-back.
    if (z * dir > 26.25f && std::abs(x) > 12) return false;
    float dOpp;
    const BPlayer* O = nearestOpponent(teamindex, position(), dOpp);
    // Pressed by a man in his way; one at his back he can run from.
    bool pressed = O && dOpp < L.pressedAt && ((O->z - z) * dir > -1 || dOpp < 2);
    // A look for a pass now and then, and at once when pressed.
    if (!turning && (pressed || nhold % 25 == 24)) {
        if (BPlayer* m = bestPass(pressed)) {
            passTo(*m);
            return true;
        }
    }
    // Towards goal, turning away from the nearest opponent when he is close.
    float heading = std::atan2(-x * 0.3f, dir * 52.5f - z);
    if (O && dOpp < 9) {
        float away = std::atan2(x - O->x, z - O->z);
        float w = (9 - dOpp) / 9 * 0.6f;
        heading = wrapPi(heading + w * wrapPi(away - heading));
    }
    // Never out over the touchline.
    if (std::abs(x) > 30 && std::sin(heading) * x > 0) heading = std::atan2(0.f, dir);
    ACrossFade("run", tt);
    speed = L.carrySpeed;
    Ball::holded = key();
    jroty = heading;
    carryStep();
    return true;
}

BPlayer* FieldPlayer::bestPass(bool pressed) {
    eng::Vec3 me = ballPosition();
    float dir = static_cast<float>(direction);
    BPlayer* best = nullptr;
    float bestScore = pressed ? -8.f : 6.f;
    for (BPlayer* m : roster(teamindex)) {
        if (m == this || !playing(m) || m->number == 0) continue;
        eng::Vec3 to = m->position();
        float s = flat(to, me);
        if (s < 6 || s > 32) continue;
        float free;
        nearestOpponent(teamindex, to, free);
        if (free < 2.5f) continue;
        // A pass goes about three times as fast as a man runs, and the swing at it gives
        // a man coming in another metre or so.
        if (laneMargin(teamindex, me, to, 0.25f) < 3.0f) continue;
        float gain = (to.z - me.z) * dir;
        // Forward first; back only to a man with room, and only when pressed.
        float score = (gain > 0 ? 1.5f : 1.f) * gain + 0.8f * std::min(free, 10.f) - 0.15f * s;
        if (score > bestScore) {
            bestScore = score;
            best = m;
        }
    }
    return best;
}

void FieldPlayer::passTo(BPlayer& m) {
    eng::Vec3 b = ballPosition();
    float s = flat(m.position(), b);
    float a = std::atan2(m.x - b.x, m.z - b.z);
    float d = kforce * 450 + s * 6 * kforce;
    shootfy = s > 24 ? d / 10 : 0;
    m.nsame = static_cast<int>(s);
    nstill = static_cast<int>(s);
    release(d, a, &m, false, false);
}

void FieldPlayer::meetPass() {
    // Towards the ball, not waiting for it: a pass stood still for is a pass intercepted.
    if (canmove && !turning && (oa == "run" || oa == "walk" || oa == "still")) {
        eng::Vec3 b = ballPosition();
        setHeading(std::atan2(b.x - x, b.z - z));
        speed = 0.15f;
    }
    getball();
}
