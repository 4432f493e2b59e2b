#include "engine/core/paths.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>

namespace eng {
namespace fs = std::filesystem;
namespace {
std::string gDataDir;
}

std::string defaultDataDir() {
    if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) return std::string(x) + "/elevens";
    if (const char* h = std::getenv("HOME"); h && *h) return std::string(h) + "/.local/share/elevens";
    return ".elevens";
}

bool prepareDataDir(const std::string& dir) {
    std::error_code ec;
    fs::create_directories(dir, ec);
    return fs::is_directory(dir) && access(dir.c_str(), W_OK | X_OK) == 0;
}

std::string makeTemporaryDir(const std::string& prefix) {
    std::error_code ec;
    fs::path base = fs::temp_directory_path(ec);
    if (ec) return {};
    // mkdtemp replaces the six X with a unique suffix and creates the folder 0700.
    std::string path = (base / (prefix + "-XXXXXX")).string();
    return mkdtemp(path.data()) ? path : std::string{};
}

void setDataDir(const std::string& dir) { gDataDir = dir; }
const std::string& dataDir() { return gDataDir; }

std::string assetsDir() {
    if (const char* a = std::getenv("ELEVENS_ASSETS"); a && *a) return a;
    return std::string(ELEVENS_SOURCE_DIR) + "/assets";
}

}  // namespace eng
