#pragma once
// Saves what the default framebuffer holds now (call before the buffers swap).
#include <string>

namespace eng {

// False, with a log line, when the file cannot be written.
bool writeScreenshot(const std::string& path, int width, int height);

}  // namespace eng
