#include "content/stadium/crowd_motion.h"

#include <cmath>

#include "engine/core/clock.h"
#include "engine/render/components.h"
#include "engine/scene/node.h"

namespace content {

const char* CrowdMotion::groupName(int g) {
    static const char* names[kGroups] = {"crowd0", "crowd1", "crowd2", "crowd3"};
    return names[g];
}

void CrowdMotion::start() {
    for (int g = 0; g < kGroups; ++g) groups_[g] = node->findChild(groupName(g));
}

void CrowdMotion::update() {
    // Only for the eye: with nothing drawn (the headless build) the crowd stays seated.
    if (!eng::renderBackend()) return;
    auto t = static_cast<float>(eng::time::now());
    for (int g = 0; g < kGroups; ++g) {
        if (!groups_[g]) continue;
        // Short hops rather than a sway: |sin| gives the bounce, the rates keep groups apart.
        float beat = std::fabs(std::sin(t * (3.1f + 0.7f * g) + 1.9f * g));
        groups_[g]->localPosition.y = 0.07f * beat * beat;
    }
}

}  // namespace content
