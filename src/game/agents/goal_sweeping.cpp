#include "game/agents/goal_sweeping.h"

#include <algorithm>
#include <cmath>

#include "game/agents/goal_player.h"
#include "game/laws/ball.h"
#include "game/match/difficulty.h"
#include "game/match/game_manager.h"
#include "game/shared.h"

namespace {
// Normal, then Hard: Hard stands farther out, reacts sooner and moves quicker.
constexpr Sweeping kNormal{3.f, 0.75f, 11, 0.17f, 30.f, 2, 0.55f, 0.11f};
constexpr Sweeping kHard{4.f, 0.6f, 9, 0.19f, 36.f, 1, 0.6f, 0.12f};
// Beyond this distance from his goal the ball is too far to narrow anything.
constexpr float kAngleRange = 32;
// Within this he is as far out as he comes.
constexpr float kFullOut = 18;
}  // namespace

const Sweeping* sweepingFor(int difficulty, bool personsSide) {
    if (personsSide || difficulty <= difficultyEasy) return nullptr;
    return difficulty >= difficultyHard ? &kHard : &kNormal;
}

bool angleSpot(const Sweeping& s, eng::Vec3 ball, float goalZ, float& spotX, float& spotZ) {
    float dx = ball.x, dz = ball.z - goalZ;
    float dist = std::hypot(dx, dz);
    if (dist >= kAngleRange || dist < 1) return false;
    float central = std::abs(dz) / dist;
    float near = std::clamp((kAngleRange - dist) / (kAngleRange - kFullOut), 0.f, 1.f);
    // About his usual sixth of the way out, and more; never past six tenths of the way to
    // the ball: the rest is for his rush and smother.
    float out = std::min(dist / 6 + 0.8f + s.extraOut * near * central, 0.6f * dist);
    spotX = dx / dist * out;
    spotZ = goalZ + dz / dist * out;
    return true;
}

const Sweeping* GoalPlayer::sweeping() const {
    return sweepingFor(GameManager::difficulty, teamindex == 0 ? GameManager::human1 : GameManager::human2);
}

// A runner through on goal: the other side's nearest man, at the ball, with nobody else
// nearer it than the keeper.
bool GoalPlayer::runnerThrough() const {
    const BPlayer* runner = nearestToBall(1 - teamindex);
    if (!runner || !sweepable()) return false;
    eng::Vec3 b = ballPosition();
    return std::hypot(b.x - runner->x, b.z - runner->z) < 2 && nobodyNearer(runner);
}

// A loose ball in his area that nobody else gets to first.
bool GoalPlayer::looseInArea() const {
    eng::Vec3 b = ballPosition();
    return sweepable() && std::abs(b.x) < 20.16f && 52.5f - std::abs(b.z) < 16.5f && nobodyNearer(nullptr);
}

// Open play, the ball in front of his goal and near enough to come for.
bool GoalPlayer::sweepable() const {
    if (Ball::hidden || Ball::action != 1) return false;
    eng::Vec3 b = ballPosition();
    float fromLine = 52.5f - std::abs(b.z);
    bool hisHalf = (b.z > 0) == (direction < 0);
    return hisHalf && std::abs(b.x) < 20 && fromLine >= 0 && std::hypot(b.x, fromLine) < kAngleRange;
}

bool GoalPlayer::nobodyNearer(const BPlayer* except) const {
    eng::Vec3 b = ballPosition();
    b.y = 0;
    float mine = eng::distance(b, {x, 0, z});
    for (auto* roster : {&GameManager::team1Players, &GameManager::team2Players})
        for (const BPlayer* p : *roster)
            if (p && p != this && p != except && p->onStage && eng::distance(b, {p->x, 0, p->z}) <= mine) return false;
    return true;
}

void GoalPlayer::narrowAngle(const Sweeping& sw, eng::Vec3 ball) {
    float sx = 0, sz = 0;
    if (!angleSpot(sw, ball, -52.5f * static_cast<float>(direction), sx, sz)) return;
    aimx = sx;
    aimz = std::abs(sz - z) < sw.deadband ? z : sz;
}
