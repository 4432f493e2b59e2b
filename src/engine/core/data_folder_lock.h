#pragma once
// One process at a time owns a data folder: the one holding an advisory lock on the
// folder's lock file, from this object's making to its end. Two games on one folder would
// each overwrite what the other saved. A forked child shares its parent's lock.
#include <string>

namespace eng {

inline constexpr const char* kLockFileName = "elevens.lock";

class DataFolderLock {
public:
    // Tries once, never waits.
    explicit DataFolderLock(const std::string& dir);
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    bool held() const { return why_.empty(); }
    // Another process holds it (the other reason: the lock file cannot be made).
    bool inUse() const { return inUse_; }
    // Why the folder is not this process's, for a message.
    const std::string& why() const { return why_; }

private:
    int fd_ = -1;
    bool inUse_ = false;
    std::string why_;
};

}  // namespace eng
