#pragma once
// The referee: keeps about 14 m from the ball, takes up his place at restarts, runs to a
// foul and shows the card, sends a player off. He acts once per frame.
#include "game/players/bplayer.h"

namespace eng {
struct Material;
}

class MainRefereePlayer : public BPlayer {
public:
    eng::Node* card = nullptr;
    eng::Material* cardmat = nullptr;
    int nstillw = 0;

    std::unique_ptr<eng::Component> clone() const override {
        auto c = std::make_unique<MainRefereePlayer>(*this);
        c->node = nullptr;
        c->awoken = c->started = false;
        return c;
    }

    void awake() override;
    void update() override;
    void move();
    void run();
    void refFault();

private:
    void chooseAim();
    void sendOff(BPlayer& e);
    void idleDrift();
};
