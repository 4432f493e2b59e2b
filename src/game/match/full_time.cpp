/*
 * Works out what team 1's result earns and adds it to the stored credits and score total.
 */
#include "game/match/full_time.h"

#include "game/league/saved_progress.h"

FullTimeResult creditFullTime(int team1Score, int team2Score) {
    FullTimeResult r;
    // A 3-1 win brings 13 points, a 2-2 draw 5, a defeat none.
    if (team1Score > team2Score) {
        r.credits = 3;
        r.points = team1Score + 10;
    } else if (team1Score == team2Score) {
        r.points = team1Score + 3;
    }
    if (r.credits) write(kCredits, read(kCredits) + r.credits);
    r.total = read(kScoreTotal) + r.points;
    write(kScoreTotal, r.total);
    r.poolday = read(kPoolDay);
    return r;
}
