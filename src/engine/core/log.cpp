#include "engine/core/log.h"

#ifndef __EMSCRIPTEN__
#include <fcntl.h>
#include <unistd.h>
#endif

#include <array>
#include <atomic>
#include <cstdio>

namespace eng::log {
namespace {
std::atomic<Level> gLevel{Level::Info};
std::FILE* gFile = nullptr;
std::array<std::atomic<std::size_t>, 4> gCounts{};
constexpr const char* kNames[] = {"debug", "info", "warn", "error"};
}  // namespace

void setLevel(Level l) { gLevel = l; }
Level level() { return gLevel; }

void openFile(const std::string& path) {
    closeFile();
#ifdef __EMSCRIPTEN__
    gFile = std::fopen(path.c_str(), "a");
#else
    // Not through a link: the data folder's log must not append to whatever file it names.
    int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) return;
    gFile = ::fdopen(fd, "a");
    if (!gFile) ::close(fd);
#endif
}

void closeFile() {
    if (gFile) std::fclose(gFile);
    gFile = nullptr;
}

void write(Level l, std::string_view line) {
    int i = static_cast<int>(l);
    if (i < 0 || i > 3) return;
    for (int k = 0; k <= i; ++k) ++gCounts[k];
    std::fprintf(stderr, "[%s] %.*s\n", kNames[i], static_cast<int>(line.size()), line.data());
    if (gFile) {
        std::fprintf(gFile, "[%s] %.*s\n", kNames[i], static_cast<int>(line.size()), line.data());
        if (l >= Level::Warn) std::fflush(gFile);
    }
}

std::size_t count(Level l) {
    int i = static_cast<int>(l);
    return (i >= 0 && i <= 3) ? gCounts[i].load() : 0;
}

}  // namespace eng::log
