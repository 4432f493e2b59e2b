/*
 * Small per-node components that follow a target, set the scene's fog, scroll a texture and fire
 * animation triggers from keys. Each works alone through its own node or pointer, and those that
 * depend on a renderer or animator do nothing without one.
 */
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
        // Without a live target the marker is parked far below the pitch rather than disabled, so
        // it returns by itself on the next step with a target.
        node->setPosition({0, -100, 0});
    }
}

// The values are copied once, so changing these fields after start does not alter the scene's fog.
void FogController::start() {
    eng::Fog& f = node->scene()->fog;
    f.enabled = isFogActive;
    f.color = fogColor;
    f.mode = fogMode;
    f.start = fogStartDistance;
    f.end = fogEndDistance;
}

void UVScroll::start() {
    renderer = node->get<eng::MeshRenderer>();
    if (renderer) {
        renderer->material(0).offset[0] = 0;
        renderer->material(0).offset[1] = 0;
    }
}

namespace {
// The whole turns dropped: for the clock's times, never negative, the same bits as fmod(x, 1),
// since what is left of a finite double is exact.
double fraction(double x) { return x - std::trunc(x); }
}  // namespace

void UVScroll::update() {
    if (!renderer) return;
    // The offset comes from the absolute time, not from a running sum, so it does not depend on
    // the frame rate. At speed 0.1 and time 25 the product is 2.5 and the offset 0.5.
    double t = eng::time::now();
    eng::Material& m = renderer->material(0);
    m.offset[0] = static_cast<float>(fraction(t * scrollSpeedX));
    m.offset[1] = static_cast<float>(fraction(t * scrollSpeedY));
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
