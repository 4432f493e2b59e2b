// The full-time report: the football minute of a moment, and the result read from the
// person's side.
#include <gtest/gtest.h>

#include "game/match/game_manager.h"
#include "game/match/match_report.h"
#include "game/screens/full_time_screen.h"
#include "game/screens/team_selection.h"

namespace {

// The clock restarts at 0 in each half. Minutes count from 1, so a moment belongs to the minute
// still running, and past the half's length the minute stays at 45 or 90 while `added` grows.
TEST(MatchReport, AMomentsMinuteCountsTheHalfsNinetyAndTheMinutesAddedAfterIt) {
    struct Case {
        int half;
        float clock;
        int minute, added;
    };
    const float half = GameManager::halfLength;
    // One football minute lasts half / 45 on the clock. At half + 2 * half / 45 two added minutes
    // are over and the third is running: 45+3.
    const Case cases[] = {
        {1, 0, 1, 0},           {1, half / 45 - 0.01f, 1, 0}, {1, half / 45, 2, 0},
        {1, half - 0.01f, 45, 0}, {1, half, 45, 1},           {1, half + 2 * half / 45, 45, 3},
        {2, 0, 46, 0},          {2, half - 0.01f, 90, 0},     {2, half + 0.5f, 90, 1},
    };
    for (const Case& c : cases) {
        const MatchMinute m = matchMinute(c.half, c.clock);
        EXPECT_EQ(m.minute, c.minute) << c.half << " " << c.clock;
        EXPECT_EQ(m.added, c.added) << c.half << " " << c.clock;
    }
}

TEST(MatchReport, TheResultReadsFromThePersonsSideAndNoSideHasNone) {
    // The language is static and outlives this test, so it is put back at the end; EXPECT, unlike
    // ASSERT, carries on to that line after a mismatch.
    const int language = TeamSelection::ilang;
    TeamSelection::ilang = 0;
    struct Case {
        int side, home, away;
        std::string verdict;
    };
    // Side 0 reads the score as home, 1 as away: 0-3 is a win for side 1. With -1 the verdict
    // stays empty.
    const Case cases[] = {{0, 2, 1, "You won"}, {1, 2, 1, "You lost"}, {1, 0, 3, "You won"},
                          {0, 1, 1, "Draw"},    {-1, 2, 1, ""}};
    for (const Case& c : cases) {
        MatchReport r;
        r.side = c.side;
        r.score = {c.home, c.away};
        EXPECT_EQ(reportWords(r).verdict, c.verdict) << c.side << " " << c.home << "-" << c.away;
    }
    ReportGoal late{{45, 2}, 4, true};
    EXPECT_EQ(scorerLine(late), "45+2'  No. 4 (o.g.)");
    TeamSelection::ilang = language;
}

}  // namespace
