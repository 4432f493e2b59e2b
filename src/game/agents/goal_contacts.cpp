// What the keeper's mover touching the ball or a player means: the sound of a save, a
// catch in his area, a ball taken at his feet outside it, and body checks and tackles.
#include <cmath>

#include "engine/audio/audio.h"
#include "engine/physics/ball_body.h"
#include "engine/scene/node.h"
#include "game/agents/fouls.h"
#include "game/agents/goal_player.h"
#include "game/laws/ball.h"
#include "game/match/game_manager.h"
#include "game/match/match_stats.h"
#include "game/shared.h"

namespace {
void down(BPlayer& who, int steps) {
    who.speed = 0;
    fall(who, steps);
}
}  // namespace

void GoalPlayer::parry() {
    // A hard shot met in a dive is pushed wide, round the post or out to the wing, rather
    // than bouncing off him back into the six-yard box.
    eng::BallBody* body = ballScript ? ballScript->body() : nullptr;
    if (!body) return;
    eng::Vec3 v = body->velocity();
    float goalward = -static_cast<float>(direction) * v.z;
    float s = v.length();
    if (s < kParrySpeed || goalward <= 0) return;
    eng::Vec3 b = ballPosition();
    float side = b.x != x ? (b.x > x ? 1.f : -1.f) : static_cast<float>(goaldir);
    body->setVelocity({side * std::max(std::abs(v.x), 0.45f * s), 0.2f * s, 0.3f * v.z});
}

void GoalPlayer::takeAtFeet() {
    nballtouched = 5;
    takePossession(40);
    aimx = laneAim(x);
    aimz = forwardAim(z, z, direction);
    ballToFeet(0.8f);
    ACrossFade("run", tt);
    speed = rnd().randFloat(0.12f, 0.16f);
    // He plays it on at once to a forward, as a kick-off taker does.
    engage = true;
}

void GoalPlayer::onMoverHit(const eng::MoverHit& hit) {
    if (!hit.node || judgingContact) return;
    const std::string& tag = hit.node->tag;
    bool isBall = tag == "ball";
    if (isBall) {
        Ball::lastTouched = teamindex;
        MatchStats::keeperTouch(teamindex);
        if (action == actionGoalStop && nsound < 1) {
            if (soundOn() && ballScript) eng::playClipAtPoint(ballScript->passClip, position(), 1);
            nsound = 15;
        }
        if (action == actionGoalStop) parry();
    }
    // A goal being celebrated leaves the ball in the net: taking it there would end the
    // celebration for everyone, and its countdown with it.
    if (Ball::hidden || phase != phasePlay || Ball::butcountdown > 0) return;
    if (action == actionShoot || action == actionGoalStop || action == actionPrepareStop || action == actionLayDownBall)
        return;
    if (!onStage || Ball::action != 1) return;
    if (tag == "team0" || tag == "team1") {
        BPlayer* Q = hit.node->get<BPlayer>();
        if (!Q) return;
        eng::Vec3 b = ballPosition();
        float kq = eng::distance(position(), Q->position());
        judgingContact = true;
        if (isUpright(Q->action) && isUpright(action) && kq < 0.8f) {
            // As for outfield players, a trip is drawn only in a challenge for the ball.
            if (eng::distance(b, Q->position()) < 5 && rnd().randFloat(0, 50) < 4) {
                down(*Q, 25 + rnd().randInt(0, 9));
                if (!(nballtouched >= 1 && rnd().randFloat(0, 4) >= 1)) callFoul(*this, *Q, ballScript);
            } else {
                CMove(hit.moveDirection * (0.8f * 2.5f * speed));
            }
        } else if (rnd().randInt(0, 9) < 6 && Q->action == actionTacle && isUpright(action) && kq < 1.08f) {
            down(*this, 30 + rnd().randInt(0, 19));
            if (Q->nballtouched < 1 || rnd().randFloat(0, 2.5f) < 1) callFoul(*Q, *this, ballScript);
            judgingContact = false;
            return;
        } else if (rnd().randInt(0, 9) <= 6 && action == actionTacle && isUpright(Q->action) && kq < 1.08f) {
            down(*Q, 30 + rnd().randInt(0, 19));
            if (nballtouched < 1 || rnd().randFloat(0, 2.5f) < 1) callFoul(*this, *Q, ballScript);
        }
        judgingContact = false;
    }
    if (!isBall) return;
    nballtouched = 7;
    if (Ball::hidden) return;
    if (action == actionTacle || action == actionFall || action == actionStand || action == actionGoalStop ||
        action == actionPrepareStop || action > 99)
        return;
    eng::Vec3 b = ballPosition();
    if (njustsent <= 0 && nstill <= 0 && Ball::butcountdown == 0 && std::abs(x) < 17 && std::abs(z) > 37 &&
        std::abs(b.z) < 52.5f) {
        // Caught from a shot or a cross, with men about his goal: some of them run home.
        takeInHands(true);
        return;
    }
    takeAtFeet();
}
