/*
 * Checks the static team lists that buildTeamLists() derives from bteams, and the lookups and
 * formulas that depend on them. The fixture rebuilds the lists before a test starts, because tests
 * here edit or empty them in place. A test that alters bteams itself must put the old text back,
 * since a rebuild would only copy the altered value into the derived lists.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/core/random.h"
#include "game/league/catalogue.h"
#include "game/match/match_start.h"
#include "game/screens/team_selection.h"

namespace {

class Catalogue : public ::testing::Test {
protected:
    void SetUp() override { TeamSelection::buildTeamLists(); }
};

}  // namespace

TEST_F(Catalogue, ListsComeFromTheTriplesInCatalogueOrder) {
    ASSERT_EQ(TeamSelection::bteams.size(), 96u);
    // Three texts per team, so 96 entries in bteams make 32 teams.
    ASSERT_EQ(TeamSelection::teams.size(), 32u);
    ASSERT_EQ(TeamSelection::strength2014.size(), 32u);
    EXPECT_EQ(TeamSelection::nteams, 32);
    std::set<std::string> distinct(TeamSelection::teams.begin(), TeamSelection::teams.end());
    EXPECT_EQ(distinct.size(), 32u);

    struct Row {
        int index;
        const char* name;
        const char* colour;
        int base, strength;
    };
    const Row rows[] = {{0, "paris", "b", 108, 120},     {6, "olympiakos", "rs", 92, 97}, {12, "juventus", "bs", 118, 97},
                        {18, "salsburg", "w", 90, 117},  {20, "barcelona", "b", 130, 109}, {23, "pragua", "w", 82, 86},
                        {30, "valencia", "r", 104, 77}, {31, "lille", "r", 92, 97}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(TeamSelection::teams[r.index], r.name);
        // The name is the first of a team's three texts: barcelona, index 20, sits at bteams[60].
        EXPECT_EQ(TeamSelection::bteams[3 * r.index], r.name);
        EXPECT_EQ(TeamSelection::cteams[r.index], r.colour);
        EXPECT_EQ(TeamSelection::fteams[r.index], r.base);
        EXPECT_EQ(TeamSelection::strength2014[r.index], r.strength);
        EXPECT_EQ(catalogueStrength(r.index), r.strength);
    }
    // Index 32 is one past the last team and is expected to give 0.
    EXPECT_EQ(catalogueStrength(32), 0);
}

TEST_F(Catalogue, AnAttributeBaseThatDoesNotParseCountsAsOneHundred) {
    const std::string kept = TeamSelection::bteams[2];
    // Entry 2 is the base of team 0. The letter inside "1o8" must bring the fallback of 100, not
    // the leading 1.
    TeamSelection::bteams[2] = "1o8";
    TeamSelection::buildTeamLists();
    EXPECT_EQ(TeamSelection::fteams[0], 100);
    TeamSelection::bteams[2] = kept;
    TeamSelection::buildTeamLists();
    EXPECT_EQ(TeamSelection::fteams[0], 108);
}

TEST_F(Catalogue, FirstAttributeValuesSpreadFiveAroundTheTruncatedSeed) {
    struct Case {
        int base, low, high;
    };
    // 82 gives (82 - 100) / 2 = -9, not -10.
    for (Case c : {Case{130, 63, 67}, Case{82, 39, 43}, Case{100, 48, 52}, Case{81, 39, 43}}) {
        SCOPED_TRACE(c.base);
        eng::rng().seed(11);
        std::set<int> seen;
        // The fixed seed makes the 400 draws repeatable, and they are enough for all five values
        // to turn up.
        for (int i = 0; i < 400; ++i) seen.insert(initialAttribute(c.base));
        EXPECT_EQ(*seen.begin(), c.low);
        EXPECT_EQ(*seen.rbegin(), c.high);
        EXPECT_EQ(seen.size(), 5u);
    }
}

TEST_F(Catalogue, SideFactorsComeFromAttributeZero) {
    EXPECT_FLOAT_EQ(teamFactor(50), 1.0f);
    // The three points lie on one line, 0.5 + value / 100.
    EXPECT_FLOAT_EQ(teamFactor(100), 1.5f);
    EXPECT_FLOAT_EQ(teamFactor(0), 0.5f);
}

TEST_F(Catalogue, EqualShirtCodesClash) {
    EXPECT_TRUE(kitsClash(0, 28));   // paris, chelsea: "b"
    EXPECT_FALSE(kitsClash(0, 1));   // paris, real
    EXPECT_FALSE(kitsClash(6, 12));  // "rs" and "bs"
    EXPECT_FALSE(kitsClash(0, 40));
}

TEST_F(Catalogue, NameLookupKeepsTheLastMatchAndLeavesUnknownNamesAlone) {
    EXPECT_EQ(teamIndex("lille", 3), 31);
    EXPECT_EQ(teamIndex("monaco", 3), 3);
    EXPECT_EQ(teamIndex("Lille", 7), 7);
    // The name now stands at 0 and 5, and the later index wins. The rebuild below removes the
    // duplicate.
    TeamSelection::teams[5] = "paris";
    EXPECT_EQ(teamIndex("paris", -1), 5);
    TeamSelection::buildTeamLists();
    EXPECT_EQ(teamName(13), "atletico");
    EXPECT_EQ(teamName(-1), "");
}

TEST_F(Catalogue, AFriendlyChosenByIndexLeavesTheTeamListsForTheScreens) {
    // With teams empty, prepareFriendly must fill the list itself, or index 5 would have no name
    // to give.
    TeamSelection::teams.clear();
    std::string why;
    ASSERT_TRUE(prepareFriendly("5", "9", why)) << why;
    EXPECT_EQ(teamName(5), "totenham");
    EXPECT_EQ(TeamSelection::team1, "totenham");
}
