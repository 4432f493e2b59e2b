#pragma once
// A headless match scene just past the first kick-off, seeded, with the helpers the
// scenario tests of play, keepers, restarts and fouls share: stepping until something
// happens, freezing everybody but the players a test is about, putting players and the ball.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <initializer_list>

#include "engine/core/app.h"
#include "engine/core/prefs.h"
#include "engine/core/random.h"
#include "engine/input/input.h"
#include "engine/physics/ball_body.h"
#include "engine/platform/headless/headless_backend.h"
#include "engine/scene/node.h"
#include "engine/scene/scene_manager.h"
#include "game/laws/ball.h"
#include "game/league/saved_progress.h"
#include "game/match/game_manager.h"
#include "game/match/match_start.h"
#include "game/match/match_stats.h"
#include "game/players/bplayer.h"
#include "game/ui/ads.h"

class LiveMatch : public ::testing::Test {
protected:
    eng::HeadlessBackend backend;
    eng::App app{backend};
    bool adsWere = Ads::enabled;

    void SetUp() override { start(); }
    void TearDown() override {
        for (eng::Key k : {eng::Key::Up, eng::Key::Down, eng::Key::Left, eng::Key::Right, eng::Key::Space})
            eng::input().keyEvent(k, false);
        eng::unloadAll();
        // What a scene does not reset.
        GameManager::human1 = GameManager::human2 = false;
        GameManager::shoot = GameManager::tacling = false;
        Ball::lastTouched = Ball::lastPlayerTouched = 0;
        Ball::nholded = 0;
        GameManager::difficulty = difficultyNormal;
        Ads::enabled = adsWere;
    }
    // A fresh friendly, loaded; start() also waits for the kick-off. The players' own rules
    // unless a test asks for the team play of a higher level.
    void load(int level = difficultyEasy, std::uint64_t seed = 7, int people = 0) {
        Ads::enabled = false;
        eng::prefs().openInMemory();
        eng::rng().seed(seed);
        prepareMatch(0, 1, people);
        GameManager::difficulty = level;
        GameManager::configuration = GameManager::oppoconfiguration = 1;
        write(kFirstStart, 1);
        MatchStats::clear();
        Ball::nholded = 0;
        eng::loadScene("stadium1");
        eng::applyPendingLoad();
    }
    void start() {
        load();
        ASSERT_TRUE(kickOff());
    }
    void restart() {
        eng::unloadAll();
        GameManager::human1 = GameManager::human2 = false;
        start();
    }
    bool kickOff() {
        return runUntil([] { return Ball::phase == GameManager::phasePlay && p(0, 1).phase == BPlayer::phasePlay; },
                        900);
    }
    bool runUntil(const std::function<bool()>& done, int maxFrames) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            app.frame();
        }
        return done();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) app.frame();
    }

    static GameManager& gm() { return *GameManager::instance; }
    static BPlayer& p(int team, int n) {
        return *(team == 0 ? GameManager::team1Players : GameManager::team2Players)[static_cast<std::size_t>(n)];
    }
    static BPlayer& p1(int n) { return p(0, n); }
    static BPlayer& p2(int n) { return p(1, n); }
    static void everybody(const std::function<void(BPlayer&)>& fn) {
        for (auto* r : {&GameManager::team1Players, &GameManager::team2Players})
            for (BPlayer* q : *r) fn(*q);
    }
    static eng::Node& ballNode() { return *gm().ball; }
    static Ball& ball() { return *ballNode().get<Ball>(); }
    static eng::BallBody& body() { return *ballNode().get<eng::BallBody>(); }
    // The side attacking the goal at z = 52.5 * end this half.
    static int attacking(int end) { return p(0, 1).direction == end ? 0 : 1; }

    // Everybody but the named players stands still where he is.
    static void freezeAllBut(std::initializer_list<BPlayer*> keep) {
        everybody([&](BPlayer& q) { q.paused = std::find(keep.begin(), keep.end(), &q) == keep.end(); });
    }
    static void put(BPlayer& q, float x, float z, float heading = 0) {
        q.node->setPosition({x, 0, z});
        q.x = q.x1 = x;
        q.z = q.z1 = z;
        q.setHeading(heading);
        q.node->setEulerAngles({0, heading * 57.29578f, 0});
    }
    // The ball at a height, still, or on the ground with a velocity.
    static void putBall(float x, float y, float z) {
        ballNode().setPosition({x, y, z});
        settleBall(x, z, {});
    }
    static void putBall(float x, float z, eng::Vec3 v = {}) {
        ballNode().setPosition({x, Ball::restHeight, z});
        settleBall(x, z, v);
    }
    // The player holds the ball at his feet, in open play.
    static void giveBall(BPlayer& q, float heading) {
        putBall(q.x + std::sin(heading), Ball::restHeight, q.z + std::cos(heading));
        q.takePossession(0);
        q.turning = false;
        q.canmove = true;
    }
    // The director refreshes a player's distance to the ball only every few frames: set it
    // whenever the scene is rearranged.
    static void seeBall(BPlayer& q) {
        eng::Vec3 d = q.position() - ballNode().position();
        q.bdist = eng::dot(d, d);
    }

private:
    static void settleBall(float x, float z, eng::Vec3 v) {
        body().setVelocity(v);
        Ball::x = Ball::x1 = x;
        Ball::z = Ball::z1 = z;
    }
};
