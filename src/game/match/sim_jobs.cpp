/*
 * Plays a series of matches in forked child processes, up to `jobs` at a time, and prints their
 * lines in seed order. The parent keeps the running workers in a queue; each plays one match and
 * sends a Record and then its JSON line down a pipe. The parent takes results from the front of
 * the queue, reading the pipe before it waits for the exit. Traces go to one file per match and
 * are appended to the requested file in the same order. After a failure no further match starts,
 * but those running are still collected.
 */
#include "game/match/sim_jobs.h"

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
    // Bytes in the line that follows, so that the reader can size its buffer first.
    std::uint32_t length;
};

bool writeAll(int fd, const void* data, std::size_t n) {
    const char* p = static_cast<const char*>(data);
    while (n > 0) {
        ssize_t k = ::write(fd, p, n);
        // A signal may interrupt the call before anything was written; that is no failure. A short
        // write just goes round again with the rest.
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
        // Zero is the end of the pipe: the worker closed it or died before sending all n bytes.
        if (k <= 0) return false;
        p += k;
        n -= static_cast<std::size_t>(k);
    }
    return true;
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
    std::error_code ec;
    if (!copy.empty()) {
        dir = copy;
        fs::copy(dataDir, dir, fs::copy_options::recursive | fs::copy_options::overwrite_existing, ec);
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
    // An empty path means that the folder could not be made.
    if (privateCopy && (w.copy = eng::makeTemporaryDir("elevens-sim")).empty()) return false;
    if (::pipe(fds) != 0) {
        removeCopy(w);
        return false;
    }
    if (!traceDir.empty()) w.trace = traceDir + "/match-" + std::to_string(match) + ".trace";
    // Text still buffered would be copied into the child by the fork and could come out twice.
    std::cout.flush();
    std::fflush(nullptr);
    // Covers the time from the fork to killOnSignal, so that no signal falls between them while
    // the child is not yet registered.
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
    // The parent closed its copy of the write end in start, so a worker that dies gives an end of
    // file here, not an endless wait.
    Record rec{};
    bool ok = readAll(w.fd, &rec, sizeof rec);
    if (ok) {
        line.resize(rec.length);
        ok = readAll(w.fd, line.data(), line.size());
    }
    ::close(w.fd);
    int status = 0;
    // Waited for only after reading: a worker whose line is larger than the pipe holds blocks in
    // write until someone reads, and would never exit.
    while (::waitpid(w.pid, &status, 0) < 0 && errno == EINTR) {}
    eng::spareOnSignal(w.pid);
    removeCopy(w);
    fulltime = rec.fulltime != 0;
    // A complete line is not enough; the worker must also have ended by itself with code 0.
    return ok && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

int simInWorkers(SimOptions o, int matches, int jobs, const std::string& dataDir, const std::string& tracePath) {
    std::ofstream trace;
    std::string traceDir;
    if (!tracePath.empty()) {
        trace.open(tracePath, std::ios::binary);
        if (trace) traceDir = eng::makeTemporaryDir("elevens-sim-trace");
        // Catches both failures, since traceDir stays empty when the trace file did not open.
        if (traceDir.empty()) {
            std::fprintf(stderr, "sim: cannot write the trace file %s\n", tracePath.c_str());
            return 2;
        }
    }
    // The GUI's glyph metrics, made once here rather than in every worker.
    eng::gui::fontAtlas();
    // Workers running side by side must not share one prefs.sqlite. With one job they follow each
    // other and use the folder itself.
    const bool privateCopy = jobs > 1;
    const std::uint64_t first = o.seed;
    std::deque<Worker> running;  // in seed order
    int started = 0, rc = 0;
    bool failed = false;
    while (!running.empty() || (started < matches && !failed)) {
        while (!failed && started < matches && static_cast<int>(running.size()) < jobs) {
            SimOptions m = o;
            // Seed 7 with three matches plays 7, 8 and 9.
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
        // Takes the oldest worker, not the first to finish, which keeps the output in seed order.
        // With two jobs, match 2 starts only when match 0 has been collected, even if match 1
        // ended earlier.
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
        // A match short of full time changes the exit code but does not stop the series.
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
