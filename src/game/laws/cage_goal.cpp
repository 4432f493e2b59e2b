/*
 * Turns the ball's entry into a goal trigger into a score, a celebration and a countdown, but only
 * in open play with no countdown running.
 */
#include "game/laws/cage_goal.h"

#include "engine/scene/scene.h"
#include "game/laws/ball.h"
#include "game/match/game_manager.h"
#include "game/match/match_stats.h"
#include "game/players/bplayer.h"

void CageGoalScipt::start() {
    if (eng::Node* b = node->scene()->findWithTag("ball")) ballScript = b->get<Ball>();
}

void CageGoalScipt::onTriggerEnter(eng::Node& other) {
    if (other.tag != "ball" || !ballScript) return;
    if (Ball::butcountdown > 0 || Ball::action != 1 || Ball::hidden) return;
    if (GameManager::team1Players.size() < 2 || !GameManager::team1Players[1]) return;
    if (soundOn()) eng::playClipAtPoint(butClip, node->position(), Ball::volume);
    // Set before setCelebrate(), which cuts it to 10 when no scorer is on the pitch; above zero,
    // it also keeps the ball from counting again.
    Ball::butcountdown = 460;
    int side = other.position().z > 0 ? 1 : -1;
    int scoring = GameManager::team1Players[1]->direction == side ? 0 : 1;
    (scoring == 0 ? GameManager::team1Score : GameManager::team2Score) += 1;
    Ball::lastscorer = scoring;
    MatchStats::goal(scoring, Ball::lastTouched != scoring);
    int number = Ball::lastPlayerTouched >= 0 && Ball::lastPlayerTouched <= 10 ? Ball::lastPlayerTouched : -1;
    ballScript->setCelebrate(scoring, number);
    // Number 1 of the conceding side: key 12 when side 0 scores, 1 when side 1 does.
    Ball::holded = (1 - scoring) * 11 + 1;
}
