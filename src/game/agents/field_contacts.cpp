// What an outfield player's mover touching the ball or another player means in open play:
// a touch that makes him the holder, a ball knocked away by a slide, possession won or
// lost, jostling that ends in a stumble or a fall, and fouls with their cards.
#include <cmath>

#include "engine/physics/ball_body.h"
#include "engine/scene/node.h"
#include "game/agents/field_player.h"
#include "game/agents/fouls.h"
#include "game/laws/ball.h"
#include "game/match/game_manager.h"
#include "game/shared.h"

namespace {
constexpr float kLooseBallReach = 2.f;

bool isFree(int action) {
    return action == 0 || action == BPlayer::actionRun || action == BPlayer::actionReprise ||
           action == BPlayer::actionControl || action == BPlayer::actionGetBall;
}
int fallSteps(int base, int spread) { return base + rnd().randInt(0, spread); }
}  // namespace

void FieldPlayer::knockBall() {
    if (ballScript) ballScript->applyForce(45 * std::sin(roty + kPi / 3), 0, 45 * std::cos(roty + kPi / 3));
}

void FieldPlayer::giveBallTo(BPlayer& H) {
    bool isP = &H == this;
    H.nballtouched = 5;
    // A man in the middle of a kick or a header has the ball already: put back in control,
    // he would choose again at every bump of a man pressing him, and never strike it.
    if (H.striking()) return;
    if ((isP && Ball::nholded > 0) || H.nbeaten > 0) return;
    if ((H.action == actionTacle || H.action == actionFall || H.action == actionStand) && Ball::holded == H.key()) {
        Ball::nholded = 0;
        return;
    }
    // Another man's contact gives the person's man the ball without putting him on it: his
    // own run takes it up.
    bool onIt = isP || !H.hcontrolled;
    H.takePossession(Ball::nholded >= 1 ? Ball::nholded : 20, onIt ? actionControl : H.action, onIt ? 250 : H.naction);
    if (!H.hcontrolled) {
        H.aimx = laneAim(H.x);
        H.aimz = forwardAim(H.z, H.z, H.direction);
    }
    H.ballToFeet(0.8f);
    H.ACrossFade("run", H.tt);
    H.speed = 0.75f * rnd().randFloat(0.14f, 0.18f);
}

void FieldPlayer::pickUp() {
    Ball::lastPlayerTouched = number;
    BPlayer* O = nearestToBall(1 - teamindex);
    nballtouched = 5;
    if (!Ball::takeableBy(*this)) return;
    if (O && O->striking()) return;
    takePossession(20);
    aimx = laneAim(x);
    aimz = forwardAim(z, z, direction);
    setHeading(roty + (rnd().randFloat(0, 1) > 0.5f ? 3 * kPi / 4 : -3 * kPi / 4));
    ballToFeet(0.8f);
    ACrossFade("run", tt);
    speed = 0.75f * rnd().randFloat(0.14f, 0.18f);
}

bool FieldPlayer::playerContact(BPlayer& Q, eng::Vec3 d) {
    eng::Vec3 b = ballPosition();
    float d1 = eng::distance(b, position()), d2 = eng::distance(b, Q.position());
    float pq = eng::distance(position(), Q.position());
    if (d1 < 3 && d2 < 2.5f && action == actionTacle) {
        knockBall();
        fall(Q, fallSteps(25, 9));
    }
    if (action != actionControl && d1 < 2 && isFree(Q.action)) {
        giveBallTo(*this);
        return true;
    }
    if (Q.action != actionControl && d2 < 1.2f && isFree(action)) {
        giveBallTo(Q);
        return true;
    }
    bool meeting = nhit == 0;  // not pressed against anyone in the last steps
    nhit += 2;
    if (nhit >= 20) {
        if (rnd().randInt(0, 6) != 0) {
            ACrossFade("still", tt);
            action = 0;
        } else {
            fall(*this, fallSteps(25, 9));
        }
    }
    if (Q.action == actionGoalStop || Q.action == actionPrepareStop) return true;
    if (isUpright(Q.action) && isUpright(action) && pq < 0.8f) {
        // A trip is drawn when two players meet in a challenge for the ball: one of them
        // has it at his feet, or it is loose within 2 m of the one brought down. Not
        // for every step they stay in contact, nor where the lanes of the formation cross
        // far from play (a match would see two hundred falls), nor for two players running
        // past each other near it (five fouls a match, a sending-off in most).
        bool challenge = action == actionControl || Q.action == actionControl || d2 < kLooseBallReach;
        if (meeting && challenge && rnd().randFloat(0, 50) < 10) {
            fall(Q, fallSteps(25, 9));
            // Only a call the ball takes stops him: a refused one (far from the ball, or
            // with another pending) would leave him standing until the next restart.
            bool called = !(nballtouched >= 1 && rnd().randFloat(0, 2) >= 1);
            if (called && callFoul(*this, Q, ballScript)) action = actionWaitStill;
            CMove(d * (-2.5f * speed));
        } else {
            CMove(d * (2.5f * speed));
            CMove(d * (-2.5f * speed));
        }
        return true;
    }
    if (Q.action == actionTacle && rnd().randFloat(0, 5) < 5 && isUpright(action) && pq < 1.08f) {
        fall(*this, fallSteps(30, 19));
        if (Q.nballtouched < 1 || rnd().randFloat(0, 2) < 1) callFoul(Q, *this, ballScript);
        return true;
    }
    if (action == actionTacle && rnd().randFloat(0, 10) < 7 && isUpright(Q.action) && pq < 2) {
        fall(Q, fallSteps(30, 19));
        if (nballtouched < 1 || rnd().randFloat(0, 2) < 1) callFoul(*this, Q, ballScript);
    }
    return false;
}

void FieldPlayer::onMoverHit(const eng::MoverHit& hit) {
    if (!hit.node || judgingContact) return;
    const std::string& tag = hit.node->tag;
    bool isBall = tag == "ball";
    if (isBall) {
        Ball::lastTouched = teamindex;
        Ball::lastPlayerTouched = number;
        if (action == actionTacle) {
            knockBall();
            return;
        }
    }
    if (phase != phasePlay) return;
    // While a goal is celebrated the ball lies in the net, still in open play: nobody takes it.
    if (action == actionShoot || action == actionFall || action > 23 || Ball::action != 1 || Ball::butcountdown > 0)
        return;
    judgingContact = true;
    bool stop = false;
    if (tag.rfind("team", 0) == 0)
        if (BPlayer* Q = hit.node->get<BPlayer>()) stop = playerContact(*Q, hit.moveDirection);
    judgingContact = false;
    if (stop || Ball::hidden || !isBall) return;
    if (action == 0 || action == actionRun || action == actionReprise || action == actionGetBall) pickUp();
}
