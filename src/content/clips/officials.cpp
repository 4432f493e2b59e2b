// The referee's card and the assistant's flag, both held up at the end.
#include "content/clips/authored.h"
#include "content/clips/poses.h"

namespace content {
using eng::PoseKey;
using eng::Pose;

std::vector<PoseKey> liftCardKeys() {
    Pose rising = with(stance(), {{kUpperArmR, {-120, 0, 5}}, {kLowerArmR, {-20, 0, 0}}});
    // The arm entry replaces stance's {2, 0, 7}, so x runs from 2 through -120 to -178: the arm
    // swings up by the front and stops almost straight overhead.
    Pose shown = with(stance(), {{kChest, {-4, 0, 0}}, {kHead, {-10, 0, 0}},
                                 {kUpperArmR, {-178, 0, -3}}, {kLowerArmR, {-5, 0, 0}},
                                 {kUpperArmL, {-10, 0, -15}}});
    return {{0, stance()}, {0.5f, rising}, {1, shown}};
}

std::vector<PoseKey> liftFlagKeys() {
    Pose rising = with(stance(), {{kUpperArmR, {-110, 0, 10}}, {kLowerArmR, {-10, 0, 0}}});
    // The zero entry for the forearm is needed: without it the elbow would keep stance's -14 bend.
    Pose raised = with(stance(), {{kHead, {-5, 0, 0}}, {kUpperArmR, {-170, 0, 5}}, {kLowerArmR, {0, 0, 0}}});
    return {{0, stance()}, {0.5f, rising}, {1, raised}};
}

}  // namespace content
