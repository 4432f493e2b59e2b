#pragma once
// The desktop game: window, renderer, GUI and sound around the frame loop.
#include <string>
#include <vector>

#include "app/options.h"
#include "engine/platform/headless/script.h"
#include "engine/platform/headless/script_recorder.h"

namespace app {

// Plays `script` over the devices' own input (the screenshots of a scripted match), and
// writes the input to `recorder` when there is one.
int runDesktop(const Options& o, const std::string& firstScene, std::vector<eng::ScriptEvent> script,
               eng::ScriptRecorder* recorder);

}  // namespace app
