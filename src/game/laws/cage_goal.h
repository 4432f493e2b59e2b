#pragma once
// The trigger inside a goal mouth: counts a goal for the side attacking that end and
// starts the celebration.
#include "engine/audio/audio.h"
#include "engine/scene/component.h"

class Ball;

class CageGoalScipt : public eng::ComponentOf<CageGoalScipt> {
public:
    Ball* ballScript = nullptr;
    eng::ClipRef butClip;

    void start() override;
    void onTriggerEnter(eng::Node& other) override;
};
