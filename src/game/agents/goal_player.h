#pragma once
// A goalkeeper: walks on to his line, keeps the ball on the centre spot meanwhile, and
// holds his place in play.
#include "game/players/bplayer.h"

class GoalPlayer : public BPlayer {
public:
    static constexpr int actionStillBall = 100, actionPickBall = 101, actionWalkBall = 102;
    static constexpr int actionRunBall = 103, actionSendBall = 104, actionLayDownBall = 105;

    int nsound = 0;

    std::unique_ptr<eng::Component> clone() const override {
        auto c = std::make_unique<GoalPlayer>(*this);
        c->node = nullptr;
        c->awoken = c->started = false;
        return c;
    }

    void fixedUpdate() override;
    void move();
};
