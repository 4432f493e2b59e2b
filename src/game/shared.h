#pragma once
// What every part of the game reaches for: the run's one random source, pi, the game time,
// the side of the pitch a coordinate is on, a side's players, its man nearest the ball, the
// referee, and showing or hiding what a node draws.
#include <numbers>
#include <vector>

#include "engine/core/clock.h"
#include "engine/core/random.h"

class BPlayer;
namespace eng {
class Node;
}

inline constexpr float kPi = std::numbers::pi_v<float>;
inline eng::Random& rnd() { return eng::rng(); }
inline float now() { return static_cast<float>(eng::time::now()); }
// 1 on the positive side, -1 on the other; the middle line counts as the negative side.
inline float signOf(float v) { return v > 0 ? 1.f : -1.f; }
// Team 1's players for 0, team 2's for 1; element 0 is the keeper.
std::vector<BPlayer*>& roster(int team);
// The side's player nearest the ball as the match last counted it; none before it has.
BPlayer* nearestToBall(int team);
// The main referee, or none before the match has made him.
BPlayer* referee();
// Shows or hides the node's mesh; nothing for a missing node or one with no mesh.
void setShown(eng::Node* n, bool shown);
