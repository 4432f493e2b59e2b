#pragma once
// A seeded friendly of the first two teams, past the walk-on: the match in play that the
// frame benchmarks time. `humans` people steer it (0: the computer plays both sides). No
// advertisement and no instructions: either would hold the match, and the frames timed
// would be a paused match's.
#include "engine/core/app.h"
#include "engine/core/prefs.h"
#include "engine/core/random.h"
#include "engine/scene/scene_manager.h"
#include "game/match/match_start.h"

inline void startMatchInPlay(eng::App& app, int humans = 0) {
    eng::prefs().openInMemory();
    eng::rng().seed(1);
    prepareMatch(0, 1, humans);
    skipMatchInterruptions();
    eng::loadScene("stadium1");
    eng::applyPendingLoad();
    for (int i = 0; i < 60 * 14; ++i) app.frame();
}
