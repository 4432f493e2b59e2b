#include "game/laws/ball.h"

#include <algorithm>
#include <cmath>

#include "engine/core/clock.h"
#include "engine/core/prefs.h"
#include "engine/core/random.h"
#include "engine/input/input.h"
#include "engine/physics/ball_body.h"
#include "engine/render/components.h"
#include "engine/scene/scene.h"
#include "game/league/choices.h"
#include "game/match/camera_script.h"
#include "game/match/game_manager.h"
#include "game/match/match_stats.h"
#include "game/players/bplayer.h"
#include "game/shared.h"

// A device with no stored preference reads as 1, so sound starts switched on.
bool soundOn() { return eng::prefs().getInt("sound", 1) == 1; }

void Ball::awake() {
    hidden = false;
    ball = node;
    body_ = node->get<eng::BallBody>();
    if (eng::Node* cam = node->scene()->findWithTag("stadiumCamera")) cameraScript = cam->get<CameraScript>();
    nextholder = {0, 0};
    // A new match does not start with the last one's side in possession; the second half
    // goes on from the first.
    if (GameManager::halftime == 0) holderteam = 0;
    butcountdown = 0;
    holded = 0;
    // Protection left by the last scene would keep everyone off the ball at the kick-off.
    nholded = 0;
    // A foul left pending by the last scene (a half ended while the referee ran to it)
    // would refuse every later foul, or fire during this walk-on.
    nfault = 0;
    bfcard = 0;
    isPenalty = false;
    nwall = 0;
    placeOnGround(0, 0);
    action = 1;
    movewy = false;
    phase = 1;
    if (cameraScript) cameraScript->target = ball;
}

void Ball::placeOnGround(float px, float pz) {
    node->setPosition({px, restHeight, pz});
    if (body_) body_->setVelocity({});
}

void Ball::pin() {
    eng::Vec3 p = node->position();
    node->setPosition({p.x, restHeight, p.z});
    if (body_) {
        body_->setVelocity({});
        if (!body_->isKinematic()) body_->setKinematic(true);
    }
}

void Ball::update() {
    gphase = phase;
    float zetime = GameManager::instance ? GameManager::instance->zetime : 0;
    // A running goal countdown keeps the ball pinned even in phase 10. Without a GameManager the
    // clock reads 0, which counts as running.
    bool free = (phase == 10 || hidden) && butcountdown <= 0 && zetime >= 0;
    if (free) {
        if (body_ && body_->isKinematic()) body_->setKinematic(false);
    } else {
        pin();
    }
}

void Ball::applyForce(float xforce, float yforce, float zforce) {
    if (body_) body_->addForce({xforce, yforce, zforce});
}

// True only in open play, with the first player of team 1 in phase 10; setFault and setCelebrate
// give up when it is false.
bool Ball::restartAllowed() const {
    return action == 1 && !GameManager::team1Players.empty() && GameManager::team1Players[0] &&
           GameManager::team1Players[0]->phase == 10;
}

void Ball::fixedUpdate() {
    gphase = phase;
    baction = action;
    eng::Vec3 p = node->position();
    if (p.y < -5 && !hidden) {
        float nx = p.x < -36 ? 32 : std::min(p.x, 36.f);
        float nz = p.z < -54.5f ? 50.5f : std::min(p.z, 54.5f);
        placeOnGround(nx, nz);
        p = node->position();
    }
    MatchStats::watchShot(p, body_ ? body_->velocity().length() : 0.f);
    MatchStats::watchPass();
    if (hidden) {
        if (body_) body_->setVelocity({});
        node->setPosition({p.x, -10, p.z});
        if (butcountdown >= 1 && butcountdown <= 100) {
            hidden = false;
            if (auto* r = node->get<eng::MeshRenderer>()) r->visible = true;
            for (auto* roster : {&GameManager::team1Players, &GameManager::team2Players})
                if (!roster->empty() && (*roster)[0] && (*roster)[0]->playerBall)
                    if (auto* r = (*roster)[0]->playerBall->get<eng::MeshRenderer>()) r->visible = false;
        }
        return;
    }
    x1 = x;
    z1 = z;
    x = p.x;
    z = p.z;
    if (nfault >= 1) {
        nfault -= 1;
        if (nfault == 0) doFault();
    }
    if (movewy && p.y > 1.5f) {
        if (std::abs(p.z) > std::abs(bfwz) - 1) {
            applyForce(0, -20 * std::abs(bfwz) - 60, 0);
            node->setPosition({p.x, p.y - 0.15f, p.z});
            p = node->position();
        }
        if (p.y < 2) movewy = false;
    }
    if (MenuChoice::debug) debugKeys();
    if (nholded >= 1) nholded -= 1;

    if (std::abs(p.x) > limitx && action != 10) setSidekick();
    if (GameManager::team1Players.size() < 2 || GameManager::team2Players.size() < 2) return;
    int dir1 = GameManager::team1Players[1]->direction;
    int dir2 = GameManager::team2Players[1]->direction;
    // A corner when the side attacking that goal did not touch the ball last.
    if (action != 10 && ((p.z < -52.9f && std::abs(x) > 3.53f) || p.z < -53.5f) && butcountdown <= 0) {
        if ((dir1 == -1 && lastTouched == 1) || (dir2 == -1 && lastTouched == 0))
            setCorner(-1);
        else
            set6metre(1);
    }
    if (action != 10 && ((p.z > 52.9f && std::abs(x) > 3.53f) || p.z > 53.5f) && butcountdown == 0) {
        if ((dir1 == 1 && lastTouched == 1) || (dir2 == 1 && lastTouched == 0))
            setCorner(1);
        else
            set6metre(-1);
    }
    if (butcountdown == 10) {
        butcountdown = 0;
        lineUpForKickOff();
    }
}

void Ball::debugKeys() {
    eng::Input& in = eng::input();
    if (in.keyDownInStep(eng::Key::E)) {
        GameManager::team1Score = 2 + eng::rng().randInt(1, 2);
        GameManager::team2Score = eng::rng().randInt(1, 2);
        GameManager::halftime = 1;
        if (GameManager::instance)
            GameManager::instance->zetimestart = static_cast<float>(eng::time::awakeSinceStartup()) - 148;
    }
    if (in.keyDownInStep(eng::Key::F)) {
        exitnumber = 10;
        eng::Vec3 p = node->position();
        setFault(p.z < 0 ? 1 : 0, p.x, p.z, p.x, p.z, 0);
    }
    if (in.keyDownInStep(eng::Key::C)) setCorner(0);
    if (in.keyDownInStep(eng::Key::S)) setSidekick();
}

void Ball::onCollisionEnter(const eng::Collision& c) {
    if (!c.node) return;
    const std::string& tag = c.node->tag;
    eng::Vec3 p = node->position();
    if (tag == "poteau" && soundOn()) eng::playClipAtPoint(poteauClip, p, volume);
    if (tag == "ad" && p.y < 1.3f && soundOn()) eng::playClipAtPoint(adClip, p, volume);
    if (action != 1 || GameManager::team1Players.empty() || !GameManager::team1Players[0] ||
        GameManager::team1Players[0]->phase != 10 || (tag != "team0" && tag != "team1"))
        return;
    // Recorded before takeContact, so a touch that does not win the ball still decides corners and
    // goal kicks.
    lastTouched = tag == "team0" ? 0 : 1;
    if (BPlayer* pl = c.node->get<BPlayer>()) takeContact(*pl);
}

BPlayer* Ball::holder() {
    const auto& side = roster(holded / 11);
    int n = holded % 11;
    return holded >= 0 && n < static_cast<int>(side.size()) ? side[n] : nullptr;
}

BPlayer* Ball::carrier() {
    BPlayer* h = holder();
    return h && h->action == BPlayer::actionControl ? h : nullptr;
}

void Ball::changeHolder(int key) {
    BPlayer* loser = holder();
    // Only a man who had the ball at his feet loses it: a kick leaves the kicker the holder
    // (and a shot leaves key 0, team 1's keeper's). Above Easy, where the nearest man presses
    // the ball, long enough for the winner to get away; at Easy the scramble is the plain
    // rules' game, but two men in contact must not hand the ball to and fro every step.
    if (loser && loser->teamindex != key / 11 && loser->action == BPlayer::actionControl)
        loser->nbeaten = GameManager::difficulty >= difficultyNormal ? 40 : 3;
    holded = key;
}

bool Ball::strikeUnderway() {
    const BPlayer* h = holder();
    return h && h->striking();
}

bool Ball::takeableBy(const BPlayer& p) {
    return nholded <= 0 && p.nbeaten <= 0 && (holded == p.key() || !strikeUnderway());
}

void Ball::takeContact(BPlayer& P) {
    if (hidden || action != 1 || butcountdown > 0 || P.number > 10) return;
    int a = P.action;
    if (a != BPlayer::actionRun && a != BPlayer::actionReprise && a != BPlayer::actionControl &&
        a != BPlayer::actionGetBall)
        return;
    if (eng::distance(node->position(), P.position()) >= 2) return;
    P.nballtouched = 5;
    if (!takeableBy(P)) return;
    // Back on a ball he had at his feet he wins no fresh protection.
    P.takePossession(P.action == BPlayer::actionControl ? 0 : 20, BPlayer::actionControl, 0);
    if (!P.hcontrolled) {
        P.aimx = laneAim(P.x);
        P.aimz = forwardAim(P.z, z, P.direction);
    }
    P.ballToFeet(0.8f);
    P.ACrossFade("run", P.tt);
    P.speed = 0.75f * eng::rng().randFloat(0.14f, 0.18f);
}
