#pragma once
// An RGBA8 image in memory, rows from the top.
#include <cstdint>
#include <vector>

namespace eng {

struct Image {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;  // width * height * 4
    bool empty() const { return width <= 0 || height <= 0; }
};

}  // namespace eng
