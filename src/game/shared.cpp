/*
 * Looks up players and the referee in GameManager's lists, which keep ownership, and toggles a
 * mesh's visibility.
 */
#include "game/shared.h"

#include "engine/render/components.h"
#include "engine/scene/node.h"
#include "game/match/game_manager.h"

std::vector<BPlayer*>& roster(int team) { return team == 0 ? GameManager::team1Players : GameManager::team2Players; }

BPlayer* nearestToBall(int team) {
    const std::vector<BPlayer*>& side = roster(team);
    // Checked at both ends, so a negative index or an empty side gives null.
    int i = GameManager::closer[team];
    return i >= 0 && i < static_cast<int>(side.size()) ? side[i] : nullptr;
}

BPlayer* referee() { return GameManager::referees.empty() ? nullptr : GameManager::referees[0]; }

void setShown(eng::Node* n, bool shown) {
    if (!n) return;
    if (auto* r = n->get<eng::MeshRenderer>()) r->visible = shown;
}
