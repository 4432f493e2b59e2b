#pragma once
// What the full-time report shows of a finished match: both sides and their goals, who
// scored when, and the figures the match counted (match_stats.h), each as [team 1, team 2].
#include <array>
#include <string>
#include <vector>

// A moment of the match as a football clock tells it: the minute of the 90, or 45 or 90
// with the minutes added after the half's time ran out.
struct MatchMinute {
    int minute = 1;
    int added = 0;
};
// The minute of the moment `clock` seconds into half `half` (1 or 2) of halves of
// GameManager::halfLength seconds.
MatchMinute matchMinute(int half, float clock);

struct ReportGoal {
    MatchMinute when;
    int shirt = 0;  // the scorer's shirt (his number + 1, the keeper's 1); 0 when unknown
    bool ownGoal = false;
};

struct MatchReport {
    std::array<std::string, 2> teams;
    std::array<int, 2> score{};
    int side = -1;  // the person's side, whose result it is; -1 when no one person plays
    // The occasion: a friendly, or competition day `day` ("poolday" before the result) of
    // the person's group `group`.
    bool competition = false;
    int day = 0, group = 0;
    std::array<std::vector<ReportGoal>, 2> goals;  // by the side they count for
    std::array<int, 2> possession{}, shots{}, onTarget{}, passes{}, fouls{}, yellow{}, red{};
};

// The report of the match now ending, read from the match director and MatchStats, for
// the person on `side` (-1: none).
MatchReport reportOfMatch(int side);

// What full time leaves for the report screen (scene "FullTime"): the report, and the
// scene that follows it. The match loads the screen by its name and never includes it.
struct FullTimeHandOver {
    inline static MatchReport report;
    inline static std::string then = "Menu";
};

// Full time hands over: the report shows, then `next` follows.
void showFullTimeReport(const MatchReport& report, const std::string& next);
