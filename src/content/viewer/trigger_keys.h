#pragma once
// The animation test driver: keys a, s, d, f, g, h, j, k, l, z, x fire its triggers on
// every figure of the scene.
#include "engine/scene/component.h"

namespace content {

class TriggerKeys : public eng::ComponentOf<TriggerKeys> {
public:
    void update() override;
};

}  // namespace content
