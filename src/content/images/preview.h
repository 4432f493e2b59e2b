#pragma once
// Contact sheets and screen mock-ups of the generated images, written as PNGs to a folder, to
// look at them while working on the generators. Returns the files written.
#include <string>
#include <vector>

namespace content {

std::vector<std::string> writeImagePreviews(const std::string& dir);

}  // namespace content
