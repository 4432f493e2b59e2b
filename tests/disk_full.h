#pragma once
// A disk that takes no more: while this lives, no write of this process reaches past
// `bytes` into any file (it fails with EFBIG, as a full disk fails with ENOSPC).
#include <sys/resource.h>

#include <csignal>

struct DiskFull {
    rlimit old{};
    explicit DiskFull(rlim_t bytes) {
        std::signal(SIGXFSZ, SIG_IGN);  // the failed write is an error, not the process's end
        getrlimit(RLIMIT_FSIZE, &old);
        rlimit full = old;
        full.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &full);
    }
    ~DiskFull() { setrlimit(RLIMIT_FSIZE, &old); }
    DiskFull(const DiskFull&) = delete;
    DiskFull& operator=(const DiskFull&) = delete;
};
