// The ball's restart and foul entry points. A ball out of play sends every player and
// official to a position with a new action; the taker's kick returns the play state to open
// play.
#include <algorithm>
#include <cmath>
#include <string>

#include "engine/gui/message_box.h"
#include "engine/physics/character_mover.h"
#include "engine/scene/node.h"
#include "game/laws/ball.h"
#include "game/league/choices.h"
#include "game/league/saved_progress.h"
#include "game/match/camera_script.h"
#include "game/match/game_manager.h"
#include "game/match/scene_dressing.h"
#include "game/players/bplayer.h"
#include "game/shared.h"

namespace {
// The side attacking in direction d this half.
int sideOf(int d) { return GameManager::team1Players.size() > 1 && GameManager::team1Players[1]->direction == d ? 0 : 1; }

void sendTo(BPlayer& p, float ax, float az, int act, float speed) {
    p.aimx = ax;
    p.aimz = az;
    p.action = act;
    p.headTowards(ax, az);
    p.speed = speed;
    p.ACrossFade("run", p.tt);
}
float runSpeed() { return rnd().randFloat(0.14f, 0.2f); }

// The assistants raise their flags and face along the touchline.
void raiseFlags(int liftdirection, float bz) {
    for (std::size_t i = 1; i < GameManager::referees.size(); ++i) {
        BPlayer* a = GameManager::referees[i];
        if (!a) continue;
        a->action = BPlayer::actionLiftFlag;
        a->liftdirection = liftdirection;
        a->kickphase = 1;
        float az = Ball::z > bz ? bz + 3 : bz - 3;
        // Keeps him away from the corner: for a ball at z -49, an aim of -52 becomes -46.5.
        if (std::abs(az) > 50.5f) az = az > 0 ? 46.5f : -46.5f;
        a->aimz = az;
        a->setHeading(std::atan2(0.f, az - a->z));
        a->speed = rnd().randFloat(0.14f, 0.2f);
        a->ACrossFade("run", a->tt);
    }
}
}  // namespace

// The side that did not touch the ball last throws. Setting action to 10 stops fixedUpdate() from
// calling this again while the ball is still over the touchline; bfx and bfz keep the place where
// it went out.
void Ball::setSidekick() {
    if (!restartAllowed()) return;
    eng::Vec3 b = node->position();
    float S = signOf(b.x);
    int throwing = 1 - lastTouched, defending = lastTouched;
    bfx = b.x;
    bfz = b.z;
    // Defenders close in on the throw by a random share: from home x 0 with S = 1, the aim falls
    // between 0.6 and about 16.7. The keeper goes back to his own goal.
    for (BPlayer* p : roster(defending)) {
        if (!p || p->number > 10) continue;
        if (p->number == 0)
            sendTo(*p, 0, (52.5f - rnd().randFloat(0.5f, 1.5f)) * static_cast<float>(-p->direction), BPlayer::actionSidekick,
                   runSpeed());
        else
            sendTo(*p, 34.6f * S - (34 * S - p->orix) / rnd().randFloat(1, 1.9f),
                   b.z - (b.z - p->z) / rnd().randFloat(1.2f, 2.2f), BPlayer::actionSidekick, runSpeed());
        p->kickphase = 0;
    }
    action = 10;
    const std::vector<BPlayer*>& side = roster(throwing);
    // Anything outside 1 to 10 becomes 1, so the keeper does not throw. The roster must hold
    // entries 0 to 10 for the lookups below.
    int n = GameManager::closer[defending];
    if (n <= 0 || n > 10) n = 1;
    // Redraws among numbers 1 to 9 end: after a few, any outfield player on the pitch throws.
    for (int tries = 0; tries < 30 && !(side[n] && side[n]->onStage); ++tries) n = rnd().randInt(1, 9);
    for (int k = 1; k <= 10 && !(side[n] && side[n]->onStage); ++k) n = k;
    BPlayer& t = *side[n];
    sendTo(t, 35.2f * S, b.z, BPlayer::actionKickSidekick, runSpeed());
    t.kickphase = 1;
    kicknumber = n;
    if (throwing == 0 && GameManager::human1 && GameManager::instance && GameManager::instance->mark1a)
        GameManager::instance->mark1a->target = t.node;
    // The thrower is chosen before this loop so that it can skip him and leave his aim alone. For
    // the others, home x 0 with S = 1 gives an aim between about 8.3 and 21.1.
    for (BPlayer* p : side)
        if (p && p->number >= 1 && p->number <= 10 && p != &t)
            sendTo(*p, 36.6f * S - (34 * S - p->orix) / rnd().randFloat(1.2f, 2.2f),
                   b.z - (b.z - p->z) / rnd().randFloat(1.3f, 2.3f), BPlayer::actionSidekick, runSpeed());
    if (BPlayer* r = referee()) {
        sendTo(*r, 36.6f * S - (36.6f * S - r->orix) / rnd().randFloat(1.2f, 2.2f),
               b.z - (b.z - r->z) / rnd().randFloat(1.3f, 2.3f), BPlayer::actionSidekick, 0.18f);
        r->nstill = 0;
    }
    raiseFlags(side.size() > 1 && side[1] ? side[1]->direction : 1, b.z);
}

// A d of 1 or -1 is the end where the corner is taken, and the side attacking that end takes it.
void Ball::setCorner(int d) {
    if (!restartAllowed()) return;
    eng::Vec3 b = node->position();
    // No side attacks in direction 0: take the end the ball is at.
    if (d == 0) d = static_cast<int>(signOf(b.z));
    float S = signOf(b.x), D = static_cast<float>(d);
    int attacking = sideOf(d), defending = 1 - attacking;
    for (BPlayer* p : roster(defending)) {
        if (!p || p->number > 10) continue;
        if (p->number == 0) {
            sendTo(*p, rnd().randFloat(-2, 2), (52.5f - rnd().randFloat(0.5f, 1.5f)) * static_cast<float>(-p->direction),
                   BPlayer::actionCorner, runSpeed());
            continue;
        }
        // Numbers 1 to 5 move a third of the way to the corner end, the rest all the way: from z
        // -30 with D = 1 that is -2.5 or 52.5, before the 0.5 to 1.5 added in the direction they
        // attack.
        bool back = p->number <= 5;
        float ax = rnd().randFloat(0.5f, 2.5f) + p->orix / (back ? 3.f : 1.5f);
        float az = p->oriz + (52.5f * D - p->oriz) / (back ? 3.f : 1.f) +
                   rnd().randFloat(0.5f, 1.5f) * static_cast<float>(p->direction);
        sendTo(*p, ax, az, BPlayer::actionCorner, runSpeed());
    }
    const std::vector<BPlayer*>& side = roster(attacking);
    // Redraws end: a player on the pitch is always found, one far from the corner at worst.
    auto usable = [&](int n, int redraws) {
        BPlayer* p = side[n];
        if (!p || !p->onStage) return false;
        // A man within 2 of a goal line, and not at least 5 over on the corner's side, is passed
        // over until 20 redraws have failed.
        bool farSide = b.x > 0 ? p->x < 5 : p->x > -5;
        return redraws >= 20 || !(std::abs(p->z) > 50.5f && farSide);
    };
    int n = rnd().randInt(1, 4);
    for (int redraws = 0; redraws < 40 && !usable(n, redraws); ++redraws) n = rnd().randInt(1, 9);
    // Also reaches number 10, which the draws leave out.
    for (int k = 1; k <= 10 && !(side[n] && side[n]->onStage); ++k) n = k;
    bfx = b.x;
    BPlayer& t = *side[n];
    sendTo(t, 36 * S, 51.5f * D, BPlayer::actionKickCorner, runSpeed());
    t.kickphase = 1;
    kicknumber = n;
    for (BPlayer* p : side) {
        if (!p || p->number < 1 || p->number > 10 || p == &t) continue;
        // A bigger divisor means a shorter run forward. From startz 0 with D = 1, numbers 1 to 5
        // go up about 8 to 15, 6 to 8 about 19 to 34, and 9 and 10 about 13 to 24.
        float k = p->number <= 5 ? 8.f : 3.5f, k2 = p->number >= 9 ? 1.5f : 0.f;
        sendTo(*p, p->orix / 3 + rnd().randFloat(-1.5f, 1.5f),
               p->startz + rnd().randFloat(1.25f, 2.25f) * (52.5f * D - p->startz) / (k + k2), BPlayer::actionCorner,
               runSpeed());
    }
    if (BPlayer* r = referee()) {
        sendTo(*r, r->orix, 34.5f * D, BPlayer::actionCorner, 0.18f);
        r->nstill = 0;
    }
    // fixedUpdate() may still see the ball over the line, but restartAllowed() refuses a new
    // restart until action is 1 again.
    action = 9;
    raiseFlags(d, b.z);
    bool steered = attacking == 0 ? GameManager::human1 : GameManager::human2;
    // The hint belongs to the first corner a human side takes; the saved flag keeps it from coming
    // back.
    if (steered && read(kFirstCorner) != 1) {
        write(kFirstCorner, 1);
        if (popupBox && !GameManager::textes.empty()) {
            int l = TeamChoice::ilang >= 0 && TeamChoice::ilang < static_cast<int>(GameManager::textes.size())
                        ? TeamChoice::ilang
                        : 0;
            // Each language needs at least 23 texts, as index 22 is read.
            const auto& t2 = GameManager::textes[static_cast<std::size_t>(l)];
            popupBox->show(t2[7], t2[21] + t2[22], "OK");
        }
    }
}

// Here d is the way the kicking side attacks, so the kick is at the opposite end: a ball out below
// z -52.9 arrives as d = 1, and the keeper goes to z -51.5.
void Ball::set6metre(int d) {
    if (!restartAllowed()) return;
    eng::Vec3 b = node->position();
    float S = signOf(b.x), D = static_cast<float>(d);
    int kicking = sideOf(d);
    for (BPlayer* p : roster(1 - kicking))
        if (p && p->number <= 10) sendTo(*p, p->orix, p->oriz, BPlayer::action6metre, runSpeed());
    for (BPlayer* p : roster(kicking)) {
        if (!p || p->number > 10) continue;
        if (p->number == 0) {
            sendTo(*p, 6.5f * S, -51.5f * D, BPlayer::actionKick6metre, runSpeed());
            p->kickphase = 1;
            if (p->controller) {
                p->controller->radius = 0.4f;
                p->controller->height = 2;
            }
        } else {
            sendTo(*p, p->orix, (p->startz + p->oriz) / 2, BPlayer::action6metre, runSpeed());
        }
    }
    // The keeper, number 0, takes the kick.
    kicknumber = 0;
    action = 23;
}
