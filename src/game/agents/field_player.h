#pragma once
// An outfield player: settles his animation, ends his turns, and each physics step moves
// by his phase and action; free, he chooses where to go, presses and tackles; his mover's
// contacts win and lose the ball and call fouls.
#include "game/players/bplayer.h"

// The side with the ball at a player's feet or in a keeper's hands, or -1 while it is loose.
int sideInPossession();
// The player of that side with the ball at his feet, if any.
const BPlayer* carrierOf(int teamindex);

class FieldPlayer : public BPlayer {
public:
    std::unique_ptr<eng::Component> clone() const override {
        auto c = std::make_unique<FieldPlayer>(*this);
        c->node = nullptr;
        c->awoken = c->started = false;
        return c;
    }

    void fixedUpdate() override;
    void onTriggerEnter(eng::Node& other) override;
    void onTriggerExit(eng::Node& other) override;
    void onMoverHit(const eng::MoverHit& hit) override;
    void move();
    // No outfield player of team tindex stands deeper (farther from halfway) than its player number.
    static bool lastDef(int tindex, int number);

private:
    // Step routine (field_player.cpp).
    void settle();
    void endTurn();
    void countDown();
    void dispatch();

    // Decisions (field_decisions.cpp).
    void decide();
    // The offset to the target the positioning rules choose, (0, 0) to hold the place.
    eng::Vec3 positioning();
    void aimPress();
    bool holderIsOtherTeam() const;
    void tackleAttempt();
    void pressWhileFrozen();
    void firstTimeStrike();
    // The ball he waits to strike first time will not reach him.
    bool awaitedBallGone();
    void idleDrift();

    // Team play on Normal and Hard (team_play.cpp).
    bool playsAsTeam() const;
    // How many outfield team-mates are nearer the ball.
    int rankToBall() const;
    void teamDecide();
    void press();
    // A place in the side's shape without the ball, goal-side of it.
    void shapePlace();
    // A place to be passed to, clear of opponents.
    void supportPlace();
    // Runs to a point, easing in and standing facing the ball once there unless told not to.
    void goTo(float tx, float tz, float fullSpeed, bool easeIn = true);
    // The carrier's choice; false leaves it to the plain rules (the finishing third).
    bool teamCarry();
    BPlayer* bestPass(bool pressed);
    void passTo(BPlayer& m);
    // The receiver of a pass runs to meet it.
    void meetPass();

    // Contacts (field_contacts.cpp).
    bool playerContact(BPlayer& Q, eng::Vec3 d);
    void knockBall();
    // The contact gives H (this player or the one he met) the ball, unless something holds it off.
    void giveBallTo(BPlayer& H);
    void pickUp();
};
