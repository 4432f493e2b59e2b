#pragma once
// An outfield player: settles his animation, ends his turns, and each physics step moves
// by his phase and action.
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
    void move();

private:
    void settle();
    void endTurn();
};
