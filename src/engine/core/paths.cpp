#include "engine/core/paths.h"

#include "engine/core/signal_cleanup.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace eng {
namespace fs = std::filesystem;
namespace {
std::string gDataDir;

// The path with links and ".." resolved as far as it exists; its plain absolute form when
// even that cannot be worked out (a name too long, a folder that cannot be entered).
fs::path resolved(const std::string& path) {
    std::error_code ec;
    fs::path r = fs::weakly_canonical(path, ec);
    if (ec || r.empty()) {
        r = fs::absolute(path, ec);
        if (ec) r = path;
        r = r.lexically_normal();
    }
    if (!r.has_filename() && r.has_relative_path()) r = r.parent_path();  // "d/" is "d"
    return r;
}
}  // namespace

std::string defaultDataDir() {
    // A variable set to an empty string counts as unset; otherwise the path would begin at the
    // root, as /elevens.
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
    // A bare name such as out.csv has no parent part and means the current folder.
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

bool inFolder(const std::string& path, const std::string& folder) {
    const fs::path p = resolved(path), f = resolved(folder);
    if (std::mismatch(f.begin(), f.end(), p.begin(), p.end()).first == f.end()) return true;
    std::error_code ec;
    if (!fs::is_regular_file(fs::symlink_status(p, ec)) || fs::hard_link_count(p, ec) < 2 || ec) return false;
    for (fs::directory_iterator it(f, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code same;
        if (fs::equivalent(it->path(), p, same)) return true;
    }
    return false;
}

std::string whyInDataDir(const std::string& option, const std::string& path, const std::string& dataDir) {
    if (!inFolder(path, dataDir)) return {};
    return option + " " + path + " is in the data folder " + dataDir +
           ", which holds the game's own files: name one outside it";
}

void setDataDir(const std::string& dir) { gDataDir = dir; }
const std::string& dataDir() { return gDataDir; }

std::string assetsDir() {
    if (const char* a = std::getenv("ELEVENS_ASSETS"); a && *a) return a;
    return std::string(ELEVENS_SOURCE_DIR) + "/assets";
}

std::string whyAssetsUnreadable() {
    const char* a = std::getenv("ELEVENS_ASSETS");
    if (!a || !*a) return {};
    std::error_code ec;
    const fs::file_status st = fs::status(a, ec);
    const std::string named = std::string("ELEVENS_ASSETS=") + a + ": ";
    if (st.type() == fs::file_type::not_found) return named + "no such folder";
    if (ec) return named + ec.message();
    if (!fs::is_directory(st)) return named + "not a folder";
    if (access(a, R_OK | X_OK) != 0) return named + "the folder cannot be read";
    return {};
}

}  // namespace eng
