#include "engine/core/paths.h"

#include "engine/core/signal_cleanup.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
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
    // A name too long for the file system, or a folder on the way that cannot be entered,
    // is a folder that cannot be written, not an error that ends the run.
    std::error_code ec;
    fs::create_directories(dir, ec);
    return fs::is_directory(dir, ec) && access(dir.c_str(), W_OK | X_OK) == 0;
}

std::string makeTemporaryDir(const std::string& prefix) {
    std::error_code ec;
    fs::path base = fs::temp_directory_path(ec);
    if (ec) return {};
    // mkdtemp replaces the six X with a unique suffix and creates the folder 0700.
    std::string path = (base / (prefix + "-XXXXXX")).string();
    SignalsHeld held;
    if (!mkdtemp(path.data())) return {};
    removeOnSignal(path);
    return path;
}

void removeTemporaryDir(const std::string& path) {
    if (path.empty()) return;
    keepOnSignal(path);
    std::error_code ec;
    fs::remove_all(path, ec);
}

TemporaryDir::~TemporaryDir() { removeTemporaryDir(path_); }

std::string whyUnwritable(const std::string& path) {
    std::error_code ec;
    if (path.empty()) return "no file named";
    fs::path file(path);
    if (fs::is_directory(file, ec)) return path + " is a folder";
    fs::path dir = file.parent_path();
    if (dir.empty()) dir = ".";
    if (!fs::is_directory(dir, ec)) return "no folder " + dir.string();
    if (fs::exists(file, ec) && !fs::is_regular_file(file, ec)) return path + " is not a regular file";
    if (access(dir.c_str(), W_OK | X_OK) != 0) return "folder " + dir.string() + " cannot be written";
    if (fs::exists(file, ec) && access(path.c_str(), W_OK) != 0) return path + " cannot be written";
    // A file made and removed again: read-only and pseudo file systems (/proc) say no here,
    // even to root, whom the permission bits let through.
    std::string probe = (dir / ".elevens-probe-XXXXXX").string();  // mkstemp fills in the Xs
    int fd = mkstemp(probe.data());
    if (fd < 0) return "folder " + dir.string() + " takes no new file (" + std::strerror(errno) + ")";
    close(fd);
    unlink(probe.c_str());
    return {};
}

void setDataDir(const std::string& dir) { gDataDir = dir; }
const std::string& dataDir() { return gDataDir; }

std::string assetsDir() {
    if (const char* a = std::getenv("ELEVENS_ASSETS"); a && *a) return a;
    return std::string(ELEVENS_SOURCE_DIR) + "/assets";
}

}  // namespace eng
