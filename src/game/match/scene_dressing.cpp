#include "game/match/scene_dressing.h"

#include <cmath>
#include <utility>

#include "engine/anim/animator.h"
#include "engine/core/clock.h"
#include "engine/input/input.h"
#include "engine/render/components.h"

void MarkScript::fixedUpdate() {
    if (target && !target->destroyed()) {
        eng::Vec3 p = target->position();
        node->setPosition({p.x, 0.1f, p.z});
    } else {
        node->setPosition({0, -100, 0});
    }
}

void FogController::start() {
    eng::Fog& f = node->scene()->fog;
    f.enabled = isFogActive;
    f.color = fogColor;
    f.mode = fogMode;
    f.start = fogStartDistance;
    f.end = fogEndDistance;
}

void UVScroll::start() {
    if (auto* r = node->get<eng::MeshRenderer>()) {
        r->material(0).offset[0] = 0;
        r->material(0).offset[1] = 0;
    }
}

void UVScroll::update() {
    auto* r = node->get<eng::MeshRenderer>();
    if (!r) return;
    double t = eng::time::now();
    r->material(0).offset[0] = static_cast<float>(std::fmod(t * scrollSpeedX, 1.0));
    r->material(0).offset[1] = static_cast<float>(std::fmod(t * scrollSpeedY, 1.0));
}

void animscontroller::update() {
    if (!anim) return;
    static constexpr std::pair<eng::Key, const char*> kTriggers[] = {
        {eng::Key::A, "repriseright"},      {eng::Key::S, "repriseleft"},   {eng::Key::D, "celebrationarmsup"},
        {eng::Key::F, "flipcelebration"},   {eng::Key::G, "celebrationonknees"}, {eng::Key::H, "cardup"},
        {eng::Key::J, "flagup"},            {eng::Key::K, "handdown"},      {eng::Key::L, "handup"},
        {eng::Key::Z, "sidecatch"},         {eng::Key::X, "rightsidecatch"},
    };
    for (auto [k, trigger] : kTriggers)
        if (eng::input().keyDown(k)) anim->setTrigger(trigger);
}
