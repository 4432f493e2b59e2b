// The ball's restart, foul and goal entry points. Until the set pieces are taken by the
// players, a ball out of play goes to the feet of the side the restart is for (its keeper
// for a goal kick) and play goes on, so a match never waits for a restart nobody takes.
#include <algorithm>
#include <cmath>

#include "engine/core/clock.h"
#include "engine/scene/node.h"
#include "game/laws/ball.h"
#include "game/match/camera_script.h"
#include "game/match/game_manager.h"
#include "game/players/bplayer.h"

namespace {
float signOf(float v) { return v > 0 ? 1.f : -1.f; }
}  // namespace

void Ball::handTo(int team, bool keeper, float px, float pz) {
    const std::vector<BPlayer*>& side = team == 0 ? GameManager::team1Players : GameManager::team2Players;
    BPlayer* best = nullptr;
    float bestd = 0;
    for (BPlayer* p : side) {
        if (!p || !p->onStage || (keeper != (p->number == 0))) continue;
        float d = eng::distance(p->position(), {px, 0, pz});
        if (!best || d < bestd) {
            best = p;
            bestd = d;
        }
    }
    if (!best) {
        placeOnGround(px, pz);
        return;
    }
    eng::Vec3 q = best->position();
    placeOnGround(q.x + 0.8f * best->sroty, q.z + 0.8f * best->croty);
    best->takeBall(20);
    best->ACrossFade("run", best->tt);
    lastTouched = team;
    lastPlayerTouched = best->number;
}

void Ball::setSidekick() {
    if (!restartAllowed()) return;
    eng::Vec3 p = node->position();
    handTo(1 - lastTouched, false, signOf(p.x) * 33.5f, std::clamp(p.z, -52.f, 52.f));
}

void Ball::setCorner(int dir) {
    if (!restartAllowed()) return;
    eng::Vec3 p = node->position();
    // No side attacks in direction 0: take the end the ball is at.
    if (dir == 0) dir = static_cast<int>(signOf(p.z));
    handTo(1 - lastTouched, false, signOf(p.x) * 33.5f, dir * 52.f);
}

void Ball::set6metre(int dir) {
    if (!restartAllowed()) return;
    // The side with direction dir defends the goal at z = -52.5 * dir.
    int team = GameManager::team1Players.size() > 1 && GameManager::team1Players[1]->direction == dir ? 0 : 1;
    handTo(team, true, 0, -47.f * static_cast<float>(dir));
}

// One foul at a time, near the ball, is called; until the referee takes free kicks, play
// goes on once the call has run its course, and the players it stopped take part again.
void Ball::setFault(int, float blx, float blz, float, float, float) {
    if (!restartAllowed() || nfault != 0) return;
    if (eng::distance(node->position(), {blx, 0, blz}) >= 5) return;
    nfault = 60;
}

void Ball::doFault() {
    nfault = 0;
    action = 1;
    for (auto* roster : {&GameManager::team1Players, &GameManager::team2Players})
        for (BPlayer* p : *roster)
            if (p && p->action == BPlayer::actionWaitStill) p->action = 0;
}

