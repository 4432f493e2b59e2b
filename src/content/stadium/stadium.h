#pragma once
// The match stadium: pitch 105 x 68 along z (goal lines at z = +-52.5, touchlines at
// x = +-34, ground top at y = 0), goals, boards, stands with a crowd, floodlights, sun and
// fog. Nodes the match looks for: "goal0" (z < 0) and "goal1" (z > 0) carry the goal
// triggers, "adBoards" the scrolling board material, "Sun" the light.
#include "engine/scene/scene.h"

namespace content {

void buildStadium(eng::Scene& s);

}  // namespace content
