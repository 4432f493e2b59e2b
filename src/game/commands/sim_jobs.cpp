#include "game/commands/sim_jobs.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "engine/core/paths.h"
#include "engine/core/prefs.h"
#include "engine/core/signal_cleanup.h"
#include "engine/gui/draw_backend.h"
#include "engine/scene/scene_manager.h"

namespace fs = std::filesystem;

namespace {

// What a worker sends back; the summary line follows.
struct Record {
    std::int32_t fulltime;
    std::uint32_t length;
};

bool writeAll(int fd, const void* data, std::size_t n) {
    const char* p = static_cast<const char*>(data);
    while (n > 0) {
        ssize_t k = ::write(fd, p, n);
        if (k < 0 && errno == EINTR) continue;
        if (k <= 0) return false;
        p += k;
        n -= static_cast<std::size_t>(k);
    }
    return true;
}

bool readAll(int fd, void* data, std::size_t n) {
    char* p = static_cast<char*>(data);
    while (n > 0) {
        ssize_t k = ::read(fd, p, n);
        if (k < 0 && errno == EINTR) continue;
        if (k <= 0) return false;
        p += k;
        n -= static_cast<std::size_t>(k);
    }
    return true;
}

// What a worker plays on: the store. The rest of the data folder (the log, the
// leaderboard, damaged copies, whatever else is kept there) is none of a match's business.
constexpr const char* kStoreFiles[] = {"prefs.sqlite", "prefs.sqlite-wal"};

// Why the store cannot be copied: a store file that is a link, a folder or a device;
// empty when every one is a plain file or absent.
std::string whyNoPlainStore(const std::string& dataDir) {
    for (const char* name : kStoreFiles) {
        const std::string path = dataDir + "/" + name;
        std::error_code ec;
        const fs::file_status st = fs::symlink_status(path, ec);
        if (st.type() != fs::file_type::not_found && !fs::is_regular_file(st))
            return path + " is not a plain file (a link?): --jobs copies only a plain store; give --jobs 1 to play on it";
    }
    return {};
}

// `from` into the new file `to` when it is a plain file, never through a link; true when
// there is none. The store may have changed since it was checked.
bool copyStoreFile(const std::string& from, const std::string& to) {
    // Non-blocking, so that a pipe put there since is not waited on.
    const int in = ::open(from.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (in < 0) return errno == ENOENT;
    struct stat st {};
    int out = -1;
    bool ok = ::fstat(in, &st) == 0 && S_ISREG(st.st_mode) &&
              (out = ::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600)) >= 0;
    char piece[1 << 16];
    while (ok) {
        const ssize_t n = ::read(in, piece, sizeof piece);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            ok = n == 0;
            break;
        }
        ok = writeAll(out, piece, static_cast<std::size_t>(n));
    }
    ::close(in);
    if (out >= 0 && ::close(out) != 0) ok = false;
    return ok;
}

struct Worker {
    pid_t pid = -1;
    int fd = -1;
    std::string trace;  // its trace file, empty without --trace
    std::string copy;   // its private copy of the data folder, empty without one
};

// The worker's side: one match, its line down the pipe. A private copy is made by the
// parent, which removes it however the worker ends.
int play(SimOptions o, const std::string& dataDir, const std::string& copy, const std::string& tracePath, int out) {
    std::string dir = dataDir;
    if (!copy.empty()) {
        dir = copy;
        for (const char* name : kStoreFiles)
            if (!copyStoreFile(dataDir + "/" + name, copy + "/" + name)) return 1;
    }
    eng::setDataDir(dir);
    eng::prefs().open(dir + "/prefs.sqlite");
    std::ofstream trace;
    if (!tracePath.empty()) {
        trace.open(tracePath, std::ios::binary);
        o.trace = &trace;
    }
    SimResult r = runMatch(o);
    trace.close();
    eng::unloadAll();
    eng::prefs().close();
    std::string line = toJson(o, r);
    Record rec{r.fulltime ? 1 : 0, static_cast<std::uint32_t>(line.size())};
    return writeAll(out, &rec, sizeof rec) && writeAll(out, line.data(), line.size()) ? 0 : 1;
}

void removeCopy(const Worker& w) { eng::removeTemporaryDir(w.copy); }

bool start(const SimOptions& o, const std::string& dataDir, bool privateCopy, const std::string& traceDir, int match,
           Worker& w) {
    int fds[2];
    if (privateCopy && (w.copy = eng::makeTemporaryDir("elevens-sim")).empty()) return false;
    if (::pipe(fds) != 0) {
        removeCopy(w);
        return false;
    }
    if (!traceDir.empty()) w.trace = traceDir + "/match-" + std::to_string(match) + ".trace";
    std::cout.flush();
    std::fflush(nullptr);
    eng::SignalsHeld held;
    w.pid = ::fork();
    if (w.pid == 0) {
        held.release();
        ::close(fds[0]);
        int rc = play(o, dataDir, w.copy, w.trace, fds[1]);
        // Nothing of the parent's (its buffers, its static objects) may run twice.
        ::_exit(rc);
    }
    ::close(fds[1]);
    if (w.pid < 0) {
        ::close(fds[0]);
        removeCopy(w);
        return false;
    }
    eng::killOnSignal(w.pid);
    w.fd = fds[0];
    return true;
}

// The worker's line, once it has exited; false if it failed.
bool finish(Worker& w, std::string& line, bool& fulltime) {
    Record rec{};
    bool ok = readAll(w.fd, &rec, sizeof rec);
    if (ok) {
        line.resize(rec.length);
        ok = readAll(w.fd, line.data(), line.size());
    }
    ::close(w.fd);
    int status = 0;
    while (::waitpid(w.pid, &status, 0) < 0 && errno == EINTR) {}
    eng::spareOnSignal(w.pid);
    removeCopy(w);
    fulltime = rec.fulltime != 0;
    return ok && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

int simInWorkers(SimOptions o, int matches, int jobs, const std::string& dataDir, const std::string& tracePath) {
    const bool privateCopy = jobs > 1;
    if (std::string why = privateCopy ? whyNoPlainStore(dataDir) : ""; !why.empty()) {
        std::fprintf(stderr, "sim: %s\n", why.c_str());
        return 2;
    }
    std::ofstream trace;
    std::string traceDir;
    if (!tracePath.empty()) {
        trace.open(tracePath, std::ios::binary);
        if (trace) traceDir = eng::makeTemporaryDir("elevens-sim-trace");
        if (traceDir.empty()) {
            std::fprintf(stderr, "sim: cannot write the trace file %s\n", tracePath.c_str());
            return 2;
        }
    }
    // The GUI's glyph metrics, made once here rather than in every worker.
    eng::gui::fontAtlas();
    const std::uint64_t first = o.seed;
    std::deque<Worker> running;  // in seed order
    int started = 0, rc = 0;
    bool failed = false;
    while (!running.empty() || (started < matches && !failed)) {
        while (!failed && started < matches && static_cast<int>(running.size()) < jobs) {
            SimOptions m = o;
            m.seed = first + static_cast<std::uint64_t>(started);
            Worker w;
            if (!start(m, dataDir, privateCopy, traceDir, started, w)) {
                failed = true;
                break;
            }
            running.push_back(w);
            ++started;
        }
        if (running.empty()) break;
        Worker w = running.front();
        running.pop_front();
        std::string line;
        bool fulltime = false;
        if (!finish(w, line, fulltime)) {
            failed = true;
            continue;  // the others still running are waited for
        }
        if (failed) continue;
        std::cout << line << std::endl;
        if (!fulltime) rc = 1;
        if (!w.trace.empty()) {
            std::ifstream part(w.trace, std::ios::binary);
            trace << part.rdbuf();
            trace.flush();
            part.close();
            std::error_code ec;
            fs::remove(w.trace, ec);
        }
    }
    eng::removeTemporaryDir(traceDir);
    if (failed) {
        std::fprintf(stderr, "sim: a match's worker process failed; the run stops there\n");
        return 1;
    }
    return rc;
}
