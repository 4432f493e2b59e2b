// A player from the moment a ball is played to him until he lets it go: running onto it,
// receiving it, and, while he has it, the computer's and the person's choices between
// carrying it on, crossing, passing and shooting.
#include <cmath>

#include "engine/anim/animator.h"
#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/physics/ball_body.h"
#include "engine/scene/node.h"
#include "game/laws/ball.h"
#include "game/league/choices.h"
#include "game/match/game_manager.h"
#include "game/players/bplayer.h"
#include "game/shared.h"

namespace {
// Distance over the ground, so a high ball straight above him counts as reached.
float hdist(eng::Vec3 a, eng::Vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); }
bool isReception(const std::string& oa) { return oa == "control" || oa == "bcontrol" || oa == "heading"; }
}  // namespace

// Shifts a player's lane by a random amount: from x = 10 outwards to 10 to 13, from x = 31 back
// inwards to 28 to 31. Near the middle x itself is dropped, and x = 4 gives anything from 0 to 6
// on the same side.
float laneAim(float x) {
    float s = x > 0 ? 1.f : -1.f;
    float ax = std::abs(x);
    if (ax > 6 && ax < 29) return x + eng::rng().randInt(0, 3) * s;
    if (ax > 29) return x - eng::rng().randInt(0, 3) * s;
    return eng::rng().randInt(0, 6) * s;
}

// Aims 10 further up the pitch, less when refz is close to the goal line. With dir 1, z and refz
// at 20 give 30; at 45 the factor is 5.5 / 52.5, about 0.1, and the aim is about 46.
float forwardAim(float z, float refz, int dir) {
    float D = static_cast<float>(dir);
    float v = 10 * D;
    float f = (refz + v) * D < 52.5f ? 1.f : std::abs((50.5f * D - z) / 52.5f);
    return z + f * v;
}

// The keeper is taken to be index 0 of the other roster. The result can be null, so callers test
// it.
BPlayer* BPlayer::opposingKeeper() const {
    std::vector<BPlayer*>& other = roster(1 - teamindex);
    return other.empty() ? nullptr : other[0];
}

BPlayer* BPlayer::passCandidate() const {
    int c = teamindex == 0 ? GameManager::candidate1 : GameManager::candidate2;
    std::vector<BPlayer*>& own = roster(teamindex);
    if (c < 0 || c >= static_cast<int>(own.size())) return nullptr;
    // The director's choice lags a few frames behind the ball: never pass to oneself.
    return own[c] == this ? nullptr : own[c];
}

// True while the keeper is still between this player and the goal he attacks; past the keeper
// there is nobody to warn.
bool BPlayer::nearerMiddleThan(const BPlayer& keeper) const {
    return direction == 1 ? z < keeper.z : z > keeper.z;
}

// True when the other player is the one more than 2 behind, seen along the attack: with direction
// 1, z = 20 against 17 gives 18 > 17. control() uses it to drop a pass that would go backwards.
bool BPlayer::moreThan2mBehind(const BPlayer& other) const {
    return direction == 1 ? z - 2 > other.z : z + 2 < other.z;
}

bool BPlayer::teamSteered() const { return teamindex == 0 ? GameManager::human1 : GameManager::human2; }

void BPlayer::loseControl() {
    action = 0;
    // His count of the spell on the ball would keep him standing for seconds.
    naction = 0;
}

// The order matters. The old action is tested before it is overwritten, so a ball he was running
// onto is stopped. The loop then takes control from whoever had it, possibly this player too, so
// his own action and naction are written last.
void BPlayer::takePossession(int protect, int then, int steps) {
    Ball::changeHolder(key());
    Ball::nholded = protect;
    if (action == actionGetBall && ballScript && ballScript->body()) ballScript->body()->setVelocity({});
    for (int t = 0; t < 2; ++t)
        for (BPlayer* p : roster(t))
            if (p && p->action == actionControl) p->loseControl();
    action = then;
    naction = steps;
}

void BPlayer::ballToFeet(float reach) {
    if (!ball) return;
    if (ballScript && ballScript->body()) ballScript->body()->setVelocity({});
    ball->setPosition({x + reach * sroty, ball->position().y, z + reach * croty});
}

void BPlayer::getball() {
    // Someone else has the ball at his feet: the pass is not coming, and waiting for it
    // stood a receiver still for the rest of his five seconds.
    if (const BPlayer* c = Ball::carrier(); c && c != this) {
        ACrossFade("still", tt);
        speed = 0;
        action = 0;
        naction = nsame = 0;
        update_ = true;  // he chooses where to go at once
        return;
    }
    eng::Vec3 b = ballPosition();
    eng::Vec3 p = position();
    float dist = eng::distance(b, p);
    // Whoever plays the pass sets naction to 250, so he turns to the ball on the first call and
    // again at multiples of 25. In between he keeps his line, and a reception under way is not
    // disturbed.
    if ((naction == 250 || naction % 25 == 0) && (oa == "still" || oa == "run" || oa == "walk")) {
        setHeading(std::atan2(b.x - x, b.z - z));
        speed = dist > 20 ? 0.17f : 0.07f;
    }
    eng::BallBody* body = ballScript ? ballScript->body() : nullptr;
    float bs = body ? body->velocity().length() : 0.f;
    // Where the next step would put him. If that is further from the ball than he is now, running
    // on is pointless and he gets ready to receive instead.
    eng::Vec3 next{p.x + speed * sroty, 0, p.z + speed * croty};
    float d2 = hdist(next, b), d3 = hdist(p, b);
    auto startReception = [&](float controlHeight) {
        // The ball's height picks the animation: with a limit of 1.2, a ball at 1 is controlled
        // low, one at 1.8 gives bcontrol and one at 2.3 a header.
        const char* a = b.y <= controlHeight ? "control" : b.y > 2.15f ? "heading" : "bcontrol";
        ACrossFade(a, tt);
        turning = true;
        didturning = false;
        // Stops the run further down until something sets it again, so he does not slide along
        // during the reception.
        canmove = false;
        tturning = now() + 0.15f;
    };
    if (d2 > d3 && dist < 0.5f * bs && !isReception(oa)) {
        ELOG_DEBUG("magnitude:{}", bs);
        startReception(1.2f);
        naction = 0;
        action = actionWaitControl;
    } else if (d2 <= d3 && canmove) {
        CMove({sroty * speed, 0, speed * croty});
    }
    // Reach grows with the ball's speed up to 4.25: at speed 10 he takes it from 2.5 away, at 20
    // from 4.25. A ball at rest, or one without a body, gives zero and is not taken here.
    if (dist < 4.25f && dist < 0.25f * bs) {
        ELOG_DEBUG("magnitude00:{}", bs);
        nballtouched = 5;
        // A holder who is tackling, falling or getting up gives up his protection and does not
        // take the ball again.
        if ((action == actionTacle || action == actionFall || action == actionStand) && Ball::holded == key()) {
            Ball::nholded = 0;
            return;
        }
        // A pass met at speed is his to bring under control first, a stride ahead of him.
        takePossession(Ball::nholded >= 1 ? Ball::nholded : 20, actionWaitControl, 0);
        ballToFeet(1);
    } else if (dist < 6.5f && !isReception(oa)) {
        startReception(1.f);
    }
    // For the first 0.15 after a reception starts, animEnded() is not consulted, so the end of the
    // animation before it cannot cut the reception short.
    if (isReception(oa) && now() > tturning && animEnded()) {
        ACrossFade("still", tt);
        speed = 0;
        action = 0;
    }
    if (turnBackAtBoundary(roty)) {
        action = actionRun;
        setHeading(roty);
    }
    if (eng::distance({aimx, 0, aimz}, position()) < 0.15f) speed = 0.05f;
    oldpos = position();
}

// Puts a receiver into actionReprise. release() leaves such a player alone unless told otherwise,
// so a pass in the air does not send him running.
void BPlayer::waitForTheBallInTheAir(int freeze) {
    ACrossFade("still", tt);
    nstill = freeze;
    nballaway = 0;
    action = actionReprise;
}

void BPlayer::waitControl() {
    // Holds him until the reception has played through and its blend is done; with another
    // animation he runs on at once, at 0.119 to 0.153.
    if (isReception(oa) && (animTime() < 1 || (animator && animator->isBlending()))) return;
    ACrossFade("run", tt);
    action = actionRun;
    speed = 0.85f * eng::rng().randFloat(0.14f, 0.18f);
}

void BPlayer::waitAnim() {
    if (!animEnded()) return;
    ACrossFade("still", tt);
    speed = 0;
    action = 0;
}

// Gives the keeper the shot's force split along x and z and clears his earlier stop and counters,
// so he begins to prepare afresh. Calling it again for the same shot simply restarts that.
void BPlayer::warnKeeper(BPlayer& keeper, float d, float a, const char* line) {
    keeper.bshootfx = d * std::sin(a);
    keeper.bshootfz = d * std::cos(a);
    keeper.stopdone = false;
    keeper.action = actionPrepareStop;
    keeper.nstill = 0;
    keeper.naction = -1;
    ELOG_DEBUG("{}", line);
}

// Turns a chosen force and direction into a kick. The lift, shootfy, must already be set by the
// caller, because strikeByHeight() scales it along with the two ground components.
void BPlayer::release(float d, float a, BPlayer* r, bool receiverEvenIfWaiting, bool atGoal) {
    prepareKick(atGoal);
    Ball::nholded = 0;
    // The count of his spell on the ball goes with it: left running, it would keep him
    // standing for seconds after the kick.
    naction = 0;
    shootforce = d;
    setHeading(a);
    eng::Vec3 b = ballPosition();
    // The ball is stopped and set 0.6 ahead along the new heading, so its old motion does not mix
    // with the kick.
    if (ballScript && ballScript->body()) ballScript->body()->setVelocity({});
    ball->setPosition({x + 0.6f * sroty, b.y, z + 0.6f * croty});
    shootfx = d * sroty;
    shootfz = d * croty;
    // Has to follow the two lines above, whose values it scales by height, and come before the
    // receiver is given them as pfx and pfz.
    strikeByHeight(b.y, d);
    nshoot = 20;
    if (r && (receiverEvenIfWaiting || r->action != actionReprise)) {
        // 250 makes getball() turn him to the ball on its first call.
        r->naction = 250;
        r->action = actionGetBall;
        r->pfx = shootfx;
        r->pfz = shootfz;
        r->ACrossFade("run", r->tt);
    }
    BPlayer* k = opposingKeeper();
    if (k && isPassToGoal() && !Ball::hidden && nearerMiddleThan(*k)) warnKeeper(*k, d, a, "BALL SHOOT GOAL");
}

// Picks the strike by the ball's height and trades ground force for lift. With 100 along the
// ground and 40 up, a ball at 0.5 leaves with 120 and 40, one at 1 with 80 and 52, and a header
// with 45 and 60.
void BPlayer::strikeByHeight(float h, float d) {
    if (h < 0.3f) {
        action = actionShoot;
        tshoot = now() + 0.15f;
        ACrossFade(d > sforce ? "shoot" : "pass", tt);
    } else if (h < 0.6f) {
        ACrossFade(direction == 1 ? "repriseleft" : "repriseright", tt);
        action = actionVole;
        shootfx *= 1.2f;
        shootfz *= 1.2f;
    } else if (h < 1.2f) {
        shootfx *= 0.8f;
        shootfz *= 0.8f;
        shootfy *= 1.3f;
        ACrossFade("bicycle", tt);
        action = actionBycicle;
    } else {
        action = actionHead;
        shootfx *= 0.45f;
        shootfz *= 0.45f;
        shootfy *= 1.5f;
        ACrossFade("heading", tt);
    }
}

void BPlayer::halfTurnTest() {
    // A change close to pi is a half turn, which is flagged for its own handling instead of being
    // smoothed. The difference is not wrapped: 3.0 to -3.0 counts as 6, is no half turn and goes
    // to smoothHeading().
    float turn = std::abs(roty1 - jroty);
    if (turn > 2.9f && turn < 3.4f && !turning) {
        willTurn = true;
        troty = jroty;
    } else {
        willTurn = false;
        smoothHeading();
    }
    roty1 = roty;
}

// Ties the ball to him while it is within about 1.4, since the test is on the squared distance.
// After 26 such calls in a row his team counts as the attacking one; a single call out of reach
// starts the count again.
void BPlayer::keepBallAtFeet() {
    if (ballSqrDist() >= 2) {
        nhold = 0;
        return;
    }
    nhold += 1;
    if (nhold >= 26) GameManager::attackteam = teamindex;
    float psi = (player ? player : node)->yaw();
    float h = ball->position().y;
    // The ball goes 1 ahead of where the model faces. A ball above 0.6 comes down by 0.1 per call,
    // so it does not snap to the grass.
    ball->setPosition({x + std::sin(psi), h > 0.6f ? h - 0.1f : h, z + std::cos(psi)});
}

void BPlayer::dribble() {
    nsame -= 1;
    if (speed == 0) {
        ACrossFade("run", tt);
        speed = 0.975f * eng::rng().randFloat(0.12f, 0.18f);
    }
    Ball::holded = key();
    if (turnBackAtBoundary(jroty)) action = actionRun;
    // A new line is chosen when nsame runs out, then kept for 40 calls: up to 4 either side of the
    // middle, at 95 to 100 percent of acage[0].
    if (nsame < 1) {
        nsame = 40;
        aimz = acage[0] * eng::rng().randFloat(0.95f, 1);
        aimx = eng::rng().randFloat(-4, 4);
        jroty = std::atan2(aimx - x, aimz - z);
    }
    carryStep();
}

// The ball is placed after the move, otherwise it would trail him by one step.
void BPlayer::carryStep() {
    halfTurnTest();
    CMove({sroty * speed, 0, speed * croty});
    keepBallAtFeet();
}

bool BPlayer::ballGotAway() {
    Ball::lastPlayerTouched = number;
    // Squared again: the ball is lost beyond about 3.3.
    if (ballSqrDist() <= 11) return false;
    action = actionRun;
    Ball::nholded = 0;
    update_ = true;
    return true;
}

// The computer's choice for one call. The branches below leave d at zero unless they settle on a
// kick; a positive d goes to release(), and anything else ends in dribble(), so he keeps carrying
// the ball while nothing suits.
void BPlayer::control() {
    ballGotAway();
    nballtouched = 5;
    Ball::lastTouched = teamindex;
    shootfy = 0;
    goal = opposingKeeper();
    BPlayer* r = passCandidate();
    float d = 0, a = 0;
    eng::Vec3 b = ballPosition();
    auto angleTo = [&](float tx, float tz) { return std::atan2(tx - b.x, tz - b.z); };
    float dir = static_cast<float>(direction);
    float az = std::abs(z);
    auto warn = [&](const char* line) {
        if (goal && !Ball::hidden && nearerMiddleThan(*goal)) warnKeeper(*goal, d, a, line);
    };
    bool shot = false;
    // bdist is a squared distance, so 25 means the keeper is within 5 of the ball. Otherwise
    // finishing starts halfway between the halfway line and the goal line.
    bool finishing = (goal && goal->bdist < 25) || (direction == -1 && z < -26.25f) || (direction == 1 && z > 26.25f);
    if (finishing) {
        // The lane for shooting widens towards goal: 3.5 either side at |z| = 40 and 8.5 on the
        // goal line. Further out than 31.25 the limit is below zero, so he counts as wide wherever
        // he is.
        if (std::abs(x) > 8.5f - (52.5f - az) / 2.5f) {
            aimx = 0;
            aimz = dir * (52.5f - eng::rng().randInt(3, 6));
            if (r) {
                ELOG_DEBUG(" DEVICE H PASSS  PLAYER FOUND:{}", eng::time::deltaTime());
                a = angleTo(r->x, r->z);
                float s = eng::distance(r->position(), position());
                if (!moreThan2mBehind(*r)) {
                    nstill = static_cast<int>(r->bdist);
                    shootfy = static_cast<float>(eng::rng().randInt(50, 79));
                    r->waitForTheBallInTheAir(5 * static_cast<int>(r->bdist));
                    d = kforce * 350 + s * 12 * kforce;
                }
            } else if (eng::rng().randInt(0, 49) == 0 || (direction == -1 && z < -48.5f) ||
                       (direction == 1 && z > 48.5f)) {
                aimx = shotAimX();
                aimz = dir * (52.5f - eng::rng().randFloat(1, 4));
                a = angleTo(aimx, aimz);
                d = kforce * 350 + (52.5f - az) * 12 * TeamChoice::t2force;
                shootfy = static_cast<float>(eng::rng().randInt(45, 89));
                warn("BALL CENTRE TO GOAL");
            }
        } else if (eng::rng().randFloat(0, az) < 7 || az > 42.5f || (goal && goal->bdist < 25)) {
            aimShot(d, a);
            shot = true;
        }
    } else {
        std::vector<BPlayer*>& own = roster(teamindex);
        bool consider = true;
        // At the kick-off 9 and 10 play to each other. The partner's engage is cleared so that he
        // does not take a second kick-off when the ball reaches him.
        if (engage) {
            shootfy = 0;
            fk = number == 10 ? 9 : 10;
            if (fk < static_cast<int>(own.size()) && own[fk]) own[fk]->engage = false;
        } else if (eng::rng().randInt(0, 4) != 0) {
            // One look for a team-mate in five steps: at one in ten the carrier ran into a
            // tackle long before the ball went wide.
            consider = false;
        } else {
            shootfy = 0;
        }
        // One team-mate is looked at per call, and fk remembers whose turn it is. It runs from 10
        // down to -6: the negative values map to 10 down to 5 again, for a second look with a
        // softer pass, and then it starts over.
        int ci = fk >= 0 ? fk : fk + 11;
        BPlayer* c = consider && ci >= 0 && ci < static_cast<int>(own.size()) ? own[ci] : nullptr;
        if (c) {
            bool qualifies;
            if (fk >= 0 && engage) {
                // The kick-off partner may have been sent off.
                qualifies = c->onStage;
                engage = false;
            } else {
                bool ahead = direction == 1 ? c->z > b.z : c->z < b.z;
                // Wide men are preferred: one at x = 0 passes the draw about 29 percent of the
                // time, one beyond 24 every time. The limits on bdist are squares, about 4.9 to
                // 34.6 from the ball.
                qualifies = eng::rng().randFloat(0, 34 - std::abs(c->x)) < 10 && c->bdist > 24 && c->bdist < 1200 &&
                            ahead && c->onStage;
                if (qualifies && fk >= 0) engage = false;
            }
            if (!qualifies) {
                fk -= 1;
                if (fk < -6) fk = 10;
            } else {
                a = angleTo(c->x, c->z);
                float s = eng::distance(c->position(), b);
                c->nsame = static_cast<int>(s);
                nstill = static_cast<int>(2 * s);
                float base = fk >= 0 ? kforce * 500 + s * 9 * kforce : kforce * 450 + s * 6 * kforce;
                // The lift is nothing or a tenth of the force, and it is paid for as in
                // loftReduction(): a base of 600 with a lift of 60 leaves 600 - 60 - 36 = 504.
                float m = base / 10 * static_cast<float>(eng::rng().randInt(0, 1));
                shootfy = m;
                if (!moreThan2mBehind(*c)) {
                    d = base - (m > 30 ? m : 0) - (m > 45 ? 0.6f * m : 0) - (m > 60 ? 0.4f * m : 0);
                    r = c;
                }
            }
        }
    }
    // A kick chosen in the middle of a turn is dropped, and the choice is made afresh on the next
    // call.
    if (d > 0 && !turning) {
        release(d, a, r, false, shot);
        return;
    }
    dribble();
}

float shotAimX(float widest) {
    // From within the keeper's reach to just wide of the post (3.57): a shot may be
    // saved, go in or miss. Aimed only at 2.4 to 3.2, every shot beat the keeper's dive
    // and none could go wide.
    float ax = eng::rng().randFloat(1.f, widest);
    return eng::rng().randFloat(0, 1) > 0.5f ? ax : -ax;
}

void BPlayer::aimShot(float& d, float& a, float widest) {
    eng::Vec3 b = ballPosition();
    float dir = static_cast<float>(direction);
    aimz = dir * 52.5f;
    aimx = shotAimX(widest);
    a = std::atan2(aimx - b.x, aimz - b.z);
    // The further out, the harder: at |z| = 40 the second term is 12.5 * 8 = 100 times t2force.
    d = kforce * 500 + (52.5f - std::abs(z)) * 8 * TeamChoice::t2force;
    shootfy = static_cast<float>(eng::rng().randInt(45, 89));
    if (goal && !Ball::hidden && nearerMiddleThan(*goal)) warnKeeper(*goal, d, a, "BALL SHOOT GOAL");
}

void BPlayer::hcontrol() {
    bool& tackleButton = teamindex == 0 ? GameManager::tacling : GameManager::tacling2;
    bool& shootButton = teamindex == 0 ? GameManager::shoot : GameManager::shoot2;
    // The tackle comes first and uses up a shot pressed with it, so the shot does not go off after
    // the tackle.
    if (tackleButton) {
        shootButton = false;
        startTacle();
        Ball::lastTouched = teamindex;
        Ball::lastPlayerTouched = number;
        return;
    }
    Ball::lastPlayerTouched = number;
    eng::Vec3 b = ballPosition();
    if (std::abs(b.x - x) + std::abs(b.z - z) > 2.5f) {
        action = actionRun;
        Ball::nholded = 0;
        update_ = true;
        return;
    }
    nballtouched = 5;
    Ball::lastTouched = teamindex;
    goal = opposingKeeper();
    BPlayer* r = passCandidate();
    jroty = teamindex == 0 ? GameManager::jroty : GameManager::jroty2;
    bool S = shootButton;
    bool P = teamindex == 0 ? GameManager::pass : GameManager::pass2;
    int G = teamindex == 0 ? GameManager::jshootforce : GameManager::jshootforce2;
    shootfy = 0;
    halfTurnTest();
    // The shoot button triggers the kick and the pass button changes its kind: both with a
    // candidate make a pass to him, both without one a long clearance along the stick, shoot alone
    // a shot.
    if (S) {
        float d = 0, a = 0;
        if (P && r) {
            ELOG_DEBUG(" H PASSS  PLAYER FOUND:{}", eng::time::deltaTime());
            a = std::atan2(r->x - b.x, r->z - b.z);
            float s = eng::distance(r->position(), position());
            nstill = static_cast<int>(r->bdist);
            shootfy = static_cast<float>(eng::rng().randInt(50, 79));
            r->waitForTheBallInTheAir(5 * static_cast<int>(r->bdist));
            d = kforce * 320 + s * 12 * kforce;
        } else if (P) {
            ELOG_DEBUG(" H PASSS DEGAGE  UNFOUND:{}", eng::time::deltaTime());
            a = jroty;
            shootfy = static_cast<float>(eng::rng().randInt(45, 89));
            d = kforce * 600 * TeamChoice::t1force;
        } else {
            a = jroty;
            nstill = 50;
            shootfy = static_cast<float>(eng::rng().randInt(45, 89));
            // The force comes from the stick's side: 5 gives 500 * kforce * t1force. At zero
            // nothing is released and he carries on with the ball.
            d = static_cast<float>(G) * 100 * kforce * TeamChoice::t1force;
            if (goal && !Ball::hidden && nearerMiddleThan(*goal)) warnKeeper(*goal, d, a, "H SHOOT");
        }
        if (d > 0) {
            // The shot's receiver runs onto it, but it is not played to him.
            release(d, a, r, true, !(P && r) && aimedAtGoal(a));
            return;
        }
    }
    balltouch = 3;
    speed = teamindex == 0 ? GameManager::jspeed : GameManager::jspeed2;
    moveAtSpeed();
    // Last, so that the ball is placed by his position after the move.
    keepBallAtFeet();
}
