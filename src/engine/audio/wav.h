#pragma once
// Clips as 16-bit mono PCM WAV files, for listening to and inspecting the generated sounds.
#include <string>

#include "engine/audio/audio.h"

namespace eng {

// False (with a log line) when the file cannot be written.
bool writeWav(const AudioClip& clip, const std::string& path);

}  // namespace eng
