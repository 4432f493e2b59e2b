#pragma once
// An assistant referee: walks on to his touchline and off at the end of each half, once
// per frame.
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
    void replace();
};
