/*
 * Starts the next state of the list once the game clock reaches until_, which show() sets from the
 * clip's length and hold() overwrites.
 */
#include "content/viewer/pose_cycler.h"

#include <algorithm>

#include "engine/anim/animator.h"
#include "engine/core/clock.h"
#include "engine/scene/node.h"

namespace content {

void PoseCycler::start() {
    if (!states.empty()) show(first % states.size());
}

void PoseCycler::update() {
    if (!states.empty() && eng::time::now() >= until_) show((index_ + 1) % states.size());
}

const std::string& PoseCycler::showing() const {
    static const std::string none;
    return states.empty() ? none : states[index_];
}

void PoseCycler::hold(double seconds) { until_ = eng::time::now() + seconds; }

void PoseCycler::show(std::size_t i) {
    index_ = i;
    auto* anim = node->get<eng::Animator>();
    double dwell = 2.5;
    if (anim) {
        anim->crossFade(states[i], 0.1f);
        // A loop stays for two cycles, at least 2.5 s; a single clip stays a second past its end,
        // at least 2 s. A 3 s loop gives 6.
        if (anim->clips)
            if (const eng::AnimState* st = anim->clips->find(states[i]))
                dwell = st->loop ? std::max(2.5, 2.0 * st->length) : std::max(2.0, st->length + 1.0);
    }
    until_ = eng::time::now() + dwell;
}

}  // namespace content
