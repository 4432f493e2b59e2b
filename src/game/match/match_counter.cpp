/*
 * Turns changes in the match's shared state into tallies. countMatch puts one MatchCounter in the
 * scene; it remembers the last seen values of Ball and GameManager, compares them each fixed step
 * and writes the differences to MatchStats.
 */
#include "game/match/match_counter.h"

#include <array>

#include "engine/scene/scene.h"
#include "game/laws/ball.h"
#include "game/match/game_manager.h"
#include "game/match/match_stats.h"
#include "game/match/play_state.h"

namespace {

constexpr const char* kNodeName = "MatchCounter";

// Seconds played in this half: zetime counts down from halfLength and goes below zero, so the
// result can exceed halfLength.
float halfClock() { return GameManager::instance ? GameManager::halfLength - GameManager::instance->zetime : 0; }

class MatchCounter : public eng::ComponentOf<MatchCounter> {
public:
    // What the match showed when this half's scene began.
    int lastAction = 1, lastFault = 0, lastGoals = 0;
    std::array<std::array<bool, 11>, 2> sentOff{};

    // Starting from the current values keeps the first half's goals and sendings-off from being
    // counted again after the half-time reload.
    void awake() override {
        lastAction = Ball::action;
        lastFault = Ball::nfault;
        lastGoals = GameManager::team1Score + GameManager::team2Score;
        sentOff = GameManager::sentOff;
    }

    void fixedUpdate() override {
        countRestartsAndFouls();
        countSendingsOff();
        countGoals();
        countPlay();
    }

private:
    void countRestartsAndFouls() {
        // Only a change counts, so a throw-in lasting many steps adds one.
        if (Ball::action != lastAction) {
            if (Ball::action == 10) ++MatchStats::throwins;
            if (Ball::action == 9) ++MatchStats::corners;
            if (Ball::action == 23) ++MatchStats::goalkicks;
            lastAction = Ball::action;
        }
        if (lastFault == 0 && Ball::nfault != 0) {
            const int side = Ball::bfindex & 1;
            ++MatchStats::fouls[side];
            if (Ball::bfcard == 1) ++MatchStats::yellow[side];
            if (Ball::bfcard == 2) ++MatchStats::red[side];
        }
        // The countdown over, the ball has set up the kick: only now is it known a penalty.
        if (lastFault > 0 && Ball::nfault == 0) ++(Ball::isPenalty ? MatchStats::penalties : MatchStats::freekicks);
        // Stored last, since both tests above need the previous step's value.
        lastFault = Ball::nfault;
    }

    // From the match's own record: a man sent off as a half ends never walks off in play.
    void countSendingsOff() {
        for (int t = 0; t < 2; ++t)
            for (int n = 0; n < 11; ++n) {
                if (GameManager::sentOff[t][n] && !sentOff[t][n])
                    MatchStats::sendingsOff.push_back({t + 1, n, GameManager::halftime + 1, halfClock()});
                sentOff[t][n] = GameManager::sentOff[t][n];
            }
    }

    void countGoals() {
        const int goals = GameManager::team1Score + GameManager::team2Score;
        // Side 1 scoring after side 0's last touch is recorded for team 2 as an own goal.
        if (goals > lastGoals)
            MatchStats::goals.push_back({Ball::lastscorer + 1, Ball::lastPlayerTouched, GameManager::halftime + 1,
                                         halfClock(), Ball::lastTouched != Ball::lastscorer});
        lastGoals = goals;
    }

    void countPlay() {
        if (!matchUnderWay()) return;
        ++MatchStats::playSteps;
        if (!openPlay()) return;
        ++MatchStats::openSteps;
        // Each open step goes to one side, so the two touch counts grow together by as much as
        // openSteps.
        ++MatchStats::touchSteps[Ball::lastTouched & 1];
    }
};

}  // namespace

void countMatch(eng::Scene& s) {
    if (s.find(kNodeName)) return;
    s.createNode(kNodeName)->add<MatchCounter>();
}
