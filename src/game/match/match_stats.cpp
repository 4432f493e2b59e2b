#include "game/match/match_stats.h"

#include <cmath>

#include "game/laws/ball.h"
#include "game/match/game_manager.h"
#include "game/players/bplayer.h"
#include "game/shared.h"

// A shot is over when it crosses the goal line, when the play stops, when someone other than
// the shooter or the keeper it was aimed at plays it, or once that keeper holds it or has
// stopped it.
void MatchStats::watchShot(eng::Vec3 b, float ballSpeed) {
    int t = shotPending;
    if (t < 0) return;
    auto& own = roster(t);
    auto& them = roster(1 - t);
    if (own.size() < 2 || !own[1] || them.empty() || !them[0]) return;
    if (Ball::action != 1 || Ball::hidden) {
        shotOver(false);
        return;
    }
    if (b.z * static_cast<float>(own[1]->direction) > Ball::limitz) {
        shotOver(std::abs(b.x) < Ball::limitgoalx + 0.09f && b.y < 2.44f);
        return;
    }
    if (Ball::lastTouched == t && Ball::lastPlayerTouched == shooterKey % 11) return;
    bool keeperNear = Ball::lastTouched == 1 - t && eng::distance(them[0]->position(), b) < 2.5f;
    if (keeperNear) keeperTouch(1 - t);
    if (!keeperNear || ballSpeed < 2) shotOver(false);
}

void MatchStats::watchPass() {
    if (passPending < 0) return;
    if (Ball::action != 1) {
        if (passInPlay) passPending = -1;
        return;
    }
    passInPlay = true;
    int toucher = Ball::lastTouched * 11 + Ball::lastPlayerTouched;
    if (toucher == passerKey) return;
    if (Ball::lastTouched == passPending) ++passesCompleted[passPending];
    passPending = -1;
}
