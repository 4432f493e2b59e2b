// Human control: what the keys, axes and buttons become, the steered player and his pass
// candidate, the possession counters, and a played match replayed from its recording.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <numbers>
#include <sstream>
#include <string>
#include <utility>

#include "engine/core/app.h"
#include "engine/core/clock.h"
#include "engine/core/prefs.h"
#include "engine/core/random.h"
#include "engine/input/bindings.h"
#include "engine/input/input.h"
#include "engine/physics/ball_body.h"
#include "engine/platform/headless/headless_backend.h"
#include "engine/render/components.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "game/laws/ball.h"
#include "game/league/saved_progress.h"
#include "game/match/controls.h"
#include "game/match/game_manager.h"
#include "game/match/match_start.h"
#include "game/match/scene_dressing.h"
#include "game/players/bplayer.h"
#include "game/ui/ads.h"

namespace {

// Checks a person's input on its whole way into the match: readControls turning keys, axes and
// buttons into control values, the director's routines choosing whom those values steer, and the
// binary repeating a recorded input script. The HumanControl fixture loads a seeded match and runs
// it to open play; tests then place players and ball and either call single routines or run whole
// frames. Much of the state lives in static members of GameManager and Ball, so start sets it and
// TearDown puts part of it back. Tests calling the refresh by hand first set pindex, which decides
// whose turn it is.
constexpr float kPi = std::numbers::pi_v<float>;

using eng::Axis, eng::Button, eng::Key;

// What the person does in one case: keys, named axes and buttons, the touch layer.
struct Press {
    std::vector<Key> keys;
    // Zero means "not given": inputFor then leaves whatever the keys produced on that axis.
    float horizontal = 0, vertical = 0, horizontalB = 0, verticalB = 0;
    std::vector<Button> buttons;
    float touchH = 0, touchV = 0;
    bool touchFire2 = false;
};

Press keys(std::vector<Key> k) {
    Press p;
    p.keys = std::move(k);
    return p;
}
// Takes raw axis values, where -1 on the vertical axis is up the screen and a negative horizontal
// is left.
Press stick(float horizontal, float vertical) {
    Press p;
    p.horizontal = horizontal;
    p.vertical = vertical;
    return p;
}
Press buttons(std::vector<Button> b) {
    Press p;
    p.buttons = std::move(b);
    return p;
}
// The touch layer's horizontal runs opposite to the named axis: here 1 is left. Its vertical has
// the same sense, with -1 as up.
Press touch(float h, float v, bool fire2 = false) {
    Press p;
    p.touchH = h;
    p.touchV = v;
    p.touchFire2 = fire2;
    return p;
}

// Builds the input in layers: keys first, then the named axes and buttons derived from them, then
// the case's own axes and buttons on top, and last the touch layer, which is set directly on the
// input.
eng::Input inputFor(const Press& p) {
    eng::Input in;
    for (Key k : p.keys) in.keyEvent(k, true);
    eng::NamedInput n = eng::fromKeys(in);
    if (p.horizontal != 0) n.axis(Axis::Horizontal) = p.horizontal;
    if (p.vertical != 0) n.axis(Axis::Vertical) = p.vertical;
    if (p.horizontalB != 0) n.axis(Axis::HorizontalB) = p.horizontalB;
    if (p.verticalB != 0) n.axis(Axis::VerticalB) = p.verticalB;
    for (Button b : p.buttons) n.button(b) = true;
    // Has to follow the changes to n above, which would otherwise not reach the input.
    eng::apply(n, in);
    in.touchHorizontal = p.touchH;
    in.touchVertical = p.touchV;
    in.setTouchButtons(false, p.touchFire2, false);
    return in;
}

// Each row is read with the previous heading 0.7 and the previous force 3, so the table shows both
// what a press sets and what it leaves alone. A pass also sets shoot, with force 6; a shot has
// force 10. When several buttons are down, pass goes before shot and shot before tackle.
TEST(Controls, SticksKeysAndButtonsGiveTheControlValues) {
    struct Case {
        const char* what;
        Press press;
        bool second;
        float jroty, jspeed;  // jroty is checked only when jspeed > 0
        bool shoot, pass, tacling;
        int force;            // 3 stands for "kept from before"
    };
    // Put into the direction (sin, cos) for x and z: pi/2 gives (1, 0), up the screen; pi gives
    // (0, -1), right; 0 gives (0, 1), left.
    const float up = kPi / 2, right = kPi, left = 0;
    const Case cases[] = {
        // The player runs along (sin jroty, 0, cos jroty): up the screen is +x, right is -z.
        {"arrow up", keys({Key::Up}), false, up, 0.15f, false, false, false, 3},
        {"W", keys({Key::W}), false, up, 0.15f, false, false, false, 3},
        {"arrow down", keys({Key::Down}), false, -up, 0.15f, false, false, false, 3},
        {"D is right", keys({Key::D}), false, right, 0.15f, false, false, false, 3},
        {"A is left", keys({Key::A}), false, left, 0.15f, false, false, false, 3},
        {"pad stick up", stick(0, -1), false, up, 0.15f, false, false, false, 3},
        {"diagonal", stick(-0.5f, 0.5f), false, -kPi / 4, 0.15f, false, false, false, 3},
        {"touch stick left", touch(1, 0), false, left, 0.15f, false, false, false, 3},
        {"touch stick up", touch(0, -1), false, up, 0.15f, false, false, false, 3},
        {"at rest", Press{}, false, 0, 0, false, false, false, 3},
        {"X passes", keys({Key::X}), false, 0, 0, true, true, false, 6},
        {"Left Control passes", keys({Key::LeftControl}), false, 0, 0, true, true, false, 6},
        {"C shoots", keys({Key::C}), false, 0, 0, true, false, false, 10},
        {"Space shoots", keys({Key::Space}), false, 0, 0, true, false, false, 10},
        {"touch Fire2 shoots", touch(0, 0, true), false, 0, 0, true, false, false, 10},
        {"V tackles", keys({Key::V}), false, 0, 0, false, false, true, 3},
        {"Left Shift tackles", keys({Key::LeftShift}), false, 0, 0, false, false, true, 3},
        {"pass beats shot", buttons({Button::Fire1, Button::Fire2}), false, 0, 0, true, true, false, 6},
        {"pass beats tackle", buttons({Button::Fire1, Button::Jump}), false, 0, 0, true, true, false, 6},
        {"shot beats tackle", keys({Key::Space, Key::LeftShift}), false, 0, 0, true, false, false, 10},
        {"second: I is up", keys({Key::I}), true, up, 0.15f, false, false, false, 3},
        {"second: L is right", keys({Key::L}), true, right, 0.15f, false, false, false, 3},
        {"second: U passes", keys({Key::U}), true, 0, 0, true, true, false, 6},
        {"second: O shoots", keys({Key::O}), true, 0, 0, true, false, false, 10},
        {"second: P tackles", keys({Key::P}), true, 0, 0, false, false, true, 3},
        {"second ignores the first's keys", keys({Key::Up, Key::X}), true, 0, 0, false, false, false, 3},
        {"first ignores the second's keys", keys({Key::I, Key::U}), false, 0, 0, false, false, false, 3},
    };
    // Differs from every heading in the table, so a kept heading cannot be mistaken for one reset
    // to zero.
    const float last = 0.7f;
    for (const Case& c : cases) {
        ControlValues v = readControls(inputFor(c.press), c.second, last, 3);
        EXPECT_FLOAT_EQ(v.jspeed, c.jspeed) << c.what;
        // Headings are compared modulo a full turn: -pi where pi is expected differs by 2 pi, and
        // the remainder of that is 0.
        if (c.jspeed > 0)
            EXPECT_NEAR(std::remainder(v.jroty - c.jroty, 2 * kPi), 0, 1e-5) << c.what;
        else
            EXPECT_FLOAT_EQ(v.jroty, last) << c.what << ": the heading stays while the stick rests";
        EXPECT_EQ(v.shoot, c.shoot) << c.what;
        EXPECT_EQ(v.pass, c.pass) << c.what;
        EXPECT_EQ(v.tacling, c.tacling) << c.what;
        EXPECT_EQ(v.jshootforce, c.force) << c.what;
    }
}

// Key and button go down and up again within one frame, so by the time of the read nothing is
// held. The press must still be reported until stepsRan says that a physics step has seen it.
TEST(Controls, APressBetweenTwoStepsReachesOneStep) {
    eng::Input in;
    in.beginFrame();
    in.keyEvent(Key::Space, true);
    in.keyEvent(Key::Space, false);
    in.buttonEvent(Button::Fire1, true);
    in.buttonEvent(Button::Fire1, false);
    in.setTouchButtons(false, false, true);
    in.setTouchButtons(false, false, false);
    // A frame with no physics step: the presses wait for the next frame's step.
    in.beginFrame();
    // Space and Fire1 are both waiting. Fire1 wins, which shows as shoot and pass together.
    ControlValues v = readControls(in, false, 0, 0);
    EXPECT_TRUE(v.shoot && v.pass) << "Fire1 came first in the button order";
    in.stepsRan();
    // No new event came in between, so the change in the result is due to stepsRan alone.
    v = readControls(in, false, 0, 0);
    EXPECT_FALSE(v.shoot || v.tacling) << "seen once";
}

// The angle is taken between the two positions seen from the origin, in degrees: (1, 0) and (0, 2)
// give 90 whatever their lengths. A position at the origin has no direction, and the result is
// then exactly 0, not NaN.
TEST(Controls, AngleFromTheOriginIsZeroForAPlayerOnTheCentreSpot) {
    EXPECT_NEAR(angleFromOrigin({1, 0, 0}, {0, 0, 2}), 90, 1e-3);
    EXPECT_NEAR(angleFromOrigin({1, 0, 1}, {-2, 0, -2}), 180, 1e-3);
    EXPECT_NEAR(angleFromOrigin({3, 0, 3}, {1, 0, 1}), 0, 1e-2);
    EXPECT_EQ(angleFromOrigin({0, 0, 0}, {5, 0, 1}), 0);
    EXPECT_EQ(angleFromOrigin({5, 0, 1}, {0, 0, 0}), 0);
}

// A seeded match scene with a person on team 1, stopped in open play: the tests place
// the ball and the players themselves and call the director's routines directly.
class HumanControl : public ::testing::Test {
protected:
    // Declared before app, which is built on it and must be destroyed first.
    eng::HeadlessBackend backend;
    eng::App app{backend};
    // Read when the fixture is built, before start switches the ads off, so TearDown can restore
    // it.
    bool adsWere = Ads::enabled;

    // Loads the stadium for the given half, 0 or 1, and runs frames until play is open, at most
    // 900 of them. Difficulty, half and formations are set before the load, and the fixed seed
    // gives each test the same opening.
    void start(int half = 0) {
        eng::prefs().openInMemory();
        eng::rng().seed(11);
        Ads::enabled = false;
        prepareMatch(0, 1, 1);
        GameManager::difficulty = difficultyEasy;
        GameManager::halftime = half;
        GameManager::configuration = GameManager::oppoconfiguration = 1;
        write(kFirstStart, 1);
        eng::loadScene("stadium1");
        eng::applyPendingLoad();
        for (int i = 0; i < 900 && Ball::phase != GameManager::phasePlay; ++i) app.frame();
        ASSERT_EQ(Ball::phase, GameManager::phasePlay);
    }
    // Runs after a failed assertion too, so static values changed by one test do not reach the
    // next.
    void TearDown() override {
        Ads::enabled = adsWere;
        GameManager::halftime = 0;
        GameManager::difficulty = difficultyNormal;
        eng::unloadAll();
    }
    // Usable only once start has loaded the scene that holds the director.
    static GameManager& gm() { return *GameManager::instance; }
    static BPlayer& p1(int n) { return *GameManager::team1Players[n]; }
    static void place(BPlayer& p, float x, float z) { p.node->setPosition({x, 0, z}); }
    static void placeBall(float x, float z) { gm().ball->setPosition({x, Ball::restHeight, z}); }
    // Team 1 spread along the touchline, far from the ball and from each other.
    static void spreadTeam1() {
        // Number n stands at z = -45 + 9n, so neighbours are 9 m apart and number 3 is at -18.
        // Actions and steering flags are cleared so that only what a test sets can matter.
        for (int n = 0; n <= 10; ++n) {
            place(p1(n), -30, -45 + 9 * n);
            p1(n).action = 0;
            p1(n).hcontrolled = false;
        }
    }
    // Twice round, so that no distance left from before the players were placed counts.
    static void refreshAll() {
        // Each call handles one player and moves on to the next: 22 calls are two rounds of 11.
        for (int i = 0; i < 22; ++i) gm().refreshTeam(0);
    }
};

TEST_F(HumanControl, PushingTheStickMovesTheSteeredPlayerThatWayOnScreenInBothHalves) {
    struct Dir {
        Key key;
        float sx, sy;  // expected screen direction, y up
    };
    const Dir dirs[] = {{Key::Up, 0, 1}, {Key::Down, 0, -1}, {Key::Right, 1, 0}, {Key::Left, -1, 0}};
    for (int half : {0, 1}) {
        start(half);
        eng::Camera* cam = eng::activeScene().findWithTag("stadiumCamera")->get<eng::Camera>();
        BPlayer& p = p1(6);
        // In line with the camera, where perspective bends no run sideways.
        eng::Vec3 c = cam->node->position();
        for (const Dir& d : dirs) {
            // Same z as the camera and 35 m from it along x, so a run up or down stays on the
            // middle line of the picture.
            place(p, c.x + 35, c.z);
            placeBall(-20, -30);
            eng::Input& in = eng::input();
            in.keyEvent(d.key, true);
            // No app frame runs in this loop, so the test itself has to turn the held key into
            // named axes.
            eng::apply(eng::fromKeys(in), in);
            eng::Vec3 a;
            // The heading turns smoothly: the run is measured once it has.
            for (int step = 0; step < 50; ++step) {
                // The start is noted at step 20, which leaves 30 steps to measure.
                if (step == 20) a = cam->worldToScreenPoint(p.position());
                // The director's step reads the stick and comes first; hrun then moves the player
                // by the values it left.
                gm().fixedUpdate();
                p.hrun();
            }
            in.keyEvent(d.key, false);
            // Starts a new input frame and derives the axes again without the key, so the next
            // direction begins with the stick at rest.
            in.beginFrame();
            eng::apply(eng::fromKeys(in), in);
            eng::Vec3 b = cam->worldToScreenPoint(p.position());
            float dx = b.x - a.x, dy = b.y - a.y, len = std::hypot(dx, dy);
            // A run of a few pixels would give no reliable direction, and a length of zero could
            // not be divided by.
            ASSERT_GT(len, 5) << "half " << half << " key " << eng::keyName(d.key);
            // The quotient is the cosine of the angle between the run and the push, so 0.95 allows
            // about 18 degrees. A move of (1, 10) pixels for up gives 10 / 10.05 = 0.995.
            EXPECT_GT((dx * d.sx + dy * d.sy) / len, 0.95f) << "half " << half << " key " << eng::keyName(d.key)
                                                            << ": moved (" << dx << ", " << dy << ") px";
        }
        gm().fixedUpdate();
        EXPECT_EQ(GameManager::jspeed, 0) << "released";
        eng::unloadAll();
    }
}

// The nearest man is still recorded as number 0, but steering, flag and mark must stay with number
// 5, whom the test has chosen by hand.
TEST_F(HumanControl, AGoalkeeperNearestTheBallLeavesTheSteeredPlayerAsHeWas) {
    start();
    spreadTeam1();
    placeBall(-29, -45);  // at the keeper's feet
    // Settles the distances first, so the steering set next is tested against a keeper already
    // known to be nearest.
    refreshAll();
    gm().controlledindex1 = 5;
    p1(5).hcontrolled = true;
    refreshAll();
    EXPECT_EQ(GameManager::closer[0], 0);
    EXPECT_EQ(gm().controlledindex1, 5);
    EXPECT_TRUE(p1(5).hcontrolled);
    EXPECT_EQ(gm().mark1a->target, p1(5).node);
    for (int n = 1; n <= 10; ++n)
        if (n != 5) {
            EXPECT_FALSE(p1(n).hcontrolled) << n;
        }
}

TEST_F(HumanControl, TheTeamMateWithTheBallBecomesSteeredWhenTheRefreshReachesTheNearest) {
    start();
    spreadTeam1();
    // One metre from number 3, while his neighbours are more than 9 m away.
    placeBall(-29, -45 + 9 * 3);  // nearest: number 3
    p1(7).action = BPlayer::actionControl;
    refreshAll();
    ASSERT_EQ(gm().controlledindex1, 3);
    // The refresh moves pindex on before it handles a player, so 2 makes the next call reach
    // number 3.
    gm().pindex = 2;
    gm().refreshTeam(0);  // reaches number 3
    EXPECT_TRUE(p1(7).hcontrolled);
    EXPECT_FALSE(p1(3).hcontrolled);
    EXPECT_EQ(gm().mark1a->target, p1(7).node);

    // Before the refresh reaches number 3 again, the nearest keeps his flag too.
    p1(7).action = 0;
    // From 1 the next call handles number 2 and the one after it number 3, which separates the two
    // states checked below.
    gm().pindex = 1;
    gm().refreshTeam(0);
    EXPECT_TRUE(p1(3).hcontrolled);
    EXPECT_TRUE(p1(7).hcontrolled) << "only the refresh of the nearest clears the others";
    gm().refreshTeam(0);
    EXPECT_TRUE(p1(3).hcontrolled);
    EXPECT_FALSE(p1(7).hcontrolled);
    EXPECT_EQ(gm().mark1a->target, p1(3).node);
}

TEST_F(HumanControl, TheFourFrameCycleRefreshesEachTeamOnceAndNobodyOnTeam2IsSteered) {
    start();
    gm().pindex = gm().pindex2 = 0;
    gm().flipi = gm().flipc = false;
    // The first call advances team 1's index, the second team 2's, and the third and fourth move
    // neither.
    const int after[4][2] = {{1, 0}, {1, 1}, {1, 1}, {1, 1}};
    for (const auto& want : after) {
        gm().steerAndMark();
        EXPECT_EQ(gm().pindex, want[0]);
        EXPECT_EQ(gm().pindex2, want[1]);
    }
    // A full round takes 4 calls for each of 11 players, 44 in all; three rounds give each man
    // several turns.
    for (int i = 0; i < 44 * 3; ++i) gm().steerAndMark();
    for (BPlayer* p : GameManager::team2Players) EXPECT_FALSE(p->hcontrolled) << p->number;
    int steered = 0;
    for (BPlayer* p : GameManager::team1Players) steered += p->hcontrolled;
    EXPECT_GE(steered, 1);
    // With nobody steering team 2, its mark has no player to follow.
    EXPECT_EQ(gm().mark2a->target, nullptr);
}

TEST_F(HumanControl, ThePassCandidateIsTheTeamMateOfLeastDistanceTimesAngle) {
    struct Mate {
        int number;
        float x, z;
    };
    struct Case {
        const char* what;
        std::vector<Mate> mates;  // the others stay far off on the touchline
        int want;
    };
    // The steered player, number 4, stands at (10, 10).
    const Case cases[] = {
        {"near and in line", {{2, 14, 14}, {8, 12, 9}}, 2},
        {"a wider angle loses to a longer line", {{2, 30, 30}, {8, 10, 13}}, 2},
        {"a player on the centre spot", {{2, 12, 11}, {8, 0, 0}}, 8},
    };
    for (const Case& c : cases) {
        start();
        spreadTeam1();
        // Half a metre from number 4, which makes him the nearest and so the steered player.
        placeBall(10.5f, 10);
        place(p1(4), 10, 10);
        for (int n = 1; n <= 10; ++n)
            if (n != 4) place(p1(n), 34, -50 + 4 * n);
        for (const Mate& m : c.mates) place(p1(m.number), m.x, m.z);
        refreshAll();
        // The expected candidates hold only for passes judged from number 4.
        ASSERT_EQ(gm().controlledindex1, 4) << c.what;
        // Points the search at the steered player directly, without waiting for his turn in the
        // cycle.
        gm().pindex = 4;
        gm().findCandidate(0);
        // In the first row number 2 is about 5.7 m away at angle 0 and scores 0, while number 8 is
        // 2.2 m away at about 8 degrees and scores about 18. In the last row number 8 on the
        // centre spot has angle 0 by rule and beats number 2, with about 2.2 m times 2.5 degrees.
        EXPECT_EQ(GameManager::candidate1, c.want) << c.what;
        EXPECT_EQ(gm().mark1c->target, p1(c.want).node) << c.what;
        eng::unloadAll();
    }
}

TEST_F(HumanControl, APlayerSentOffIsNoPassCandidate) {
    start();
    spreadTeam1();
    placeBall(10.5f, 10);
    place(p1(4), 10, 10);
    place(p1(8), 0, 0);
    // On the centre spot he would win, as in the last row of the table above; off the stage he has
    // to be passed over for number 2.
    p1(8).onStage = false;
    place(p1(2), 14, 14);
    refreshAll();
    gm().pindex = 4;
    gm().findCandidate(0);
    EXPECT_EQ(GameManager::candidate1, 2);
}

TEST_F(HumanControl, Team2HoldsTheBallForTheOutfieldRulesFrom81FramesOn) {
    start();
    // Both counts start from zero, so the number of calls below is exactly the count reached.
    Ball::nextholder = {0, 0};
    Ball::holderteam = 0;
    for (int i = 0; i < 80; ++i) gm().countPossession();
    EXPECT_EQ(Ball::holderteam, 0);
    // The 81st call is the one that changes the holder: a count of 80 is not yet enough.
    gm().countPossession();
    EXPECT_EQ(Ball::holderteam, 1);
    EXPECT_EQ(Ball::nextholder[0], 0);
    EXPECT_EQ(Ball::nextholder[1], 81);
}

TEST_F(HumanControl, WithTheKeysThePersonReachesTheBallDribblesUpTheScreenAndShoots) {
    start();
    BPlayer& p = p1(6);
    // All the others are paused, so nobody else can take the ball or get in the way.
    for (auto* roster : {&GameManager::team1Players, &GameManager::team2Players})
        for (BPlayer* q : *roster) q->paused = q != &p;
    place(p, 10, 20);
    p.x = 10;
    p.z = 20;
    placeBall(10, 17);  // 3 m to his right on the screen
    eng::Input& in = eng::input();
    auto frames = [&](int n) {
        for (int i = 0; i < n; ++i) app.frame();
    };
    auto hold = [&](Key k, bool down) { in.keyEvent(k, down); };
    // Runs at most n frames and asks once more at the end, so a condition met by the very last
    // frame still counts. The condition may be evaluated twice in a row and should change nothing.
    auto runUntil = [&](const std::function<bool()>& done, int n) {
        for (int i = 0; i < n && !done(); ++i) app.frame();
        return done();
    };
    frames(100);
    ASSERT_TRUE(p.hcontrolled) << "the nearest of team 1";
    EXPECT_EQ(gm().mark1a->target, p.node);
    EXPECT_NE(Ball::holded, p.key()) << "he stands while the stick rests";

    hold(Key::Right, true);
    ASSERT_TRUE(runUntil([&] { return Ball::holded == p.key(); }, 120)) << "he runs to the ball and takes it";
    hold(Key::Right, false);

    hold(Key::Up, true);
    // Up the screen is +x, so the gain in x measures the dribble.
    float x0 = p.position().x;
    for (int i = 0; i < 60; ++i) {
        app.frame();
        ASSERT_LT(eng::distance(gm().ball->position(), p.position()), 2.5f) << "the ball stays at his feet, frame " << i;
    }
    EXPECT_GT(p.position().x - x0, 3) << "dribbled up the screen";
    EXPECT_EQ(Ball::holded, p.key());

    // Shoot is held for a single frame while Up stays down, so he is still running when he
    // strikes.
    hold(Key::Space, true);
    frames(1);
    hold(Key::Space, false);
    // Beyond the 2.5 m allowed during the dribble, so the ball cannot just be rolling ahead of
    // him.
    ASSERT_TRUE(runUntil([&] { return eng::distance(gm().ball->position(), p.position()) > 4; }, 90))
        << "the shot leaves him";
    eng::Vec3 v = gm().ball->get<eng::BallBody>()->velocity();
    EXPECT_GT(std::sqrt(eng::dot(v, v)), 15) << "struck hard, as a shot";
    hold(Key::Up, false);
    frames(1);
    // Team index 0 is team 1, so these two name number 6 of that side as the last to touch the
    // ball.
    EXPECT_EQ(Ball::lastTouched, 0);
    EXPECT_EQ(Ball::lastPlayerTouched, 6);
}

// The headless binary: a person's scripted match, recorded, replays to the same trace.
std::string slurp(const std::string& path) {
    std::ifstream f(path);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

TEST(HumanScript, ARecordedMatchReplaysToTheSameTrace) {
    std::string bin = ELEVENS_HEADLESS_BIN, dir = testing::TempDir() + "/replay-" + std::to_string(::getpid());
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    // Each script line starts with the time of its event. The temporary stream closes at the end
    // of the statement, so the file is complete before the binary reads it.
    std::ofstream(dir + "/play.txt") << "800 key down up\n830 key down x\n831 key up x\n900 key up up\n"
                                        "950 axis Horizontal 0.6\n1000 button Fire2 down\n1003 button Fire2 up\n"
                                        "1100 axis Horizontal 0\n1200 key down leftshift\n1210 key up leftshift\n";
    // The seed is the same in each call, so two runs can differ only through their scripts and
    // extra options.
    auto sim = [&](const std::string& script, const std::string& extra, const std::string& trace) {
        std::string cmd = bin + " sim --seed 5 --human-script " + dir + "/" + script + " --trace " + dir + "/" +
                          trace + " --trace-players " + extra + " >" + dir + "/" + trace + ".json 2>/dev/null";
        return WEXITSTATUS(std::system(cmd.c_str()));
    };
    ASSERT_EQ(sim("play.txt", "--record " + dir + "/rec.txt", "t1"), 0);
    std::string rec = slurp(dir + "/rec.txt");
    EXPECT_NE(rec.find("# seed 5\n"), std::string::npos);
    // The recording keeps the event at the number it had in the script.
    EXPECT_NE(rec.find("830 key down x\n"), std::string::npos);
    ASSERT_EQ(sim("rec.txt", "", "t2"), 0);
    std::string t1 = slurp(dir + "/t1"), t2 = slurp(dir + "/t2");
    // Rules out a comparison of two empty or barely started traces.
    EXPECT_GT(t1.size(), 100000u);
    // Compared as a plain condition, so a mismatch does not print both long traces.
    EXPECT_TRUE(t1 == t2) << "the replay left the recorded match";

    // The game itself records the same way, and its replay samples the same input.
    auto game = [&](const std::string& script, const std::string& out, const std::string& data) {
        std::string cmd = bin + " --scene stadium1 --seed 9 --frames 1300 --data-dir " + dir + "/" + data +
                          " --script " + dir + "/" + script + " --record " + dir + "/" + out + " 2>/dev/null";
        return WEXITSTATUS(std::system(cmd.c_str()));
    };
    ASSERT_EQ(game("play.txt", "g1.txt", "d1"), 0);
    // Here the recording is itself recorded, and the two recordings must be equal character for
    // character.
    ASSERT_EQ(game("g1.txt", "g2.txt", "d2"), 0);
    std::string g1 = slurp(dir + "/g1.txt");
    EXPECT_NE(g1.find("# seed 9\n"), std::string::npos);
    EXPECT_EQ(g1, slurp(dir + "/g2.txt"));

    EXPECT_EQ(sim("nosuch.txt", "", "t3"), 2);
    // Two matches cannot share one recording, so the combination is refused with status 2, like
    // the script that does not exist.
    EXPECT_EQ(sim("play.txt", "--matches 2 --record " + dir + "/r2.txt", "t4"), 2);
    std::filesystem::remove_all(dir);
}

}  // namespace
