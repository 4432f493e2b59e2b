// A foul: the whistle, everybody still, the referee's run to the spot and his card; then
// the free kick or the penalty, with the wall 10 m from the ball, the defenders pushed
// back, the kicker behind the ball and the referee beside it.
#include <algorithm>
#include <cmath>

#include "engine/audio/audio.h"
#include "engine/physics/ball_body.h"
#include "engine/scene/node.h"
#include "game/agents/main_referee_player.h"
#include "game/laws/ball.h"
#include "game/match/camera_script.h"
#include "game/match/game_manager.h"
#include "game/match/scene_dressing.h"
#include "game/players/bplayer.h"
#include "game/shared.h"

namespace {
// Null when referee() is not a MainRefereePlayer, so callers test the result.
MainRefereePlayer* mainReferee() { return dynamic_cast<MainRefereePlayer*>(referee()); }
void runTo(BPlayer& p, float ax, float az, int act, float speed) {
    p.aimx = ax;
    p.aimz = az;
    p.headTowards(ax, az);
    p.action = act;
    p.speed = speed;
    p.ACrossFade("run", p.tt);
}
// Pushes an aim out along the bearing from the spot to the given distance.
void pushOut(BPlayer& p, float distance) {
    // Bearings here are atan2(x, z), so sine goes with x and cosine with z: an aim 3 and 4 off the
    // spot, pushed to 15, ends 9 and 12 off it.
    float a = std::atan2(p.aimx - Ball::bfx, p.aimz - Ball::bfz);
    p.aimx = Ball::bfx + distance * std::sin(a);
    p.aimz = Ball::bfz + distance * std::cos(a);
}
float fromSpot(const BPlayer& p) { return std::hypot(p.aimx - Ball::bfx, p.aimz - Ball::bfz); }
}  // namespace

// Freezes play and sends the referee to the spot; doFault() later lines up the kick. findex is the
// side that fouled, and exitnumber must be set before the call, since the offender is looked up
// from it. A spot 5 or more from the ball is ignored.
void Ball::setFault(int findex, float blx, float blz, float, float, float card) {
    if (!restartAllowed() || nfault != 0) return;
    if (eng::distance(node->position(), {blx, 0, blz}) >= 5) return;
    eng::Vec3 b = node->position();
    if (soundOn()) eng::playClipAtPoint(siffletClip, b, volume);
    // fixedUpdate() counts down only from 1 up, so -1 keeps the foul pending, and further fouls
    // refused, until a positive value starts the count.
    nfault = -1;
    bfx = bpx = blx;
    bfz = bpz = blz;
    bfindex = findex;
    std::vector<BPlayer*>& fouling = roster(findex);
    exiter = exitnumber >= 0 && exitnumber < static_cast<int>(fouling.size()) ? fouling[exitnumber] : nullptr;
    bfcard = card;
    // Card 1 is shown yellow and 2 red; a red for number 0 is lowered to yellow.
    if (exitnumber == 0 && bfcard == 2) bfcard = 1;
    if (exiter && exiter->action == BPlayer::actionWaitStill) bfcard = 0;
    std::vector<BPlayer*>& fouled = roster(1 - findex);
    bfdirection = fouled.size() > 1 && fouled[1] ? fouled[1]->direction : 1;
    if (bfcard > 0 && soundOn()) eng::playClipAtPoint(desaprobClip, b, volume);
    if (MainRefereePlayer* r = mainReferee()) {
        // He stops 3 from the spot on the side he comes from, or on the other side if that is too
        // near a line: with the spot at x 31 and him at 33, 34 is over 32, so he goes to 28.
        float ax = r->x > blx ? blx + 3 : blx - 3;
        float az = r->z > blz ? blz + 3 : blz - 3;
        if (std::abs(ax) > 32) ax = r->x > blx ? blx - 3 : blx + 3;
        if (std::abs(az) > 47.5f) az = r->z > blz ? blz - 3 : blz + 3;
        r->naction = static_cast<int>(20 * std::hypot(ax - r->x, az - r->z));
        runTo(*r, ax, az, BPlayer::actionRefFault, rnd().randFloat(0.13f, 0.18f) * r->kspeed);
        r->kickphase = bfcard > 0 ? 2 : 1;
        if (cameraScript) cameraScript->target = r->node;
        if (r->card) {
            r->card->setActive(bfcard > 0);
            if (r->cardmat) {
                float yellow[4] = {1, 0.85f, 0.1f, 1}, red[4] = {0.9f, 0.1f, 0.1f, 1};
                std::copy(bfcard == 1 ? yellow : red, (bfcard == 1 ? yellow : red) + 4, r->cardmat->color);
            }
        }
    }
    for (auto* side : {&GameManager::team1Players, &GameManager::team2Players})
        for (BPlayer* p : *side)
            if (p && p->action != BPlayer::actionTacle && p->action != BPlayer::actionFall &&
                p->action != BPlayer::actionStand)
                p->action = BPlayer::actionWaitStill;
    action = 12;
}

// Sets up the kick once the countdown ends. The spot is settled first because the aims below are
// measured from it; then the defenders, the kicker, his team-mates and the referee are placed.
void Ball::doFault() {
    nfault = 0;
    int defending = bfindex, kicking = 1 - bfindex;
    std::vector<BPlayer*>& def = roster(defending);
    std::vector<BPlayer*>& att = roster(kicking);
    if (def.size() < 11 || att.size() < 11 || !def[0] || !att[1]) return;
    float dd = static_cast<float>(def[0]->direction), ad = static_cast<float>(att[1]->direction);
    isPenalty = std::abs(bfx) < 19.8f && ((bfz > 36.25f && dd == -1) || (bfz < -36.25f && dd == 1));
    if (isPenalty) {
        bfx = 0;
        bfz = 41.8f * ad;
    }
    int candidate = rnd().randInt(1, 4);
    bool ownHalf = (bfz > 17.5f && dd == -1) || (bfz < -17.5f && dd == 1);
    // The wall loses a man for each full 9 of sideways distance: 5 men at x 0, 3 at x 20, 2 at x
    // 34.
    nwall = !isPenalty && ownHalf ? 5 - static_cast<int>(std::abs(bfx / 9)) : 0;
    int joined = 0;
    // Counting down fills the wall from number 10 and leaves the keeper last, when the ball has
    // already been put on the spot for his angle.
    for (int n = 10; n >= 0; --n) {
        BPlayer* p = def[static_cast<std::size_t>(n)];
        if (!p) continue;
        p->nwblocked = 0;
        int act = 12;
        if (n >= 1) {
            float r = rnd().randFloat(0, 1);
            // The divisor lies between 1.5 and 2.5, so he covers 40 to 67 percent of the way
            // across to the ball. Along the pitch, numbers 1 to 5 cover a third and the rest two
            // thirds.
            p->aimx = p->orix - (p->orix - bfx) / (2.5f - r);
            p->aimz = rnd().randFloat(-1.5f, 1.5f) + p->oriz + (bfz - p->oriz) / (n <= 5 ? 3.f : 1.5f);
            if (!isPenalty) {
                if (joined < nwall) {
                    int k = ++joined;
                    // A points from the spot to the goal centre. The first man stands 10 out on
                    // that line and the others alternate either side of it: k 2 and 3 are 1.2 off,
                    // k 4 and 5 are 2.4 off.
                    float A = std::atan2(0 - bfx, -52.5f * dd - bfz);
                    float A2 = k % 2 == 1 ? A - kPi / 2 : A + kPi / 2;
                    float g = static_cast<float>(k / 2);
                    p->aimx = bfx + 10 * std::sin(A) + 1.2f * g * std::sin(A2);
                    p->aimz = bfz + 10 * std::cos(A) + 1.2f * g * std::cos(A2);
                    act = BPlayer::actionWallFreethrow;
                    p->naction = 200 * k + 260;
                    p->nwblocked = 4;
                    // While movewy is set, fixedUpdate() uses this depth to pull down a ball
                    // higher than 1.5 as it reaches the wall.
                    bfwz = p->aimz;
                    movewy = true;
                } else if (fromSpot(*p) < 14.5f) {
                    pushOut(*p, 15 + rnd().randFloat(0, 4));
                }
            } else if (std::abs(p->aimz) > 36) {
                // Puts him 28 to 35 from halfway, short of the 36.25 where the penalty area
                // begins.
                p->aimz = dd * (rnd().randFloat(1, 8) - 36);
            }
            // The set-up's own clamp near a touchline, uneven as it is.
            if (std::abs(p->aimx) > 33.6f) p->aimz = p->aimx > 0 ? -33.6f : 33.6f;
        } else {
            eng::Vec3 b = node->position();
            p->aimz = isPenalty ? -52.5f * dd : (52.5f - rnd().randFloat(0.5f, 1.5f)) * -dd;
            // Puts the keeper on the line from the ball to the goal centre: a ball 10 wide and 20
            // out, with him 1 out, gives x 0.5. The floor of 1 avoids dividing by zero on the goal
            // line.
            float d = std::max(52.5f - std::abs(p->aimz), 1.f), e = std::max(52.5f - std::abs(b.z), 1.f);
            p->aimx = b.x * d / e;
            if (defending == 0 && GameManager::human1) {
                act = BPlayer::actionHGoalStop;
                p->kickphase = 1;
                if (GameManager::instance && GameManager::instance->mark1a) GameManager::instance->mark1a->target = p->node;
            }
        }
        if (std::abs(p->aimz) > 52.1f) p->aimz = -52.1f * dd;
        runTo(*p, p->aimx, p->aimz, act, rnd().randFloat(0.14f, 0.2f));
        placeOnGround(bfx, bfz);
        if (body_) body_->setAngularVelocity({});
        if (cameraScript) cameraScript->target = node;
    }
    auto ahead = [&](const BPlayer& p) { return ad == 1 ? p.z > bfz : p.z < bfz; };
    int k = candidate;
    // Draws end: ten for a candidate ahead of the ball, and any on the pitch after that.
    for (int tries = 0; tries < 40; ++tries) {
        BPlayer* p = att[static_cast<std::size_t>(k)];
        if (p && p->onStage && (!ahead(*p) || tries >= 10)) break;
        k = rnd().randInt(1, 9);
    }
    // If the draws found nobody on the pitch, this takes the first man from number 1 up.
    for (int n = 1; n <= 10 && !(att[static_cast<std::size_t>(k)] && att[static_cast<std::size_t>(k)]->onStage); ++n) k = n;
    BPlayer& kicker = *att[static_cast<std::size_t>(k)];
    bool steered = kicking == 0 ? GameManager::human1 : GameManager::human2;
    // He starts 3 behind the ball on the line to goal: a penalty at z 41.8 has bearing 0, so he
    // starts at z 38.8.
    float B = std::atan2(0 - bfx, 52.5f * ad - bfz);
    int kickAction = isPenalty ? (steered ? BPlayer::actionHKickPenalty : BPlayer::actionKickPenalty)
                               : (steered ? BPlayer::actionHKickFreethrow : BPlayer::actionKickFreethrow);
    runTo(kicker, bfx - 3 * std::sin(B), bfz - 3 * std::cos(B), kickAction, rnd().randFloat(0.14f, 0.2f));
    kicker.kickphase = 1;
    kicknumber = k;
    if (kicking == 0 && GameManager::human1) {
        if (GameManager::instance && GameManager::instance->mark1a) GameManager::instance->mark1a->target = kicker.node;
        if (!isPenalty) action = 212;
    }
    for (BPlayer* p : att) {
        // The kicker is skipped, or his run-up aim would be overwritten.
        if (!p || p == &kicker) continue;
        if (p->number == 0) {
            runTo(*p, 0, -52.5f * ad, 12, rnd().randFloat(0.14f, 0.2f));
            continue;
        }
        float r = rnd().randFloat(0, 1);
        p->aimx = p->orix - (p->orix - bfx) / (2.6f - r);
        p->aimz = std::clamp(bfz + p->startz / (p->number <= 5 ? 10.f : 6.f) + rnd().randFloat(0.5f, 1.5f) * ad, -49.5f,
                             49.5f);
        if (!isPenalty && fromSpot(*p) < 14.5f) pushOut(*p, 14.5f + rnd().randFloat(0, 2));
        if (isPenalty && std::abs(p->aimz) > 36) p->aimz = ad * (36 - rnd().randFloat(1, 8));
        if (std::abs(p->aimx) > 33.6f) p->aimx = p->aimx > 0 ? -33.6f : 33.6f;
        p->headTowards(p->aimx, p->aimz);
        if (std::abs(p->aimz) > 52.1f) p->aimz = -52.1f * ad;
        p->action = 12;
        p->speed = rnd().randFloat(0.14f, 0.2f);
        p->ACrossFade("run", p->tt);
    }
    if (MainRefereePlayer* ref = mainReferee()) {
        float ax, az;
        if (isPenalty) {
            ax = 9;
            az = 42 * signOf(bfz);
        } else {
            // He stands 8 to one side, switched over when that passes 32, and 8 nearer halfway: a
            // spot at z -20 puts him at z -12.
            ax = bfx < x ? bfx + 8 : bfx - 8;
            if (std::abs(ax) > 32) ax = bfx < x ? bfx - 8 : bfx + 8;
            az = bfz < 0 ? bfz + 8 : bfz - 8;
        }
        runTo(*ref, ax, az, 12, 0.18f);
        ref->nstill = 0;
    }
}
