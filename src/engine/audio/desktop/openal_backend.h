#pragma once
// The sound device. Safe to call once at start-up: on a machine without a sound device it
// logs one line, returns false and the game runs silently.

namespace eng {

bool startAudio();

}  // namespace eng
