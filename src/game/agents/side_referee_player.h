#pragma once
// An assistant referee: runs along his touchline level with play and raises his flag at
// throw-ins and corners. He acts once per frame.
#include "game/players/bplayer.h"

class SideRefereePlayer : public BPlayer {
public:
    int nstillw = 0;

    std::unique_ptr<eng::Component> clone() const override {
        auto c = std::make_unique<SideRefereePlayer>(*this);
        c->node = nullptr;
        c->awoken = c->started = false;
        return c;
    }

    void update() override;
    void move();
    void run();
    void replace();
    void liftflag();

private:
    void followPlay();
};
