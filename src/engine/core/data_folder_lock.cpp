#include "engine/core/data_folder_lock.h"

#ifndef __EMSCRIPTEN__
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#endif

namespace eng {

#ifdef __EMSCRIPTEN__
// A page has its storage to itself.
DataFolderLock::DataFolderLock(const std::string&) {}
DataFolderLock::~DataFolderLock() = default;
#else
DataFolderLock::DataFolderLock(const std::string& dir) {
    const std::string path = dir + "/" + kLockFileName;
    fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd_ < 0) {
        why_ = "cannot open " + path + ": " + std::strerror(errno);
        return;
    }
    int rc;
    while ((rc = ::flock(fd_, LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {}
    if (rc == 0) return;
    inUse_ = errno == EWOULDBLOCK;
    why_ = inUse_ ? "another Elevens process is using it" : "cannot lock " + path + ": " + std::strerror(errno);
    ::close(fd_);
    fd_ = -1;
}

// Closing, never unlocking: a forked child closing its copy must not free its parent's lock.
DataFolderLock::~DataFolderLock() {
    if (fd_ >= 0) ::close(fd_);
}
#endif

}  // namespace eng
