/*
 * Converts the match's raw counts into the full-time report and hands it to the next scene through
 * static storage, which outlives the scene change.
 */
#include "game/match/match_report.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/scene_manager.h"
#include "game/match/game_manager.h"
#include "game/match/match_stats.h"

MatchMinute matchMinute(int half, float clock) {
    // With halfLength 90, clock 30 is minute 16, or 61 in the second half; clock 90 gives 46, told
    // as 45 + 1.
    const int played = static_cast<int>(std::floor(std::max(0.f, clock) * 45 / GameManager::halfLength)) + 1;
    const int base = half >= 2 ? 45 : 0;
    if (played > 45) return {base + 45, played - 45};
    return {base + played, 0};
}

MatchReport reportOfMatch(int side) {
    MatchReport r;
    r.teams = {GameManager::team1, GameManager::team2};
    r.score = {GameManager::team1Score, GameManager::team2Score};
    r.side = side;
    for (const MatchGoal& g : MatchStats::goals) {
        // A number outside 0-10 becomes shirt 0, unknown.
        const bool known = g.number >= 0 && g.number <= 10;
        r.goals[static_cast<std::size_t>((g.team - 1) & 1)].push_back(
            {matchMinute(g.half, g.clock), known ? g.number + 1 : 0, g.ownGoal});
    }
    // The two shares add up to the whole of open play.
    if (MatchStats::openSteps > 0) {
        r.possession[0] = static_cast<int>(std::lround(MatchStats::possession(0)));
        // Rounding both separately could give 51 and 50 from 50.5 and 49.5.
        r.possession[1] = 100 - r.possession[0];
    }
    r.shots = MatchStats::shots;
    r.onTarget = MatchStats::onTarget;
    r.passes = MatchStats::passes;
    r.fouls = MatchStats::fouls;
    r.yellow = MatchStats::yellow;
    r.red = MatchStats::red;
    return r;
}

void showFullTimeReport(const MatchReport& report, const std::string& next) {
    FullTimeHandOver::report = report;
    FullTimeHandOver::then = next;
    eng::loadScene("FullTime");
}
