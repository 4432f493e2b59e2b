#pragma once
// The credits and score points a finished match brings, written to the preferences.
struct FullTimeResult {
    int credits = 0;  // credits added
    int points = 0;   // score points added to the total
    int total = 0;    // the score total afterwards
    int poolday = 0;  // the competition day the result belongs to
};

FullTimeResult creditFullTime(int team1Score, int team2Score);
