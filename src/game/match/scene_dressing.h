#pragma once
// The small components that dress the match scene: the markers under the steered player
// and his pass candidate, the fog, a scrolling texture, and the animation test driver.
#include "engine/core/vec.h"
#include "engine/scene/component.h"
#include "engine/scene/scene.h"

namespace eng {
class Animator;
class MeshRenderer;
}

class MarkScript : public eng::ComponentOf<MarkScript> {
public:
    eng::Node* target = nullptr;
    void fixedUpdate() override;
};

class FogController : public eng::ComponentOf<FogController> {
public:
    bool isFogActive = true;
    eng::Vec3 fogColor{0.62f, 0.68f, 0.76f};
    eng::Fog::Mode fogMode = eng::Fog::Mode::Linear;
    float fogStartDistance = 120, fogEndDistance = 420;
    void start() override;
};

class UVScroll : public eng::ComponentOf<UVScroll> {
public:
    float scrollSpeedX = 0.1f, scrollSpeedY = 0.1f;
    eng::MeshRenderer* renderer = nullptr;  // the node's own, found at start
    void start() override;
    void update() override;
};

class animscontroller : public eng::ComponentOf<animscontroller> {
public:
    eng::Animator* anim = nullptr;
    void update() override;
};
