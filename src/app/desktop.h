#pragma once
// The desktop game: window, renderer, GUI and sound around the frame loop.
#include <string>

#include "app/options.h"

namespace app {

int runDesktop(const Options& o, const std::string& firstScene);

}  // namespace app
