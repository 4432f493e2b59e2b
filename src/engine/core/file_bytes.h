#pragma once
// A file the game reads whole (an override image under assets/, a font): only a regular
// file, and none larger than any real one would be.
#include <cstddef>
#include <string>
#include <vector>

namespace eng {

inline constexpr std::size_t kMaxFileBytes = std::size_t{64} << 20;

struct FileBytes {
    std::vector<unsigned char> bytes;
    std::string error;  // why nothing was read ("is a folder", ...); empty when read
};
FileBytes readFileBytes(const std::string& path);

}  // namespace eng
