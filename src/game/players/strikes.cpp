// The moment foot, head or body meets the ball: the ground strike, the three air strikes,
// the goalkeeper's interception run, the sliding tackle, and whether a kick reaches goal.
#include <algorithm>
#include <cmath>

#include "engine/anim/animator.h"
#include "engine/audio/audio.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/physics/ball_body.h"
#include "engine/scene/node.h"
#include "game/laws/ball.h"
#include "game/match/match_stats.h"
#include "game/players/bplayer.h"
#include "game/shared.h"

// Until `tshoot` passes and the clip reaches its contact point (0.325 for "shoot", 0.2 for
// anything else), each call only pins the ball one unit ahead of the player along his yaw. The
// first call past both gates strikes and hands over to `actionWaitAnim`.
void BPlayer::shoot() {
    float psi = (player ? player : node)->yaw();
    eng::Vec3 b = ballPosition();
    // A ball held above 0.6 sinks by 0.1 a call, so it comes down to the foot gradually instead of
    // jumping.
    ball->setPosition({x + std::sin(psi), b.y > 0.6f ? b.y - 0.1f : b.y, z + std::cos(psi)});
    if (now() <= tshoot) return;
    if (animTime() < (oa == "shoot" ? 0.325f : 0.2f)) return;
    eng::Vec3 p = position();
    b = ballPosition();
    // Height is left out of this reach test. Beyond 3.6 no force is applied and no kick counted,
    // yet the hold and the kick are still cleared below.
    if (std::hypot(b.x - p.x, b.z - p.z) < 3.6f) {
        Ball::lastPlayerTouched = number;
        Ball::lastTouched = teamindex;
        ball->setPosition({b.x, strikeHeight, b.z});
        if (ballScript) ballScript->applyForce(shootfx, shootfy, shootfz);
        // Has to run before `kick` is cleared, because it reads `kick` to choose the statistic.
        countKick();
    }
    kick = Kick::None;
    Ball::holded = 0;
    Ball::action = 1;
    Ball::lastTouched = teamindex;
    action = actionWaitAnim;
    // A sum of absolute parts, not a length: forces of 300 and 400 give 700, and that is what is
    // compared with `goalShootForce`.
    float f = std::abs(shootfx) + std::abs(shootfz);
    if (soundOn() && ballScript) {
        if (f > goalShootForce)
            eng::playClipAtPoint(ballScript->shootClip, p, Ball::volume * 1.2f);
        else
            eng::playClipAtPoint(ballScript->passClip, p, Ball::volume * 0.8f);
    }
    ELOG_DEBUG("force {}", f);
}

// Contact comes on the one call that brings `nshoot` down to 7: set to 20, that is the 13th call.
// The ball must then be within 1.9 of a point `contactHeight` above the player, and `k` scales all
// three force components.
void BPlayer::airStrike(float contactHeight, float k, bool shotClip) {
    if (nshoot > 0) {
        nshoot -= 1;
        if (nshoot == 7) {
            eng::Vec3 c = position() + eng::Vec3{0, contactHeight, 0};
            if (eng::distance(c, ballPosition()) < 1.9f) {
                if (ballScript) ballScript->applyForce(shootfx * k, shootfy * k, shootfz * k);
                Ball::lastPlayerTouched = number;
                countKick();
            }
            kick = Kick::None;
            Ball::action = 1;
            Ball::holded = 0;
            Ball::lastTouched = teamindex;
            if (soundOn() && ballScript) {
                bool hard = shotClip && std::abs(shootfx) + std::abs(shootfz) > goalShootForce;
                eng::playClipAtPoint(hard ? ballScript->shootClip : ballScript->passClip, position(), Ball::volume);
            }
        }
    }
    if (now() > at && animEnded()) {
        // Over, he stands: left with the speed of his run he would hold the strike's last
        // pose for as long as his stand after the kick.
        action = 0;
        speed = 0;
    }
}

// Follows the heading in a straight line from the ball to the goal line and checks where it
// crosses. Multiplying by `direction` makes the attacked end positive for both teams. Were
// `Ball::limitz` 50, a ball at z 40 with direction 1 and heading 0 would travel 10 and cross at
// its own x.
bool BPlayer::aimedAtGoal(float heading) const {
    eng::Vec3 b = ballPosition();
    float dir = static_cast<float>(direction);
    float ahead = std::cos(heading) * dir;
    // Rejects headings parallel to the goal line or away from it, which also keeps the division
    // below from dividing by zero.
    if (ahead <= 0) return false;
    float along = (Ball::limitz - b.z * dir) / ahead;
    return along >= 0 && std::abs(b.x + along * std::sin(heading)) <= shotWidest;
}

void BPlayer::countKick() {
    if (kick == Kick::Shot) MatchStats::shot(teamindex, key());
    if (kick == Kick::Pass) MatchStats::pass(teamindex, key());
}

// The header always sounds as a pass, however hard it is; the other two may use the shot clip.
void BPlayer::head() { airStrike(1.5f, 0.8f * fo, false); }
void BPlayer::bycicle() { airStrike(1.0f, fo, true); }
void BPlayer::vole() { airStrike(0.4f, fo, true); }

void BPlayer::reprise() {
    eng::Vec3 b = ballPosition();
    if (naction > 247 || naction % 50 == 0) {
        setHeading(std::atan2(b.x - x, b.z - z));
        speed = 0.18f;
    }
    // While `nsame` counts down he neither moves nor tests for the ball. The call that reaches 0
    // turns him to the aim point, and he moves from the next call.
    if (nsame >= 1) {
        nsame -= 1;
        if (nsame == 0) headTowards(aimx, aimz);
        return;
    }
    CMove({sroty * speed, 0, speed * croty});
    eng::Vec3 p = position();
    b = ballPosition();
    // The ball's own height is used on both sides, so only horizontal distance counts; the height
    // is passed to `strikeByHeight` instead.
    if (eng::distance({p.x, b.y, p.z}, b) < 1.9f) {
        eng::BallBody* body = ballScript ? ballScript->body() : nullptr;
        ELOG_DEBUG("magnitude:{}", body ? body->velocity().length() : 0.f);
        Ball::lastPlayerTouched = number;
        float kx = static_cast<float>(eng::rng().randInt(-3, 2));
        setHeading(std::atan2(kx - b.x, direction * 52.5f - b.z));
        shootfy = static_cast<float>(eng::rng().randInt(45, 89));
        // Force grows with distance from the goal lines: with `kforce` 1 it is 800 on the line and
        // 1220 at halfway.
        float F = kforce * 800 + (52.5f - std::abs(z)) * 8;
        shootfx = F * sroty;
        shootfz = F * croty;
        // The keeper's clearance upfield.
        prepareKick(false);
        strikeByHeight(b.y, F);
        nshoot = 20;
    }
    if (turnBackAtBoundary(roty)) {
        action = actionRun;
        setHeading(roty);
    }
    if (eng::distance({aimx, 0, aimz}, position()) < 0.15f) speed = 0.05f;
}

void BPlayer::startTacle() {
    action = actionTacle;
    eng::Vec3 b = ballPosition();
    // Aims beyond the ball by twice its shift from `x1` to `x`: with 10 and 11, and the ball at
    // 11, the target is 13.
    aimx = b.x - 2 * (Ball::x1 - Ball::x);
    aimz = b.z - 2 * (Ball::z1 - Ball::z);
    jroty = std::atan2(aimx - x, aimz - z);
    at = now() + 0.2f;
    at2 = now() + 1.25f;
    tacleEnded = false;
    if (animator) animator->play("tacle");
    speed = 0.17f;
    MatchStats::tackle(teamindex);
}

void BPlayer::tacle() {
    speed = 0.05f;
    CMove({1.5f * speed * sroty, 0, 1.5f * speed * croty});
    // The end is fixed the first time the clip is seen over: moving it on every later
    // step would leave a short clip's tackle sliding for ever.
    if (!tacleEnded && now() > at && animEnded()) {
        // A clip over after 0.6 s leaves the end at 1.25 s, while one over after 1.1 s moves it to
        // about 1.35 s.
        at2 = std::max(at2, now() + 0.25f);
        tacleEnded = true;
    }
    if (now() > at2) {
        action = 0;
        ACrossFade("still", tt);
    }
}

bool BPlayer::isPassToGoal() const {
    if ((shootfz > 0 && direction == -1) || (shootfz < 0 && direction == 1)) return false;
    // A kick with no force along the ground goes nowhere; the scaling below would never end.
    if (shootfx == 0 && shootfz == 0) return false;
    eng::Vec3 p = ballPosition();
    eng::Vec3 step{shootfx * 0.02f, 0, shootfz * 0.02f};
    auto sq = [](eng::Vec3 v) { return v.x * v.x + v.z * v.z; };
    // Together the two loops bring the step to between 2.9 and 6 units. A force of 400 along z
    // gives 8, halved to 4; from z 40 the four steps reach 56, past the line at 52.5. The cap of
    // 64 ends the loop even for an infinite force.
    for (int i = 0; i < 64 && sq(step) > 36; ++i) step = step * 0.5f;
    for (int i = 0; i < 64 && sq(step) < 8.410001f; ++i) step = step * 2.f;
    for (int i = 1; i <= 4; ++i) {
        p = p + step;
        // Stops at the first point past the line, so x is judged near the goal and not further
        // along.
        if (std::abs(p.z) > 52.5f) break;
    }
    return p.x > -15 && p.x < 15 && ((p.z < -52.5f && direction == -1) || (p.z > 52.5f && direction == 1));
}
