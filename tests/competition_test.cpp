/*
 * Plays competitions from the choice of team through three group days and four knockout rounds to
 * the reset, and checks what each step leaves in the preference store. The stored match day steers
 * everything: 0 to 2 while group matches remain, 10 to 13 for the knockout rounds, 14 once the cup
 * is won. Playing a group day advances that number, after which the group slots must be rotated so
 * that the next opponent stands beside the player. The fixture tests share one process-wide store,
 * random generator and set of static screen fields. The command tests go through the headless
 * program or call the registered command directly, and then read the SQLite file it wrote.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "engine/core/commands.h"
#include "engine/core/prefs.h"
#include "engine/core/random.h"
#include "game/commands/competition_command.h"
#include "game/league/catalogue.h"
#include "game/league/cup.h"
#include "game/league/group_stage.h"
#include "game/league/result_texts.h"
#include "game/league/resume.h"
#include "game/league/saved_progress.h"
#include "game/screens/cup_screen.h"
#include "game/screens/menu3d.h"
#include "game/screens/pools_screen.h"
#include "game/screens/team_selection.h"

namespace fs = std::filesystem;

namespace {

// Owns a directory for the length of one test. The process id and the object's own address keep
// names apart between parallel runs and between two instances alive at once, as in the test with
// directories a and b.
struct TempDir {
    fs::path path;
    TempDir() {
        path = fs::temp_directory_path() / ("elevens-competition-test-" + std::to_string(::getpid()) + "-" +
                                            std::to_string(reinterpret_cast<std::uintptr_t>(this)));
        fs::create_directories(path);
    }
    ~TempDir() { fs::remove_all(path); }
    std::string file(const char* name) const { return (path / name).string(); }
};

// One query's first column, as an int or text.
std::string queryOne(const std::string& db, const std::string& sql) {
    // Reads over a separate read-only connection, so changes that are not yet committed stay
    // invisible. A missing row, a NULL and a failed prepare all come back as empty text, which
    // keeps them distinct from a stored "0". SQLite accepts null in finalize and close, so the
    // failure paths need no branches.
    sqlite3* h = nullptr;
    sqlite3_open_v2(db.c_str(), &h, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(h, sql.c_str(), -1, &st, nullptr);
    std::string out;
    if (st && sqlite3_step(st) == SQLITE_ROW && sqlite3_column_text(st, 0))
        out = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    sqlite3_finalize(st);
    sqlite3_close(h);
    return out;
}

// The fallback of -99 keeps an absent key from passing as a stored 0.
int prefInt(const std::string& key) { return eng::prefs().getInt(key, -99); }

// Resets the static state that earlier tests may have left behind. The fixed seed makes simulated
// matches repeatable, and the phase must be 0 or the first group screen would act as the standings
// page.
class Competition : public ::testing::Test {
protected:
    void SetUp() override {
        eng::prefs().openInMemory();
        eng::rng().seed(5);
        TeamSelection::buildTeamLists();
        Menu3D::lost = Menu3D::win = false;
        Pools::phase = 0;
    }
    // Moves the shared store back to memory, so that a database file opened by one test does not
    // receive the next one's writes.
    void TearDown() override { eng::prefs().openInMemory(); }

    // The order matters: the fresh state puts team n in slot n, and the choice then swaps the
    // player's team to the front of its group.
    static void startAs(int team) {
        writeFreshCompetition();
        TeamSelection::choose(team);
    }
    // The bracket of day d from a list of teams in slot order.
    static void setBracket(int day, const std::vector<int>& teams) {
        // Only as many slots are written as there are teams, and no scores are touched. The day is
        // stored as well, because the cup code takes the current round from it.
        for (std::size_t j = 0; j < teams.size(); ++j) eng::prefs().setInt(cupSlotKey(day, static_cast<int>(j)), teams[j]);
        write(kPoolDay, day);
    }
    // Lines wired as the cup scene wires them.
    struct CupView {
        // One line for each match: 8 + 4 + 2 + 1 = 15. The cup holds pointers into the array
        // beside it, so a copied CupView would still point at the lines of the original.
        Cup cup;
        std::array<Entry, 15> lines;
        CupView() {
            for (std::size_t i = 0; i < 8; ++i) cup.entries1[i] = &lines[i];
            for (std::size_t i = 0; i < 4; ++i) cup.entries2[i] = &lines[8 + i];
            for (std::size_t i = 0; i < 2; ++i) cup.entries3[i] = &lines[12 + i];
            cup.entries4[0] = &lines[14];
        }
        void open() {
            // The day is taken from the store at this moment, so a test sets up or plays the round
            // before it opens the view.
            cup.day = read(kPoolDay);
            cup.fillLines();
        }
    };
};

}  // namespace

TEST_F(Competition, FreshStateAndResetEachCommitAsOneTransactionAndSpareSettings) {
    TempDir dir;
    const std::string db = dir.file("prefs.sqlite");
    ASSERT_TRUE(eng::prefs().open(db));
    // The commit counter is compared before and after, which shows that thousands of rows went out
    // in a single transaction.
    int before = eng::prefs().commits();
    writeFreshCompetition();
    ASSERT_TRUE(eng::prefs().commit());
    EXPECT_EQ(eng::prefs().commits(), before + 1);
    EXPECT_EQ(queryOne(db, "SELECT count(*) FROM prefs"), "3138");
    // The cup score rows reach down to day -1, with 32 rows there, and there are none for day 31.
    EXPECT_EQ(queryOne(db, "SELECT count(*) FROM prefs WHERE key LIKE 'cup_day_-1_team_sc_%'"), "32");
    EXPECT_EQ(queryOne(db, "SELECT count(*) FROM prefs WHERE key LIKE 'cup_day_31_team_sc_%'"), "0");

    // The first three keys must survive the reset. The next three belong to the competition and
    // must go back to 0.
    eng::prefs().setInt("sound", 0);
    eng::prefs().setInt("cred", 9);
    eng::prefs().setInt("realf0", 70);
    eng::prefs().setInt("poolday", 11);
    eng::prefs().setInt(pointsKey(3), 7);
    eng::prefs().setInt(cupSlotKey(10, 4), 22);
    eng::prefs().commit();

    TeamSelection::buildTeamLists();
    // Set directly rather than through choose(), so the swap checked at the end has to come from
    // the reset itself.
    TeamSelection::playerTeam = 6;
    // Taken after the commit above, so only the reset's own transaction is counted.
    before = eng::prefs().commits();
    resetCompetition();
    ASSERT_TRUE(eng::prefs().commit());
    EXPECT_EQ(eng::prefs().commits(), before + 1);
    // 3138 rows plus sound, cred and realf0. The other three keys were already in the fresh state,
    // so writing them added no rows.
    EXPECT_EQ(queryOne(db, "SELECT count(*) FROM prefs"), "3141");
    EXPECT_EQ(queryOne(db, "SELECT ival FROM prefs WHERE key='sound'"), "0");
    EXPECT_EQ(queryOne(db, "SELECT ival FROM prefs WHERE key='cred'"), "9");
    EXPECT_EQ(queryOne(db, "SELECT ival FROM prefs WHERE key='realf0'"), "70");
    EXPECT_EQ(queryOne(db, "SELECT ival FROM prefs WHERE key='poolday'"), "0");
    EXPECT_EQ(queryOne(db, "SELECT ival FROM prefs WHERE key='class_team_3'"), "0");
    EXPECT_EQ(queryOne(db, "SELECT ival FROM prefs WHERE key='cup_day_10_team_4'"), "0");
    for (int s = 0; s < 32; ++s) {
        // Team 6 belongs to the group in slots 4 to 7, so it trades places with team 4 and the
        // other slots keep their own number.
        const int expected = s == 4 ? 6 : s == 6 ? 4 : s;
        EXPECT_EQ(queryOne(db, "SELECT ival FROM prefs WHERE key='team_" + std::to_string(s) + "'"),
                  std::to_string(expected));
    }
}

TEST_F(Competition, TeamChoiceSwapsThePlayerIntoItsGroupsFirstSlot) {
    struct Case {
        int team, group;
        std::array<int, 3> opponents;
    };
    // Opponents are read from the group's slots after the swap. Team 31 is in slots 28 to 31,
    // which become 31, 29, 30, 28, hence the order 29, 30, 28. Team 0 already leads its group, so
    // its swap changes nothing.
    for (Case c : {Case{13, 3, {12, 14, 15}}, Case{4, 1, {5, 6, 7}}, Case{31, 7, {29, 30, 28}}, Case{0, 0, {1, 2, 3}}}) {
        SCOPED_TRACE(c.team);
        writeFreshCompetition();
        // A leftover from an earlier cup, which choosing a team has to clear to 0.
        eng::prefs().setInt(cupSlotKey(10, 9), 17);
        TeamSelection::choose(c.team);
        EXPECT_EQ(Menu3D::groupe, c.group);
        EXPECT_EQ(Menu3D::adversaires, c.opponents);
        EXPECT_EQ(getTeam(4 * c.group), c.team);
        EXPECT_EQ(getTeam(c.team), 4 * c.group);
        EXPECT_EQ(getTeam2(10, 9), 0);
        EXPECT_EQ(TeamSelection::team1, TeamSelection::teams[c.team]);
        EXPECT_EQ(Menu3D::rank, c.team);
    }
}

TEST_F(Competition, GroupDayGivesThreePointsForAWinAndOneEachForADraw) {
    startAs(0);
    // The arguments are team, its goals, opponent, the opponent's goals: teams 0 and 1 draw 0-0.
    GroupStage().calculatePoolScores(0, 0, 1, 0);
    EXPECT_EQ(read(kPoolDay), 1);
    EXPECT_EQ(prefInt(pointsKey(0)), 1);
    EXPECT_EQ(prefInt(pointsKey(1)), 1);
    EXPECT_EQ(prefInt(groupScoreKey(1, 0)), 0);
    EXPECT_EQ(prefInt(groupScoreKey(1, 1)), 0);
    // Every simulated pair follows the same rule.
    for (int g = 0; g < 8; ++g)
        for (int a = 4 * g; a < 4 * g + 4; a += 2) {
            // Team 0 leaves the slots in their starting order, so on the first day teams a and a +
            // 1 meet for each even a. Scores are stored by team, not by slot.
            const int ga = prefInt(groupScoreKey(1, a)), gb = prefInt(groupScoreKey(1, a + 1));
            const int pa = ga > gb ? 3 : ga == gb ? 1 : 0, pb = gb > ga ? 3 : ga == gb ? 1 : 0;
            EXPECT_EQ(prefInt(pointsKey(a)), pa) << a;
            EXPECT_EQ(prefInt(pointsKey(a + 1)), pb) << a + 1;
        }
}

TEST_F(Competition, SimulatedGoalsFollowTheStrength) {
    struct Case {
        int strength, most;
    };
    // The maxima fit strength / 20 as an exclusive upper bound: 97 / 20 is 4, so goals run from 0
    // to 3. Strength 19 gives a bound of 0 and must still yield 0 goals.
    for (Case c : {Case{120, 5}, Case{97, 3}, Case{77, 2}, Case{20, 0}, Case{19, 0}}) {
        std::set<int> seen;
        for (int i = 0; i < 600; ++i) seen.insert(simulatedGoals(c.strength));
        EXPECT_EQ(*seen.begin(), 0) << c.strength;
        EXPECT_EQ(*seen.rbegin(), c.most) << c.strength;
        // The count shows that no value between 0 and the maximum is left out.
        EXPECT_EQ(static_cast<int>(seen.size()), c.most + 1) << c.strength;
    }
}

TEST_F(Competition, TiesRankByTheTextOfTheCatalogueIndex) {
    struct Case {
        std::array<int, 4> teams, points, lastToFirst;
    };
    // The orders are those of comparing texts character by character. "049" beats "0412" because 9
    // is greater than 1 in the third place, while "041" loses to "0410" because it is a prefix of
    // it. The result runs from last to first.
    const Case cases[] = {
        {{9, 12, 20, 21}, {4, 4, 0, 0}, {20, 21, 12, 9}},   // "9" above "12"
        {{1, 10, 20, 21}, {4, 4, 0, 0}, {20, 21, 1, 10}},   // "10" above "1"
        {{2, 10, 20, 21}, {4, 4, 0, 0}, {20, 21, 10, 2}},   // "2" above "10"
        {{1, 13, 5, 30}, {6, 6, 6, 6}, {1, 13, 30, 5}},     // all level: text alone
        {{5, 30, 0, 31}, {3, 1, 9, 0}, {31, 30, 5, 0}},     // points first
    };
    for (const Case& c : cases) EXPECT_EQ(groupRanking(c.teams, c.points), c.lastToFirst);
    // Points take two digits and the index is appended without padding. The padding keeps the
    // comparison by points correct, while the unpadded index causes the tie order above.
    EXPECT_EQ(rankingText(3, 12), "0312");
    EXPECT_EQ(rankingText(9, 0), "090");
}

TEST_F(Competition, StandingsSortByPointsThenGoalDifferenceThenGoalsScored) {
    struct Case {
        std::array<Standing, 4> lines;  // team, points, scored, conceded
        std::array<int, 4> bestFirst;
    };
    // In the first case team 20 has 3 points and a difference of -6, yet stands above team 21 with
    // 1 point and +6. In the third the first three teams are all at +1, so 5, 3 and 2 goals scored
    // decide. In the last, "042" beats "0410" and "0013" beats "001".
    const Case cases[] = {
        {{{{20, 3, 0, 6}, {21, 1, 6, 0}, {22, 9, 1, 0}, {23, 0, 9, 9}}}, {22, 20, 21, 23}},  // points before all
        {{{{20, 4, 5, 4}, {21, 4, 3, 0}, {22, 4, 2, 2}, {23, 4, 6, 9}}}, {21, 20, 22, 23}},  // then the difference
        {{{{20, 4, 3, 2}, {21, 4, 5, 4}, {22, 4, 2, 1}, {23, 1, 0, 0}}}, {21, 20, 22, 23}},  // then goals scored
        {{{{10, 4, 2, 2}, {2, 4, 2, 2}, {13, 0, 0, 0}, {1, 0, 0, 0}}}, {2, 10, 13, 1}},      // then the ranking texts
    };
    for (const Case& c : cases) {
        std::array<int, 4> order{};
        const std::array<Standing, 4> sorted = sortStandings(c.lines);
        for (std::size_t i = 0; i < 4; ++i) order[i] = sorted[i].team;
        EXPECT_EQ(order, c.bestFirst);
    }
}

// Level on points, the better goal difference goes through, as the table shows it.
TEST_F(Competition, TheTwoThroughAreTheTopTwoOfTheFinalTable) {
    // Counts the groups where second and third place have equal points. Without at least one, the
    // test would pass without touching the tie rule.
    int levelOnPoints = 0;
    for (unsigned seed = 1; seed <= 12; ++seed) {
        eng::rng().seed(seed);
        startAs(13);
        for (int d = 0; d < 3; ++d) {
            // The player scores d goals against 1: a defeat, a draw and a win, 4 points in all.
            // Such a middling total makes ties around the qualifying places likely.
            GroupStage().calculatePoolScores(13, d, groupOpponent(d), 1);
            // The day has already moved on here, and the rotation takes that new number. Without
            // this step the next day would meet the wrong pairing.
            rotateGroupSlots(read(kPoolDay));
        }
        std::set<int> bracket;
        for (int j = 0; j < 16; ++j) bracket.insert(prefInt(cupSlotKey(10, j)));
        for (int g = 0; g < 8; ++g) {
            const std::array<Standing, 4> table = groupTable(g, 3);
            // Indexes 1 and 2 are second and third place, the line between going through and going
            // out.
            levelOnPoints += table[1].points == table[2].points;
            for (std::size_t i = 0; i < 4; ++i)
                EXPECT_EQ(bracket.count(table[i].team), i < 2 ? 1u : 0u)
                    << "seed " << seed << " group " << g << ": " << teamName(table[i].team) << " in place " << i + 1;
        }
    }
    EXPECT_GT(levelOnPoints, 0) << "no second and third level on points: nothing tested";
}

TEST_F(Competition, TheGroupTableAddsEachDaysGoalsForAndAgainstAsTheSlotsStoodThatDay) {
    startAs(13);
    // Goals for and against on the three days. The player concedes 0 + 1 + 3 = 4, the figure
    // expected below.
    const std::array<std::pair<int, int>, 3> mine{{{2, 0}, {1, 1}, {0, 3}}};
    for (int d = 0; d < 3; ++d) {
        GroupStage().calculatePoolScores(13, mine[static_cast<std::size_t>(d)].first, groupOpponent(d),
                                         mine[static_cast<std::size_t>(d)].second);
        rotateGroupSlots(read(kPoolDay));
    }
    for (int g = 0; g < 8; ++g) {
        int scored = 0, conceded = 0;
        for (const Standing& s : groupTable(g, 3)) {
            int own = 0;
            // Goals scored can be summed straight from the daily scores. Goals conceded need to
            // know who met whom, and the slots have been rotated since.
            for (int day = 1; day <= 3; ++day) own += prefInt(groupScoreKey(day, s.team));
            EXPECT_EQ(s.scored, own) << s.team;
            EXPECT_EQ(s.points, prefInt(pointsKey(s.team))) << s.team;
            scored += s.scored;
            conceded += s.conceded;
            if (s.team == 13) {
                EXPECT_EQ(s.conceded, 4);
            }
        }
        // Inside a group, a goal scored by one team is conceded by another, so the sums must
        // agree. A pairing taken from the wrong day could upset the balance.
        EXPECT_EQ(scored, conceded) << "group " << g;
    }
    // The three opponents conceded what the player scored against each.
    for (int d = 0; d < 3; ++d) {
        const int opponent = Menu3D::adversaires[static_cast<std::size_t>(d)];
        int against = 0;
        // The second argument is the number of days counted. Subtracting the table after d days
        // from the one after d + 1 isolates one match: the second opponent must have conceded
        // exactly 1 more on day 2.
        for (const Standing& s : groupTable(Menu3D::groupe, d + 1))
            if (s.team == opponent) against = s.conceded;
        int before = 0;
        // Before the first day there is no table to subtract, so the earlier figure stays 0.
        if (d > 0)
            for (const Standing& s : groupTable(Menu3D::groupe, d))
                if (s.team == opponent) before = s.conceded;
        EXPECT_EQ(against - before, mine[static_cast<std::size_t>(d)].first) << "day " << d + 1;
    }
}

TEST_F(Competition, TheThirdDayJumpsToTenWhateverTheResult) {
    // Three wins, three draws and three defeats: going out must not stop the day from moving to
    // the knockout number.
    for (auto score : {std::pair{3, 0}, std::pair{0, 0}, std::pair{0, 4}}) {
        startAs(22);
        std::vector<int> days;
        for (int d = 0; d < 3; ++d) {
            GroupStage().calculatePoolScores(22, score.first, groupOpponent(d), score.second);
            days.push_back(read(kPoolDay));
            rotateGroupSlots(read(kPoolDay));
        }
        EXPECT_EQ(days, (std::vector<int>{1, 2, 10}));
    }
}

TEST_F(Competition, ThirdPlaceLosesAndNextShowsTheFinalTableThenResetsToTheMenu) {
    startAs(3);
    // Day 3 of group A: 3 v 0, 1 v 2, with 1 and 2 already out of reach.
    for (int s = 0; s < 4; ++s) eng::prefs().setInt(teamSlotKey(s), std::array{3, 0, 1, 2}[s]);
    // The other match is simulated, but its result cannot matter: teams 1 and 2 already have 6
    // points and the player reaches at most 4 with this draw, so third place is certain.
    for (auto [team, points] : {std::pair{3, 3}, {0, 0}, {1, 6}, {2, 6}}) eng::prefs().setInt(pointsKey(team), points);
    write(kPoolDay, 2);

    GroupStage stage;
    stage.calculatePoolScores(3, 1, 0, 1);  // a draw: 3 on 4 points, 0 on 1
    EXPECT_EQ(read(kPoolDay), 10);
    EXPECT_EQ(prefInt("poolresult"), 3);
    EXPECT_FALSE(stage.qualified);
    // All sixteen qualifiers are placed even though the player is not among them.
    EXPECT_EQ(stage.nplaced, 16);
    EXPECT_TRUE(Menu3D::lost);

    Pools results;
    // Pages through the screen as two separate objects. What links them is the static phase: the
    // first next() raises it to 1, and the second sees that and leaves the group screen.
    results.day = read(kPoolDay);
    EXPECT_EQ(results.next(), "Pools");
    EXPECT_EQ(Pools::phase, 1);
    EXPECT_EQ(read(kPoolDay), 10) << "the final table is still there to see";
    Pools standings;
    standings.day = read(kPoolDay);
    EXPECT_EQ(standings.next(), "Menu");
    EXPECT_EQ(Pools::phase, 0);
    // The reset comes only with the second step. It starts the competition over with the same
    // team, which is why team 3 is back in slot 0 and team 0 in slot 3.
    EXPECT_EQ(read(kPoolDay), 0);
    EXPECT_EQ(getTeam(0), 3);
    EXPECT_EQ(getTeam(3), 0);
}

TEST_F(Competition, GroupScreenNextShowsStandingsThenRotatesTowardsTheNextOpponent) {
    startAs(13);
    for (int d = 0; d < 3; ++d) {
        // The player stays in the group's first slot and the day's opponent must be in the second.
        // No rotation is called in this loop, so it has to come from next() on the standings page.
        EXPECT_EQ(getTeam(4 * Menu3D::groupe + 1), Menu3D::adversaires[d]) << d;
        GroupStage().calculatePoolScores(13, 1, groupOpponent(d), 0);
        Pools results;
        results.day = read(kPoolDay);
        EXPECT_EQ(results.next(), "Pools");
        EXPECT_EQ(Pools::phase, 1);
        Pools standings;
        standings.day = read(kPoolDay);
        EXPECT_EQ(standings.next(), d < 2 ? "Menu" : "Cup");
        // The phase is static, so it is cleared here to let the next day begin with the results
        // page again.
        Pools::phase = 0;
    }
    EXPECT_EQ(prefInt(pointsKey(13)), 9);
    // First place is certain whatever the simulated matches give: the three others each lost to
    // the player, so none can have more than 6 points.
    EXPECT_EQ(prefInt("poolresult"), 1);
}

TEST_F(Competition, TheBracketHoldsTheSixteenQualifiedTeamsOnce) {
    // Team 0 shares its number with a cleared slot, so a bracket that mistakes one for the other
    // would drop it. The flag makes sure that this case really occurred.
    bool sawTeamZero = false;
    for (int run = 0; run < 40; ++run) {
        SCOPED_TRACE(run);
        eng::rng().seed(static_cast<std::uint64_t>(run + 100));
        // The first eight runs play as team 0, and the first four of them win 9-0 throughout,
        // which guarantees that it qualifies. Later runs move around the catalogue: run 8 gives 56
        // % 32 = 24.
        const int player = run < 8 ? 0 : (run * 7) % 32;
        startAs(player);
        for (int d = 0; d < 3; ++d) {
            const int mine = run < 4 ? 9 : eng::rng().randInt(0, 3), theirs = run < 4 ? 0 : eng::rng().randInt(0, 3);
            GroupStage().calculatePoolScores(player, mine, groupOpponent(d), theirs);
            rotateGroupSlots(read(kPoolDay));
        }
        std::vector<int> expected, bracket;
        for (int g = 0; g < 8; ++g) {
            const std::array<Standing, 4> table = groupTable(g, 3);
            expected.push_back(table[0].team);
            expected.push_back(table[1].team);
        }
        for (int j = 0; j < 16; ++j) bracket.push_back(getTeam2(10, j));
        // Sorted lists are compared rather than sets, so a team entered twice is noticed as well
        // as one left out. The positions inside the bracket are not checked here.
        std::sort(expected.begin(), expected.end());
        std::sort(bracket.begin(), bracket.end());
        EXPECT_EQ(bracket, expected);
        if (expected.front() == 0) sawTeamZero = true;
    }
    EXPECT_TRUE(sawTeamZero);
}

TEST_F(Competition, DrawnPlayerMatchesSendTheEvenSlotThroughAndTheCupScreenSaysSo) {
    struct Case {
        int playerSlot;
        bool playerThrough;
    };
    for (Case c : {Case{4, true}, Case{5, false}}) {
        SCOPED_TRACE(c.playerSlot);
        writeFreshCompetition();
        TeamSelection::playerTeam = 20;
        Menu3D::lost = false;
        std::vector<int> teams;
        for (int j = 0; j < 16; ++j) teams.push_back(j + 16);
        // Team 20 starts at index 4. For slot 5 it trades places with 21; for slot 4 the swap is
        // with itself.
        std::swap(teams[static_cast<std::size_t>(c.playerSlot)], teams[4]);  // player 20 sits in playerSlot
        setBracket(10, teams);
        const int opponent = cupOpponent(10, 20);
        // Slots pair up as even and odd neighbours, so flipping the lowest bit gives the partner:
        // 4 ^ 1 = 5 and 5 ^ 1 = 4.
        EXPECT_EQ(opponent, teams[static_cast<std::size_t>(c.playerSlot ^ 1)]);
        KnockoutCup().calculateCupScores(20, 1, opponent, 1);
        // The winner of slots 2k and 2k + 1 moves to slot k of the next day, here 4 / 2 = 2.
        EXPECT_EQ(getTeam2(11, 2), c.playerThrough ? 20 : opponent);
        EXPECT_EQ(Menu3D::lost, !c.playerThrough);
        EXPECT_EQ(prefInt(cupScoreKey(10, 20)), 1);
        EXPECT_EQ(prefInt(cupScoreKey(10, opponent)), 1);

        // The line of slots 4 and 5: level scores, the even slot's yellow, the odd one dimmed.
        TeamSelection::team1 = teamName(20);
        CupView view;
        view.open();
        const Entry& line = *view.cup.entries1[2];
        auto same = [](eng::gui::Color a, eng::gui::Color b) { return a.r == b.r && a.g == b.g && a.b == b.b; };
        EXPECT_TRUE(same(line.tsc1.color, eng::gui::yellow));
        EXPECT_TRUE(same(line.tsc2.color, eng::gui::red));
        // The name of the side that went through keeps its full colour: cyan for the player, white
        // for another team.
        EXPECT_TRUE(same(line.tname1.color, c.playerThrough ? eng::gui::cyan : eng::gui::white));
        EXPECT_FALSE(same(line.tname2.color, c.playerThrough ? eng::gui::white : eng::gui::cyan)) << "out, so dimmed";
    }
    // The language is static and shared, so it is put back after the English texts have been
    // checked.
    const int language = TeamSelection::ilang;
    TeamSelection::ilang = 0;
    EXPECT_EQ(roundName(10), "Round of 16");
    EXPECT_EQ(roundName(13), "Final");
    EXPECT_EQ(roundName(14), "");
    TeamSelection::ilang = language;
}

TEST_F(Competition, SimulatedKnockoutMatchesGoToTheHigherScoreOrTheOddSlot) {
    int draws = 0;
    for (int seed = 1; seed <= 60; ++seed) {
        eng::rng().seed(static_cast<std::uint64_t>(seed));
        writeFreshCompetition();
        std::vector<int> teams;
        // Teams are in falling order, 31 in slot 0 down to 16 in slot 15, so a mix-up of slot and
        // team number would show.
        for (int j = 0; j < 16; ++j) teams.push_back(31 - j);
        setBracket(10, teams);
        KnockoutCup().calculateCupScores(31, 2, 30, 0);
        // Pair 0 is the player's own match, so the simulated ones start at 1. On level scores the
        // odd slot goes through, the opposite of the rule for the player's match.
        for (int k = 1; k < 8; ++k) {
            const int a = teams[2 * k], c = teams[2 * k + 1];
            const int ga = prefInt(cupScoreKey(10, a)), gc = prefInt(cupScoreKey(10, c));
            draws += ga == gc;
            EXPECT_EQ(getTeam2(11, k), ga > gc ? a : c) << "seed " << seed << " pair " << k;
        }
        EXPECT_EQ(getTeam2(11, 0), 31);
    }
    // Proves that the sixty seeds produced draws, without which the tie rule would go untested.
    EXPECT_GT(draws, 0);
}

TEST_F(Competition, EachKnockoutDayStoresItsStageName) {
    writeFreshCompetition();
    TeamSelection::playerTeam = 7;
    std::vector<int> teams{7};
    for (int j = 1; j < 16; ++j) teams.push_back(j + 10);
    setBracket(10, teams);
    const char* names[] = {"1/8th of final", "1/4th of final", "half-final", "final"};
    for (int d = 10; d <= 13; ++d) {
        EXPECT_EQ(stageName(d), names[d - 10]);
        // The bracket halves each round: 16, 8, 4 and 2 slots for days 10 to 13.
        EXPECT_EQ(cupSlots(d), 16 >> (d - 10));
        // From slot 0 a winner moves to slot 0 again, so the player stays there for all four
        // rounds. The opponent is looked up anew from the bracket that the previous round wrote.
        KnockoutCup().calculateCupScores(7, 5, cupOpponent(d, 7), 0);
        EXPECT_EQ(read(kPoolDay), d + 1);
        // The stored stage names the round just played, while the day already points to the next
        // one. After the final the day is 14 and the stage still says "final".
        EXPECT_EQ(eng::prefs().getString(kCupStage), names[d - 10]);
        EXPECT_EQ(getTeam2(d + 1, 0), 7);
    }
    EXPECT_TRUE(Menu3D::win);
    EXPECT_FALSE(Menu3D::lost);
    EXPECT_EQ(stageName(14), "");
    // A hand-over after the final has nothing to play.
    KnockoutCup().calculateCupScores(7, 1, 0, 0);
    EXPECT_EQ(read(kPoolDay), 14);
}

TEST_F(Competition, AWonFinalShowsOnTheCupScreenAndItsNextResets) {
    startAs(9);
    // The last bracket has just two slots, so the final can be played without the earlier rounds.
    setBracket(13, {9, 17});
    KnockoutCup().calculateCupScores(9, 2, 17, 1);
    EXPECT_EQ(read(kPoolDay), 14);
    EXPECT_EQ(eng::prefs().getString(kCupStage), "final");
    EXPECT_EQ(getTeam2(14, 0), 9);
    EXPECT_TRUE(Menu3D::win);

    CupView view;
    view.open();
    // The day is now 14, but the line still has to show the two finalists and their goals from day
    // 13.
    const Entry& final = *view.cup.entries4[0];
    EXPECT_EQ(final.name1, "doneskt");
    EXPECT_EQ(final.name2, "napoli");
    EXPECT_EQ(final.tsc1.text, "2");
    EXPECT_EQ(final.tsc2.text, "1");
    EXPECT_EQ(view.cup.next(), "Menu");
    EXPECT_EQ(read(kPoolDay), 0);
    // The reset keeps the chosen team: 9 belongs to the group in slots 8 to 11 and is swapped to
    // its front.
    EXPECT_EQ(getTeam(8), 9);
}

TEST_F(Competition, CupScreenFillsUpToTheCurrentStageAndNamesTheNextOpponent) {
    startAs(13);
    std::vector<int> last16;
    for (int j = 0; j < 16; ++j) last16.push_back(j + 8);  // 13 sits in slot 5
    setBracket(10, last16);
    // Goals are stored for the first two cup rounds but not for day 12, which makes the semi-final
    // the match still to be played.
    for (int j = 0; j < 16; ++j) eng::prefs().setInt(cupScoreKey(10, j + 8), j % 3);
    setBracket(11, {9, 13, 17, 18, 21, 22, 25, 26});
    for (int t : {9, 13, 17, 18, 21, 22, 25, 26}) eng::prefs().setInt(cupScoreKey(11, t), t % 2);
    setBracket(12, {13, 18, 22, 26});
    TeamSelection::team1 = "ATLETICO";  // the bracket's "atletico" matches ignoring case
    // Emptied so that the name found later can only come from filling the lines.
    TeamSelection::team2.clear();

    CupView view;
    view.open();
    for (Entry* e : view.cup.entries1) {
        EXPECT_FALSE(e->name1.empty());
        EXPECT_FALSE(e->tsc1.text.empty());
    }
    for (Entry* e : view.cup.entries2) EXPECT_FALSE(e->tsc2.text.empty());
    for (Entry* e : view.cup.entries3) {
        EXPECT_FALSE(e->name2.empty());
        // The semi-final pairs are known, so they have names, but no scores until they are played.
        // The final has not even names yet.
        EXPECT_TRUE(e->tsc1.text.empty());
    }
    EXPECT_TRUE(view.cup.entries4[0]->name1.empty());

    const Entry& semi = *view.cup.entries3[0];
    EXPECT_EQ(semi.name1, "atletico");
    EXPECT_EQ(semi.tname1.color.g, eng::gui::cyan.g);
    EXPECT_EQ(semi.tname1.color.r, eng::gui::cyan.r);
    EXPECT_EQ(semi.tname2.color.r, eng::gui::white.r);
    // Filling the lines also sets up the next match: 13 and 18 share the first semi-final, and 18
    // is salsburg.
    EXPECT_EQ(TeamSelection::team2, "salsburg");
    EXPECT_EQ(cupOpponent(12, 13), 18);

    // Scores colour the winner yellow and the loser red.
    const Entry& first = *view.cup.entries1[0];  // slots 0, 1: goals 0 and 1
    EXPECT_EQ(first.tsc1.color.g, eng::gui::red.g);
    EXPECT_EQ(first.tsc2.color.g, eng::gui::yellow.g);
}

TEST_F(Competition, ACupOpponentComesFromThePlayersLastSlot) {
    writeFreshCompetition();
    setBracket(11, {3, 4, 5, 6, 7, 8, 9, 10});
    // Team 9 is in slot 6 and meets slot 7. Team 4 is in slot 1 and meets slot 0, so the partner
    // can lie on either side.
    EXPECT_EQ(cupOpponent(11, 9), 10);
    EXPECT_EQ(cupOpponent(11, 4), 3);
    EXPECT_EQ(cupOpponent(11, 30), 4);  // absent: slot 0's partner
}

TEST_F(Competition, ALostKnockoutMatchEndsTheCupAndItsNextResets) {
    startAs(16);
    std::vector<int> teams;
    for (int j = 0; j < 16; ++j) teams.push_back(j + 16);
    setBracket(10, teams);
    KnockoutCup().calculateCupScores(16, 0, 17, 2);
    EXPECT_TRUE(Menu3D::lost);
    EXPECT_FALSE(Menu3D::win);
    // The opponent takes the player's place in the next round, so the bracket stays complete after
    // the defeat.
    EXPECT_EQ(getTeam2(11, 0), 17);
    CupView view;
    view.open();
    // The day is already 11 when the view opens. It is the lost flag that distinguishes this from
    // a cup that goes on.
    EXPECT_EQ(view.cup.next(), "Menu");
    EXPECT_EQ(read(kPoolDay), 0);
}

namespace {

// What one run of the program leaves behind. The code stays -1 if the process did not exit
// normally, for instance when a signal ended it.
struct CommandRun {
    int code = -1;
    std::vector<std::string> lines;
    std::string err;
};

// Runs the program through the shell and waits for it, so both files are finished when they are
// read. The arguments are pasted in unquoted and are split at spaces. Each run overwrites the two
// output files, which lets several runs share a directory.
CommandRun runCommand(const std::string& args, const TempDir& dir) {
    const std::string out = dir.file("out.txt"), err = dir.file("err.txt");
    const std::string cmd = std::string(ELEVENS_HEADLESS_BIN) + " competition " + args + " >" + out + " 2>" + err;
    CommandRun r;
    const int status = std::system(cmd.c_str());
    // system() returns a wait status, not the exit code, which has to be unpacked first.
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream f(out);
    for (std::string line; std::getline(f, line);) r.lines.push_back(line);
    std::ifstream e(err);
    std::stringstream ss;
    ss << e.rdbuf();
    r.err = ss.str();
    return r;
}

}  // namespace

TEST(CompetitionCommand, PlaysEveryMatchDayAndLeavesTheFinalStateInTheStore) {
    TempDir dir;
    const std::string data = dir.file("profile");
    // Seven results are needed: three group matches and four knockout rounds.
    const CommandRun r = runCommand("--team bayern --seed 3 --data-dir " + data + " --results 9-0,9-0,9-0,9-0,9-0,9-0,9-0", dir);
    ASSERT_EQ(r.code, 0) << r.err;
    ASSERT_EQ(r.lines.size(), 7u);
    const char* days[] = {"{\"day\":1,", "{\"day\":2,", "{\"day\":10,", "{\"day\":11,",
                          "{\"day\":12,", "{\"day\":13,", "{\"day\":14,"};
    // A line reports the day as it stands after the match, so the third begins with 10. Searching
    // backwards from position 0 is a test for the start of the text.
    for (std::size_t i = 0; i < 7; ++i) EXPECT_EQ(r.lines[i].rfind(days[i], 0), 0u) << r.lines[i];
    EXPECT_NE(r.lines[0].find("\"opponent\":\"totenham\",\"score\":[9,0]"), std::string::npos) << r.lines[0];
    EXPECT_NE(r.lines[2].find("\"place\":1"), std::string::npos);
    EXPECT_NE(r.lines[6].find("\"stage\":\"final\""), std::string::npos);
    EXPECT_NE(r.lines[6].find("\"win\":true"), std::string::npos);

    const std::string db = data + "/prefs.sqlite";
    EXPECT_EQ(queryOne(db, "SELECT ival FROM prefs WHERE key='poolday'"), "14");
    EXPECT_EQ(queryOne(db, "SELECT sval FROM prefs WHERE key='cupstage'"), "final");
    EXPECT_EQ(queryOne(db, "SELECT ival FROM prefs WHERE key='cup_day_14_team_0'"), "4");
    // Three group wins make 9 points. The four knockout wins add none.
    EXPECT_EQ(queryOne(db, "SELECT ival FROM prefs WHERE key='class_team_4'"), "9");
}

TEST(CompetitionCommand, TheSameSeedGivesTheSameCompetition) {
    TempDir a, b;
    const std::string args = "--team 17 --seed 42 --results 1-1,0-2,2-2,1-0,1-0,1-0,1-0";
    // Separate data directories keep the second run from starting on the state that the first one
    // left.
    const CommandRun first = runCommand(args + " --data-dir " + a.file("p"), a);
    const CommandRun second = runCommand(args + " --data-dir " + b.file("p"), b);
    ASSERT_EQ(first.code, 0) << first.err;
    EXPECT_EQ(first.lines, second.lines);
}

TEST(CompetitionCommand, BadArgumentsAndShortResultListsFailClearly) {
    TempDir dir;
    struct Case {
        std::string args;
        int code;
        std::size_t lines;
        const char* message;
    };
    // Bad arguments end with code 2 before any match is reported. A list that is too short is
    // noticed only during play, so it gives code 1 after two lines. Team 32 fails because the
    // indexes end at 31.
    const Case cases[] = {
        {"--results 1-0", 2, 0, "--team"},
        {"--team nobody --results 1-0", 2, 0, "--team"},
        {"--team 32 --results 1-0", 2, 0, "--team"},
        {"--team paris --results 2:1", 2, 0, "--results"},
        {"--team paris --results 1-0 --frobnicate", 2, 0, "unknown option"},
        {"--team paris --seed x --results 1-0", 2, 0, "--seed"},
        {"--team paris --seed 1 --results 3-0,3-0 --data-dir " + dir.file("short"), 1, 2, "ran out"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        const CommandRun r = runCommand(c.args, dir);
        EXPECT_EQ(r.code, c.code);
        EXPECT_EQ(r.lines.size(), c.lines);
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    }
    // The two days that were played remain stored although the command failed.
    EXPECT_EQ(queryOne(dir.file("short") + "/prefs.sqlite", "SELECT ival FROM prefs WHERE key='poolday'"), "2");
}

TEST(CompetitionCommand, PlayTakesEachResultFromTheMatchHook) {
    const eng::Command* cmd = eng::findCommand("competition");
    ASSERT_NE(cmd, nullptr);
    // The hook is shared by the whole process, so the old one is kept and put back once the calls
    // are done.
    const PlayMatch kept = playMatchHook();
    TempDir dir;

    playMatchHook() = nullptr;
    // Play is requested but nothing can play a match, so the command must report failure.
    EXPECT_EQ((*cmd)({"--team", "5", "--play", "--data-dir", dir.file("none")}), 1);

    std::vector<std::pair<int, int>> calls;
    playMatchHook() = [&](int home, int away) {
        calls.emplace_back(home, away);
        return std::pair{4, 0};
    };
    const std::string data = dir.file("played");
    // Neither a result list nor the play option is given, and the hook still supplies the matches.
    EXPECT_EQ((*cmd)({"--team", "5", "--seed", "9", "--data-dir", data}), 0);
    playMatchHook() = kept;
    // The command ran in this process and left the shared store on its own directory, so the store
    // goes back to memory before that directory is removed.
    eng::prefs().openInMemory();

    ASSERT_EQ(calls.size(), 7u);
    EXPECT_EQ(calls[0], (std::pair{5, 4}));  // totenham first meets bayern, now in slot 5
    // Team 5 leads slots 4 to 7 and the others follow as 4, 6, 7, which is the order of the three
    // group days.
    EXPECT_EQ(calls[1].second, 6);
    EXPECT_EQ(calls[2].second, 7);
    for (auto [home, away] : calls) EXPECT_EQ(home, 5);
    EXPECT_EQ(queryOne(data + "/prefs.sqlite", "SELECT ival FROM prefs WHERE key='cup_day_14_team_0'"), "5");
}

TEST(CompetitionCommand, TheStoreIsLeftAsTheLastDaysGroupScreenFindsIt) {
    TempDir dir;
    const std::string data = dir.file("two-days");
    // Only two results are given, so the run stops after the second day and its state can be
    // inspected.
    const CommandRun r = runCommand("--team totenham --seed 2 --results 2-1,1-1 --data-dir " + data, dir);
    ASSERT_EQ(r.code, 1) << "the list ran out";
    const std::string db = data + "/prefs.sqlite";
    auto slot = [&](int s) { return queryOne(db, "SELECT ival FROM prefs WHERE key='team_" + std::to_string(s) + "'"); };
    // Day 2 was totenham (slot 4) against olympiakos (slot 5): still paired so, and the
    // swap the standings' NEXT makes after day 2 has not happened.
    EXPECT_EQ(slot(4), "5");
    // The team choice gives 5, 4, 6, 7 in slots 4 to 7. The rotation after day 1 exchanges the
    // middle two, leaving 5, 6, 4, 7.
    EXPECT_EQ(slot(5), "6");
    EXPECT_EQ(slot(6), "4");
    EXPECT_EQ(slot(7), "7");
    // Scores are keyed by team number, so the 1-1 is found under 5 and 6 whatever slots they hold.
    EXPECT_EQ(queryOne(db, "SELECT ival FROM prefs WHERE key='score_2_team_5'"), "1");
    EXPECT_EQ(queryOne(db, "SELECT ival FROM prefs WHERE key='score_2_team_6'"), "1");
}

namespace {

TEST_F(Competition, AKeptCompetitionIsTakenUpOnlyWhileThePlayersTeamIsStillInIt) {
    // The fixture's new in-memory store holds no choice yet.
    EXPECT_FALSE(resumeSavedTeam()) << "no team ever picked";
    struct Case {
        const char* what;
        int day;
        bool inBracket, keptAfterwards;
    };
    // The team is taken up again in all four cases. What differs is whether the stored day
    // survives or goes back to 0 because the competition is over for the player.
    const Case cases[] = {
        {"through to the last 16", kFirstCupDay, true, true},
        {"out in the group stage", kFirstCupDay, false, false},
        {"out in the semi-final", kFinalDay, false, false},
        {"the cup won", kCupWonDay, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        startAs(7);
        write(kPoolDay, c.day);
        // The filler teams are 20 to 27, so team 7 cannot enter a bracket by accident. In the
        // first case it sits in slot 3.
        for (int j = 0; j < cupSlots(c.day); ++j) eng::prefs().setInt(cupSlotKey(c.day, j), c.inBracket && j == 3 ? 7 : 20 + j % 8);
        // Cleared so that the name can only return through the resume call.
        TeamSelection::team1.clear();
        ASSERT_TRUE(resumeSavedTeam());
        EXPECT_EQ(TeamSelection::team1, TeamSelection::teams[7]);
        EXPECT_EQ(read(kPoolDay), c.keptAfterwards ? c.day : 0);
        EXPECT_EQ(competitionInProgress(), c.keptAfterwards);
    }
}

}  // namespace
