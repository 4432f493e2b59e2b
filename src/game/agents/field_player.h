#pragma once
// An outfield player: settles his animation, ends his turns, and each physics step moves
// by his phase and action; free, he chooses where to go, presses and tackles; his mover's
// contacts win and lose the ball and call fouls.
#include "game/players/bplayer.h"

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

    // Contacts (field_contacts.cpp).
    bool playerContact(BPlayer& Q, eng::Vec3 d);
    void knockBall();
    void takePossession(BPlayer& H);
    void pickUp();
};
