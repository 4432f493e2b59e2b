#pragma once
// The debug log: stderr plus a file in the data dir. ELOG_DEBUG formats nothing
// unless the debug level is on, so the game may call it many times per step.
#include <sstream>
#include <string>
#include <string_view>

namespace eng::log {

enum class Level { Debug = 0, Info = 1, Warn = 2, Error = 3, Off = 4 };

void setLevel(Level l);
Level level();
inline bool enabled(Level l) { return l >= level(); }
// Opens (appends to) the log file; until then lines go to stderr only. A file that would
// grow past kMostLogBytes is renamed to path + ".1", replacing the older one, and a new
// file begins.
inline constexpr long kMostLogBytes = 1 << 20;
void openFile(const std::string& path);
void closeFile();
void write(Level l, std::string_view line);
// Lines written so far at or above a level, for tests that check a message was logged.
std::size_t count(Level l);

// "{}" placeholders filled in order with each argument's stream output.
inline void formatInto(std::ostringstream& os, std::string_view f) { os << f; }
template <class T, class... Rest>
void formatInto(std::ostringstream& os, std::string_view f, const T& v, const Rest&... rest) {
    auto p = f.find("{}");
    if (p == std::string_view::npos) {
        os << f;
        return;
    }
    os << f.substr(0, p) << v;
    formatInto(os, f.substr(p + 2), rest...);
}
template <class... Args>
std::string format(std::string_view f, const Args&... args) {
    std::ostringstream os;
    formatInto(os, f, args...);
    return os.str();
}

}  // namespace eng::log

#define ELOG_AT(lvl, ...)                                                             \
    do {                                                                              \
        if (::eng::log::enabled(lvl)) ::eng::log::write(lvl, ::eng::log::format(__VA_ARGS__)); \
    } while (0)
#define ELOG_DEBUG(...) ELOG_AT(::eng::log::Level::Debug, __VA_ARGS__)
#define ELOG_INFO(...) ELOG_AT(::eng::log::Level::Info, __VA_ARGS__)
#define ELOG_WARN(...) ELOG_AT(::eng::log::Level::Warn, __VA_ARGS__)
#define ELOG_ERROR(...) ELOG_AT(::eng::log::Level::Error, __VA_ARGS__)
