/*
 * Tells from the ball's state and one player's phase whether play is live; openPlay narrows what
 * matchUnderWay accepts.
 */
#include "game/match/play_state.h"

#include "game/laws/ball.h"
#include "game/match/game_manager.h"
#include "game/players/bplayer.h"

bool matchUnderWay() {
    const auto& side = GameManager::team1Players;
    // Player 1 of team 1 speaks for everybody; without him nobody counts as walking.
    bool walking = side.size() > 1 && side[1] && side[1]->phase != GameManager::phasePlay;
    return Ball::phase == GameManager::phasePlay && !walking && Ball::butcountdown <= 0;
}

bool openPlay() { return matchUnderWay() && Ball::action == 1; }
