/*
 * Keeps two fixed tables, folders to remove and workers to kill, that ordinary code fills and a
 * signal handler reads. Each slot carries the pid of the process that filled it, so a forked
 * child, which inherits both the tables and the handler, leaves its parent's entries alone. The
 * handler goes through workers first, then folders, then lets the signal take its default effect.
 * The first registration of either kind installs it.
 */
#include "engine/core/signal_cleanup.h"

#include <csignal>
#include <cstring>

#ifndef __EMSCRIPTEN__
#include <dirent.h>
#include <fcntl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace eng {

#ifdef __EMSCRIPTEN__
// A page gets no signals.
SignalsHeld::SignalsHeld() {}
void SignalsHeld::release() {}
void removeOnSignal(const std::string&) {}
void keepOnSignal(const std::string&) {}
void killOnSignal(int) {}
void spareOnSignal(int) {}
#else
namespace {

// Fixed slots: the handler may neither allocate nor take a lock.
constexpr int kSlots = 64;
constexpr std::size_t kLength = 1024;
char gPaths[kSlots][kLength];
volatile std::sig_atomic_t gOwner[kSlots];  // the process that made it, 0 for a free slot
volatile std::sig_atomic_t gWorkers[kSlots];  // 0 for a free slot
volatile std::sig_atomic_t gBoss[kSlots];     // the process that started it

struct Entry {  // what getdents64 hands back
    unsigned long long ino;
    long long off;
    unsigned short reclen;
    unsigned char type;
    char name[1];
};

// Only system calls, a few levels deep: a folder of ours holds a store and some traces.
void removeTree(int parent, const char* name, int depth) {
    // Each level keeps a 4096-byte buffer on the stack, so eight levels (0 to 7) use about 32 KB.
    // A folder deeper than that goes only if it is empty.
    if (depth < 8) {
        // O_NOFOLLOW keeps the walk inside the tree: a link is unlinked, its target untouched.
        int fd = ::openat(parent, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (fd >= 0) {
            alignas(8) char buf[4096];
            for (long n; (n = ::syscall(SYS_getdents64, fd, buf, sizeof buf)) > 0;)
                for (long at = 0; at < n;) {
                    const auto* e = reinterpret_cast<const Entry*>(buf + at);
                    // Step on before the test below, or "." would be read again forever.
                    at += e->reclen;
                    if (std::strcmp(e->name, ".") == 0 || std::strcmp(e->name, "..") == 0) continue;
                    if (e->type == DT_DIR)
                        removeTree(fd, e->name, depth + 1);
                    else
                        ::unlinkat(fd, e->name, 0);
                }
            ::close(fd);
        }
    }
    ::unlinkat(parent, name, AT_REMOVEDIR);
}

void onSignal(int sig) {
    const pid_t self = ::getpid();
    for (int i = 0; i < kSlots; ++i)
        if (pid_t w = gWorkers[i]; w > 0 && gBoss[i] == self) {
            ::kill(w, SIGKILL);
            ::waitpid(w, nullptr, 0);
        }
    for (int i = 0; i < kSlots; ++i)
        if (gOwner[i] == self) removeTree(AT_FDCWD, gPaths[i], 0);
    // The signal is blocked while its handler runs, so the raise takes effect on return.
    std::signal(sig, SIG_DFL);
    std::raise(sig);
}

void installOnce() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    for (int sig : {SIGTERM, SIGINT, SIGHUP}) {
        struct sigaction a {};
        a.sa_handler = onSignal;
        sigemptyset(&a.sa_mask);
        ::sigaction(sig, &a, nullptr);
    }
}

}  // namespace

SignalsHeld::SignalsHeld() {
    sigset_t set;
    sigemptyset(&set);
    for (int sig : {SIGTERM, SIGINT, SIGHUP}) sigaddset(&set, sig);
    held_ = ::sigprocmask(SIG_BLOCK, &set, &old_) == 0;
}

void SignalsHeld::release() {
    // Puts back the earlier mask, so a nested hold leaves the outer one in force.
    if (held_) ::sigprocmask(SIG_SETMASK, &old_, nullptr);
    held_ = false;
}

void removeOnSignal(const std::string& path) {
    // The longest path kept is 1023 bytes plus its null.
    if (path.empty() || path.size() >= kLength) return;
    installOnce();
    for (int i = 0; i < kSlots; ++i)
        if (gOwner[i] == 0) {
            std::memcpy(gPaths[i], path.c_str(), path.size() + 1);
            // Set last: a signal arriving mid-copy still sees a free slot.
            gOwner[i] = ::getpid();
            return;
        }
}

void keepOnSignal(const std::string& path) {
    const pid_t self = ::getpid();
    for (int i = 0; i < kSlots; ++i)
        if (gOwner[i] == self && path == gPaths[i]) gOwner[i] = 0;
}

void killOnSignal(int pid) {
    installOnce();
    for (int i = 0; i < kSlots; ++i)
        if (gWorkers[i] == 0) {
            // The boss goes in before the pid that marks the slot as taken.
            gBoss[i] = ::getpid();
            gWorkers[i] = pid;
            return;
        }
}

void spareOnSignal(int pid) {
    for (int i = 0; i < kSlots; ++i)
        if (gWorkers[i] == pid) gWorkers[i] = 0;
}
#endif

}  // namespace eng
