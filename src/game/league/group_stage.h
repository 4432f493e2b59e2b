#pragma once
// The group stage: eight groups of four in the group slots of the store. Within a group
// the day's matches are slot 4g against 4g + 1 and 4g + 2 against 4g + 3; the standings
// screen moves teams between slots after days 1 and 2 so each team meets the three others.
#include <array>
#include <string>
#include <string_view>

// The team in group slot i.
int getTeam(int slot);

// Goals of a team whose match is simulated: 0 .. strength / 20 - 1.
int simulatedGoals(int strength);

// The group whose slots hold the player's team (TeamChoice::playerTeam); 0 when none
// does. It is MenuChoice::groupe once the team is chosen, and known too on a screen opened
// directly.
int playerGroup();

// The player's opponent on group day `day` ("poolday" 0..2), and the name the pre-match
// screen shows for it (the team now in the second slot of the player's group).
int groupOpponent(int day);
std::string groupOpponentName();

// The slot moves made when the standings of day 1 (slots 1 and 2 of every group) or of
// day 2 (slots 1 and 3) are left; other days move nothing.
void rotateGroupSlots(int day);

// A team's ranking text: its points in two digits, then its catalogue index. Groups rank
// by these texts, so ties go to the greater index text ("2" above "10").
std::string rankingText(int points, int team);
// A group's four teams from last to first by their ranking texts.
std::array<int, 4> groupRanking(const std::array<int, 4>& teams, const std::array<int, 4>& points);

// A team's line in its group's table.
struct Standing {
    int team = 0;
    int points = 0;
    int scored = 0, conceded = 0;
    int goalDifference() const { return scored - conceded; }
};
// The four lines best first: by points, then goal difference, then goals scored; teams
// level on all three stand as the ranking texts have them.
std::array<Standing, 4> sortStandings(std::array<Standing, 4> lines);
// The table of group g after `played` days (0..3), each day's goals paired as that day's
// slots stood (the turns made so far are in "grouprotation"), sorted.
std::array<Standing, 4> groupTable(int g, int played);

// The result hand-over of one group match day, run once per match scene at full time.
struct GroupStage {
    bool qualified = false;  // the player's team finished first or second
    int nplaced = 0;         // teams put into the bracket by this hand-over

    // team1/score1: the player's side; team2/score2: its opponent.
    void calculatePoolScores(int team1, int score1, int team2, int score2);
    // Puts catalogue team cl (decimal text) into a free slot of the first knockout day.
    void place(std::string_view cl);
};
