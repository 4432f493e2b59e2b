#include "engine/core/file_bytes.h"

#include <cstdint>
#include <filesystem>
#include <fstream>

namespace eng {

FileBytes readFileBytes(const std::string& path) {
    namespace fs = std::filesystem;
    FileBytes out;
    std::error_code ec;
    const fs::file_status st = fs::status(path, ec);
    if (!fs::exists(st)) {
        out.error = "is not there";
        return out;
    }
    if (fs::is_directory(st)) {
        out.error = "is a folder";
        return out;
    }
    // A device or a pipe would be read for ever, or wait for ever.
    if (!fs::is_regular_file(st)) {
        out.error = "is not a regular file";
        return out;
    }
    if (std::uintmax_t size = fs::file_size(path, ec); !ec && size > kMaxFileBytes) {
        out.error = "is larger than 64 MB";
        return out;
    }
    std::ifstream f(path, std::ios::binary);
    // In pieces, and never past the cap: the file may grow while it is read.
    char piece[1 << 16];
    while (f && out.bytes.size() <= kMaxFileBytes) {
        f.read(piece, sizeof piece);
        out.bytes.insert(out.bytes.end(), piece, piece + f.gcount());
    }
    if (out.bytes.size() > kMaxFileBytes) out.error = "is larger than 64 MB";
    else if (!f.is_open() || f.bad()) out.error = "cannot be read";
    if (!out.error.empty()) out.bytes.clear();
    return out;
}

}  // namespace eng
