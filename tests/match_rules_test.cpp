// Match rules that need no scene: formations, kits, the clock text, whistles, credits,
// the camera zoom, heading smoothing, the turn back at the edge of the pitch.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "engine/core/prefs.h"
#include "engine/core/screen.h"
#include "engine/input/touch_controls.h"
#include "game/league/saved_progress.h"
#include "game/match/camera_script.h"
#include "game/match/formations.h"
#include "game/match/full_time.h"
#include "game/match/kits.h"
#include "game/match/overlay.h"
#include "game/players/bplayer.h"

namespace {

TEST(MatchRules, FormationTable) {
    auto t = formationTable();
    ASSERT_EQ(t.size(), 6u);
    for (auto& slot : t[0]) EXPECT_EQ(slot, (FormationSlot{0, 0, 0, 0}));
    for (int k = 1; k <= 5; ++k) EXPECT_EQ(t[k][0], (FormationSlot{0, 51.7f, 50, 0}));
    // The one formation that is not mirror-symmetric.
    EXPECT_EQ(t[4][3], (FormationSlot{26, 19, -19, 2}));
    EXPECT_EQ(t[4][6], (FormationSlot{-26, 19, -22, 2}));
    EXPECT_EQ(t[3][7], (FormationSlot{0, 14, -35, 2}));
    EXPECT_EQ(t[1][9], (FormationSlot{-8, 7.5f, -40, 3}));
}

TEST(MatchRules, KitPaths) {
    KitPaths plain = kitPaths("paris", "real", false, 0);
    EXPECT_EQ(plain.up2, "Quelborn/Up/real_Shirt");
    EXPECT_EQ(plain.goal2up, "Quelborn/Up/1");
    EXPECT_EQ(plain.goal1mid, "Quelborn/Mid/paris_Shorts");
    KitPaths clash = kitPaths("paris", "chelsea", true, 2);
    EXPECT_EQ(clash.up2, "Quelborn/Up/o2");
    EXPECT_EQ(clash.mid2, "Quelborn/Mid/chelsea_Shorts");
    EXPECT_EQ(clash.goal2up, "Quelborn/Up/1");
    EXPECT_EQ(clash.reflow, "Quelborn/Low/Referee_Socks");
    EXPECT_EQ(shoePath(8), "Quelborn/Shoe/8_Shoe");
}

TEST(MatchRules, ClockText) {
    struct Case {
        float zetime;
        bool unstarted;
        const char* text;
    } cases[] = {{150, true, "2'30"}, {137.4f, true, "2'30"}, {150, false, "2'30"}, {65, false, "1'05"},
                 {59.99f, false, "0'59"}, {0.2f, false, "0'00"}, {-0.5f, false, "0'00"}, {-3, true, "0'00"},
                 {70, false, "1'10"}, {609.5f, false, "10'09"}, {6000.5f, false, "100'00"}};
    for (auto c : cases) EXPECT_EQ(clockText(c.zetime, c.unstarted), c.text) << c.zetime;
}

TEST(MatchRules, TheMenuButtonKeepsInsideTheInsets) {
    const eng::Screen saved = eng::screen();
    eng::screen() = {1280, 720};
    const eng::gui::Rect bare = menuButtonBox(1);
    eng::screen().insets = {44, 30, 20, 0};
    const eng::gui::Rect moved = menuButtonBox(1);
    eng::screen() = saved;
    EXPECT_FLOAT_EQ(moved.x, bare.x + 44);
    EXPECT_FLOAT_EQ(moved.y, bare.y + 30);
    EXPECT_FLOAT_EQ(moved.w, bare.w);
    EXPECT_FLOAT_EQ(moved.h, bare.h);
}

// The board keeps a side's line between frames: a new score or a new name must show at once.
TEST(MatchRules, TheScoreLineFollowsTheNameAndTheScore) {
    const eng::gui::Style style = eng::gui::makeStyle(2, eng::gui::Align::MiddleLeft, eng::gui::white);
    ScoreLine line;
    EXPECT_EQ(refreshScoreLine(line, "paris", 0, style).text, "paris 0");
    const float paris = line.nameWidth;
    EXPECT_FLOAT_EQ(paris, eng::gui::textWidth("paris ", style));
    EXPECT_EQ(refreshScoreLine(line, "paris", 1, style).text, "paris 1");
    EXPECT_EQ(refreshScoreLine(line, "marseille", 1, style).text, "marseille 1");
    EXPECT_GT(line.nameWidth, paris);
    EXPECT_EQ(refreshScoreLine(line, "marseille", 0, style).text, "marseille 0");
}

TEST(MatchRules, OneWhistleEndsTheFirstHalfAndThreeTheMatch) {
    auto blowAll = [](int halftime) {
        int blown = 0;
        for (float t = 0.5f; t > -12; t -= 0.02f) blown = whistlesDue(t, halftime, blown);
        return blown;
    };
    EXPECT_EQ(blowAll(0), 1);
    EXPECT_EQ(blowAll(1), 3);
    EXPECT_EQ(whistlesDue(-1.5f, 1, 0), 1);  // one per pass
}

TEST(MatchRules, FullTimeCreditsAndScorePoints) {
    struct Case {
        int s1, s2, credits, points;
    } cases[] = {{3, 1, 8, 13}, {1, 1, 5, 4}, {0, 0, 5, 3}, {0, 2, 5, 0}, {5, 4, 8, 15}};
    for (auto c : cases) {
        eng::prefs().openInMemory();
        write(kScoreTotal, 0);
        FullTimeResult r = creditFullTime(c.s1, c.s2);
        EXPECT_EQ(read(kCredits), c.credits) << c.s1 << "-" << c.s2;
        EXPECT_EQ(read(kScoreTotal), c.points) << c.s1 << "-" << c.s2;
        EXPECT_EQ(r.total, c.points);
    }
}

TEST(MatchRules, CameraZoom) {
    struct Case {
        float mult;
        int action, phase;
        float speed;  // negative: the target is a person
        float expect;
    } cases[] = {
        {8, 1, 1, 0, 7.9f},      // first match: zooms in while the ball rests in the walk-on
        {1, 1, 10, 20, 1.1f},    // a long pass pulls back
        {1.6f, 1, 10, 20, 1.6f}, // ... to 1.6 at most
        {1.7f, 9, 10, 5, 1.72f}, // a corner pulls back to 1.8, a slow ball pulls in
        {1.0f, 12, 10, -1, 1.22f},
        {1, 1, 10, 12, 1},       // between 10 and 16 nothing changes
    };
    for (auto c : cases) EXPECT_NEAR(CameraScript::zoom(c.mult, c.action, c.phase, c.speed), c.expect, 1e-4) << c.mult;
    float m = 8;
    for (int i = 0; i < 200; ++i) m = CameraScript::zoom(m, 1, 1, 0);
    EXPECT_NEAR(m, 1, 0.1f);
    EXPECT_GE(m, 0.9f);
}

TEST(MatchRules, CameraWidensOnAnUprightScreen) {
    // Wide screens keep the scene's view; narrower ones keep its span across at 4:3.
    EXPECT_EQ(CameraScript::fieldOfViewFor(52, 16.0f / 9), 52);
    EXPECT_EQ(CameraScript::fieldOfViewFor(52, 4.0f / 3), 52);
    EXPECT_EQ(CameraScript::fieldOfViewFor(52, 0), 52);  // a screen not yet sized
    float across43 = std::tan(26 * eng::kDeg2Rad) * 4 / 3;
    float square = CameraScript::fieldOfViewFor(52, 1);
    EXPECT_NEAR(std::tan(square / 2 * eng::kDeg2Rad), across43, 1e-4);
    // An upright phone widens to the limit that keeps the picture undistorted.
    float upright = CameraScript::fieldOfViewFor(52, 9.0f / 16);
    EXPECT_GT(upright, square);
    EXPECT_LE(upright, 84);
}

TEST(MatchRules, HeadingSmoothingCrossesTheSeam) {
    BPlayer p;
    p.roty = 3.0f;
    p.jroty = -3.0f;
    p.smoothHeading();
    constexpr float pi = std::numbers::pi_v<float>;
    // 30 % of the short way round, through pi, not through 0.
    float expected = 3.0f + 0.3f * (2 * pi - 6.0f);
    EXPECT_NEAR(p.roty, expected > pi ? expected - 2 * pi : expected, 1e-5);
    EXPECT_NEAR(p.sroty, std::sin(p.roty), 1e-6);
    EXPECT_NEAR(p.croty, std::cos(p.roty), 1e-6);
}

TEST(MatchRules, TheSameHeadingAfterTheStickStillSetsItsSineAndCosine) {
    BPlayer p;
    p.setHeading(1.0f);
    // A person's stick writes its own direction, then the player settles on the old heading.
    p.sroty = 0.6f;
    p.croty = 0.8f;
    p.setHeading(1.0f);
    EXPECT_EQ(p.sroty, std::sin(1.0f));
    EXPECT_EQ(p.croty, std::cos(1.0f));
}

struct EdgeWalker : BPlayer {
    using BPlayer::turnBackAtBoundary;
};

TEST(MatchRules, BeyondAnEdgeHeTurnsBackIn) {
    constexpr float pi = std::numbers::pi_v<float>;
    struct Case {
        float x, z, edgeX, edgeZ;
        int nsame;
        bool turns;
        float back;
    };
    const Case cases[] = {
        {-35.6f, 0, 35.5f, 53.5f, 0, true, pi / 2},
        {35.6f, 10, 35.5f, 53.5f, 0, true, -pi / 2},
        {5, 53.6f, 35.5f, 53.5f, 0, true, pi},
        {-5, -53.6f, 35.5f, 53.5f, 0, true, 0},
        {-36, 54, 35.5f, 53.5f, 0, true, pi / 2},  // past a corner the touchline turns him
        {35.4f, 53.4f, 35.5f, 53.5f, 0, false, 0},
        {-36, 0, 35.5f, 53.5f, 3, false, 0},  // he keeps the heading he has for now
        {-35.2f, 0, 35, 54, 0, true, pi / 2},  // the keeper's edges
        {0, 53.8f, 35, 54, 0, false, 0},
    };
    for (const Case& c : cases) {
        EdgeWalker p;
        p.x = c.x;
        p.z = c.z;
        p.nsame = c.nsame;
        float heading = 7;
        EXPECT_EQ(p.turnBackAtBoundary(heading, c.edgeX, c.edgeZ), c.turns) << c.x << ", " << c.z;
        if (!c.turns) {
            EXPECT_EQ(heading, 7);
            EXPECT_EQ(p.nsame, c.nsame);
            continue;
        }
        EXPECT_LE(std::abs(heading - c.back), pi / 8 + 1e-6f) << c.x << ", " << c.z;
        EXPECT_EQ(p.nsame, 125);
        EXPECT_EQ(p.naction, 50);
        EXPECT_GE(p.speed, 0.1f);
        EXPECT_LE(p.speed, 0.15f);
        EXPECT_EQ(p.oa, "run");
    }
}

}  // namespace

// The half's words and the score under them stay on the screen, and upright they keep above
// the touch buttons.
TEST(MatchRules, TheBigWordsAndTheScoreStayOnTheScreenAndClearOfTheTouchButtons) {
    for (auto [w, h] : {std::pair{1280, 720}, {800, 480}, {720, 1280}, {390, 844}, {1170, 2532}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        const SizeClass sc = deviceSizeClass(w, h, kMenuSizes);
        const OverlayRows rows = overlayRows(static_cast<float>(w), static_cast<float>(h), sc.scl);
        const float scoreBottom = rows.origin.y0 + rows.score + 3 * sc.fontsize;
        EXPECT_GE(rows.origin.y0 + rows.words, 0);
        EXPECT_LT(rows.words, rows.score) << "the score stands under the words";
        EXPECT_LE(scoreBottom, static_cast<float>(h));
        EXPECT_LE(rows.origin.y0 + rows.line2 + sc.fontsize, static_cast<float>(h));
        if (h > w) {
            const eng::TouchControls::Layout touch = eng::TouchControls::layout(w, h);
            float top = touch.stickRest.y - touch.stickRest.r;
            for (const auto& b : touch.buttons) top = std::min(top, b.y - b.r);
            EXPECT_LT(rows.origin.y0 + rows.line2 + sc.fontsize, top);
        }
    }
}
