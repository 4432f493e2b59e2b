/*
 * Turns a key reported down into a trigger for every PoseCycler figure in the scene, pairing keys
 * with driver triggers by index up to the shorter list.
 */
#include "content/viewer/trigger_keys.h"

#include <array>
#include <string>

#include "content/clips/clip_sets.h"
#include "content/viewer/pose_cycler.h"
#include "engine/anim/animator.h"
#include "engine/input/input.h"
#include "engine/scene/scene.h"

namespace content {

void TriggerKeys::update() {
    using eng::Key;
    // In the order of the driver's trigger table.
    constexpr std::array kKeys{Key::A, Key::S, Key::D, Key::F, Key::G, Key::H, Key::J, Key::K, Key::L, Key::Z, Key::X};
    auto triggers = driverTriggers();
    for (std::size_t i = 0; i < kKeys.size() && i < triggers.size(); ++i) {
        if (!eng::input().keyDown(kKeys[i])) continue;
        std::string trigger(triggers[i].trigger);
        node->scene()->forEach<PoseCycler>([&trigger](PoseCycler& c) {
            if (auto* anim = c.node->get<eng::Animator>()) anim->setTrigger(trigger);
            // Stops the cycler from stepping on for three seconds, even if the figure has no
            // animator.
            c.hold(3.0);
        });
    }
}

}  // namespace content
