#pragma once
// Writes an image as a PNG file, for looking at generated images during development.
#include <string>

#include "engine/render/image.h"

namespace content::img {

bool writePng(const eng::Image& image, const std::string& file);

}  // namespace content::img
