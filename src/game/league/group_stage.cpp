/*
 * Runs the group days from the preference store: slots say who meets whom, and points and goals
 * are kept per team. calculatePoolScores settles one day for all eight groups and advances the
 * stored day; between days rotateGroupSlots changes the pairings and records how far it has gone.
 * groupTable needs that record to work out the earlier pairings. After the third day the final
 * tables decide who goes into the cup bracket through place.
 */
#include "game/league/group_stage.h"

#include <algorithm>
#include <array>
#include <charconv>

#include "engine/core/log.h"
#include "engine/core/prefs.h"
#include "engine/core/random.h"
#include "game/league/catalogue.h"
#include "game/league/choices.h"
#include "game/league/saved_progress.h"

int getTeam(int slot) { return eng::prefs().getInt(teamSlotKey(slot), 0); }

// Strength 97 gives q = 4 and so 0 to 3 goals; below 20 q is 0, and the test avoids a draw from an
// empty range.
int simulatedGoals(int strength) {
    const int q = strength / 20;
    return q > 0 ? eng::rng().randInt(0, q - 1) : 0;
}

int playerGroup() {
    for (int slot = 0; slot < 32; ++slot)
        if (getTeam(slot) == TeamChoice::playerTeam) return slot / 4;
    return 0;
}

int groupOpponent(int day) {
    if (day < 0 || day > 2) {
        ELOG_WARN("group opponent asked for day {}, outside the group stage", day);
        day = std::clamp(day, 0, 2);
    }
    return MenuChoice::adversaires[static_cast<std::size_t>(day)];
}

std::string groupOpponentName() {
    return teamName(getTeam(4 * MenuChoice::groupe + 1));
}

// Slots A B C D become A C B D after day 1 and A D B C after day 2. Each move is a swap, so
// repeating one would undo it.
void rotateGroupSlots(int day) {
    const int other = day == 1 ? 2 : day == 2 ? 3 : 0;
    if (!other) return;
    auto& p = eng::prefs();
    for (int g = 0; g < 8; ++g) {
        const int a = getTeam(4 * g + 1), b = getTeam(4 * g + other);
        p.setInt(teamSlotKey(4 * g + 1), b);
        p.setInt(teamSlotKey(4 * g + other), a);
    }
    write(kGroupRotation, day);
}

std::string rankingText(int points, int team) {
    // Seven points for team 12 give "0712". The leading zero makes text order follow the points,
    // which holds up to 99.
    return (points <= 9 ? "0" : "") + std::to_string(points) + std::to_string(team);
}

std::array<int, 4> groupRanking(const std::array<int, 4>& teams, const std::array<int, 4>& points) {
    std::array<std::string, 4> texts;
    for (int i = 0; i < 4; ++i) texts[i] = rankingText(points[i], teams[i]);
    std::sort(texts.begin(), texts.end());
    std::array<int, 4> order{};
    for (int j = 0; j < 4; ++j) {
        // Skips the two digits of points, leaving the catalogue index.
        const std::string_view cl = std::string_view(texts[j]).substr(2);
        std::from_chars(cl.data(), cl.data() + cl.size(), order[j]);
    }
    return order;
}

std::array<Standing, 4> sortStandings(std::array<Standing, 4> lines) {
    std::array<int, 4> teams{}, points{};
    for (std::size_t i = 0; i < 4; ++i) {
        teams[i] = lines[i].team;
        points[i] = lines[i].points;
    }
    const std::array<int, 4> lastToFirst = groupRanking(teams, points);
    // Counts from the last place, so a greater value is better. With teams 2 and 10 on 4 points,
    // "0410" sorts before "042": team 10 gets the lower rank and team 2 stands above it.
    auto rank = [&](int team) { return std::find(lastToFirst.begin(), lastToFirst.end(), team) - lastToFirst.begin(); };
    std::sort(lines.begin(), lines.end(), [&](const Standing& a, const Standing& b) {
        if (a.points != b.points) return a.points > b.points;
        if (a.goalDifference() != b.goalDifference()) return a.goalDifference() > b.goalDifference();
        if (a.scored != b.scored) return a.scored > b.scored;
        return rank(a.team) > rank(b.team);
    });
    return lines;
}

std::array<Standing, 4> groupTable(int g, int played) {
    auto& p = eng::prefs();
    // The slots as they stood on the first day: the turns undone, last first.
    std::array<int, 4> first{};
    for (int i = 0; i < 4; ++i) first[static_cast<std::size_t>(i)] = getTeam(4 * g + i);
    const int turned = read(kGroupRotation);
    // From A D B C this swap gives A C B D and the next one A B C D; the other order would not
    // restore the first day.
    if (turned >= 2) std::swap(first[1], first[3]);
    if (turned >= 1) std::swap(first[1], first[2]);
    // Who met whom, by first-day slot: day 1 A-B C-D, day 2 A-C B-D, day 3 A-D B-C.
    constexpr int kPairs[3][2][2] = {{{0, 1}, {2, 3}}, {{0, 2}, {1, 3}}, {{0, 3}, {1, 2}}};
    std::array<Standing, 4> lines{};
    for (std::size_t i = 0; i < 4; ++i) lines[i] = {first[i], p.getInt(pointsKey(first[i]), 0), 0, 0};
    for (int day = 1; day <= std::min(played, 3); ++day)
        for (const auto& pair : kPairs[day - 1]) {
            Standing& a = lines[static_cast<std::size_t>(pair[0])];
            Standing& b = lines[static_cast<std::size_t>(pair[1])];
            // The store holds only the goals each team scored, so what a team conceded is read
            // from its opponent of that day.
            const int ga = p.getInt(groupScoreKey(day, a.team), 0), gb = p.getInt(groupScoreKey(day, b.team), 0);
            a.scored += ga;
            a.conceded += gb;
            b.scored += gb;
            b.conceded += ga;
        }
    return sortStandings(lines);
}

void GroupStage::calculatePoolScores(int team1, int score1, int team2, int score2) {
    auto& p = eng::prefs();
    nplaced = 0;
    const int d = read(kPoolDay);
    write(kPoolDay, d + 1);
    const int q = d + 1;
    for (int g = 0; g < 8; ++g) {
        std::array<int, 4> T{}, P{}, G{};
        for (int i = 0; i < 4; ++i) {
            T[i] = getTeam(4 * g + i);
            P[i] = p.getInt(pointsKey(T[i]), 0);
        }
        for (int i = 0; i < 4; ++i) {
            const int r = simulatedGoals(catalogueStrength(T[i]));
            // The given scores replace the draw for the two teams of the played match; the other
            // teams keep theirs.
            G[i] = T[i] == team2 ? score2 : T[i] == team1 ? score1 : r;
        }
        if (d >= 0 && d <= 2) {
            for (int a = 0; a < 4; a += 2) {
                if (G[a] > G[a + 1]) P[a] += 3;
                else if (G[a + 1] > G[a]) P[a + 1] += 3;
                else P[a] += 1, P[a + 1] += 1;
            }
            for (int i = 0; i < 4; ++i) p.setInt(pointsKey(T[i]), P[i]);
        }
        // Goals are stored under days 1 to 3, one above the day number read at the start, as
        // groupTable expects.
        for (int i = 0; i < 4; ++i) p.setInt(groupScoreKey(q, T[i]), G[i]);
    }
    if (q != 3) return;

    // place takes 0 for a free slot, so teams left from an earlier bracket would block the new
    // ones.
    for (int j = 0; j < 16; ++j) p.setInt(cupSlotKey(10, j), 0);
    for (int g = 0; g < 8; ++g) {
        // Through as the final table stands: points, goal difference, goals scored, and only
        // then the catalogue's order, so the standings and the bracket never disagree.
        const std::array<Standing, 4> table = groupTable(g, 3);
        std::array<int, 4> order{};
        // Turns the table round to last first, so j = 2 and j = 3 are the two teams that go
        // through and 4 - j is the final position, 1 for the winner.
        for (std::size_t j = 0; j < 4; ++j) order[j] = table[3 - j].team;
        for (int j = 0; j < 4; ++j) {
            if (j >= 2) place(std::to_string(order[j]));
            if (order[j] == team1) {
                write(kPoolResult, 4 - j);
                if (j >= 2) qualified = true;
            }
        }
        // Replaces the 3 stored above, so that the competition goes on with the first knockout
        // day.
        write(kPoolDay, 10);
    }
    if (!qualified) MenuChoice::lost = true;
}

void GroupStage::place(std::string_view cl) {
    int t = 0;
    std::from_chars(cl.data(), cl.data() + cl.size(), t);
    ++nplaced;
    auto& p = eng::prefs();
    auto fits = [&](int j) {
        const int held = p.getInt(cupSlotKey(10, j), 0);
        // 0 is also the index of the first catalogue team. If a later team takes its slot, the
        // sixteen placements leave one slot unfilled, which still reads 0, so that team keeps a
        // place.
        return held == 0 || held == t;
    };
    // A full bracket (more placements than one hand-over makes) must not spin forever:
    // after many misses take the first slot that fits, or give up.
    int j = eng::rng().randInt(0, 15);
    for (int tries = 1; !fits(j) && tries < 256; ++tries) j = eng::rng().randInt(0, 15);
    // The scan can end with j at 15 not yet tested, hence the check that follows.
    for (int k = 0; k < 16 && !fits(j); ++k) j = k;
    if (!fits(j)) {
        ELOG_WARN("bracket full: team {} not placed", t);
        return;
    }
    p.setInt(cupSlotKey(10, j), t);
}
