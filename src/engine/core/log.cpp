#include "engine/core/log.h"

#ifndef __EMSCRIPTEN__
#include <fcntl.h>
#include <unistd.h>
#endif

#include <array>
#include <atomic>
#include <cstdio>
#include <mutex>
#include <string>

namespace eng::log {
namespace {
std::atomic<Level> gLevel{Level::Info};
std::FILE* gFile = nullptr;
std::string gPath;
long gBytes = 0;  // in gFile so far
std::mutex gFileMutex;
std::array<std::atomic<std::size_t>, 4> gCounts{};
constexpr const char* kNames[] = {"debug", "info", "warn", "error"};

// The caller holds gFileMutex.
void openLocked(bool truncate) {
#ifdef __EMSCRIPTEN__
    gFile = std::fopen(gPath.c_str(), truncate ? "w" : "a");
#else
    // Not through a link: the data folder's log must not append to whatever file it names.
    int fd = ::open(gPath.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC | (truncate ? O_TRUNC : 0),
                    0644);
    if (fd < 0) return;
    gFile = ::fdopen(fd, "a");
    if (!gFile) ::close(fd);
#endif
    if (gFile && std::fseek(gFile, 0, SEEK_END) == 0) gBytes = std::ftell(gFile);
}

void closeLocked() {
    if (gFile) std::fclose(gFile);
    gFile = nullptr;
    gBytes = 0;
}

// The full log becomes the one old log, replacing the one before; when it cannot be
// moved the log starts over, so that it never outgrows the bound.
void rotateLocked() {
    closeLocked();
    const bool moved = std::rename(gPath.c_str(), (gPath + ".1").c_str()) == 0;
    openLocked(!moved);
}
}  // namespace

void setLevel(Level l) { gLevel = l; }
Level level() { return gLevel; }

void openFile(const std::string& path) {
    std::lock_guard lock(gFileMutex);
    closeLocked();
    gPath = path;
    openLocked(false);
}

void closeFile() {
    std::lock_guard lock(gFileMutex);
    closeLocked();
}

void write(Level l, std::string_view line) {
    int i = static_cast<int>(l);
    if (i < 0 || i > 3) return;
    for (int k = 0; k <= i; ++k) ++gCounts[k];
    std::fprintf(stderr, "[%s] %.*s\n", kNames[i], static_cast<int>(line.size()), line.data());
    std::lock_guard lock(gFileMutex);
    if (!gFile) return;
    // "[name] line\n"
    const long n = static_cast<long>(line.size() + std::char_traits<char>::length(kNames[i]) + 4);
    if (gBytes > 0 && gBytes + n > kMostLogBytes) rotateLocked();
    if (!gFile) return;
    std::fprintf(gFile, "[%s] %.*s\n", kNames[i], static_cast<int>(line.size()), line.data());
    gBytes += n;
    if (l >= Level::Warn) std::fflush(gFile);
}

std::size_t count(Level l) {
    int i = static_cast<int>(l);
    return (i >= 0 && i <= 3) ? gCounts[i].load() : 0;
}

}  // namespace eng::log
