#pragma once
// A goalkeeper: keeps the line between his goal and the ball, comes out for breakaways
// and loose balls, dives for the shots he is warned of, catches, smothers, carries the ball
// and gives it back to play with a throw or a kick.
#include "game/players/bplayer.h"

struct Sweeping;

class GoalPlayer : public BPlayer {
public:
    static constexpr int actionStillBall = 100, actionPickBall = 101, actionWalkBall = 102;
    static constexpr int actionRunBall = 103, actionSendBall = 104, actionLayDownBall = 105;

    int ngoalrecule = 0;
    int nbackposition = 0;
    int nsound = 0;
    int nflight = 0;  // steps a warned shot has been in the air, above Easy

    std::unique_ptr<eng::Component> clone() const override {
        auto c = std::make_unique<GoalPlayer>(*this);
        c->node = nullptr;
        c->awoken = c->started = false;
        return c;
    }

    void fixedUpdate() override;
    void onMoverHit(const eng::MoverHit& hit) override;
    void move();
    void run();
    static bool lastDef(int tindex, int number);

    // Saves (goal_saves.cpp).
    void simulatePath();
    void prepareStop();
    void goalStop();
    void hstop();

    // Ball handling (goal_ball.cpp).
    void getballgoal();
    void laydowngoal();
    void stillballgoal();
    void walkballgoal();
    void runballgoal();
    void sendballgoal();

private:
    // Positioning (goal_player.cpp).
    void dispatch();
    void keepPosition();
    bool nearest() const;
    bool breakaway() const;
    bool rush(bool frozen);
    void facingRule();
    void stanceAim();
    void frozenRules(bool& smother);
    void startSmother();
    // A loose ball at his feet in his area.
    void pickUp();
    void idleDrift();

    // Off his line above Easy (goal_sweeping.cpp).
    const Sweeping* sweeping() const;
    bool runnerThrough() const;
    bool looseInArea() const;
    bool sweepable() const;
    bool nobodyNearer(const BPlayer* except) const;
    void narrowAngle(const Sweeping& sw, eng::Vec3 ball);

    // Ball handling helpers (goal_ball.cpp).
    void showHeldBall(bool held);
    // The ball is his, in his hands, and every outfield player goes home to wait for his
    // throw: at a walk, or some of them at a run when `someRun`.
    void takeInHands(bool someRun);
    static void everybodyHome(float walkSpeed, bool someRun);
    void goalRelease(float heldFor);

    // Contacts (goal_contacts.cpp).
    void takeAtFeet();
    // Faster than this (m/s) a shot met in a dive is parried wide.
    static constexpr float kParrySpeed = 15;
    void parry();
};
