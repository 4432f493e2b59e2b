#pragma once
// Where a profile's files live: --data-dir, else $XDG_DATA_HOME/elevens, else
// ~/.local/share/elevens.
#include <string>

namespace eng {

std::string defaultDataDir();
// Creates the folder if needed; false if it cannot be created or written.
bool prepareDataDir(const std::string& dir);
// A new, empty, private folder under the system's temporary folder, named after `prefix`
// ("elevens-sim" gives /tmp/elevens-sim-a81Kq2); empty when none can be made.
// Until it is removed with removeTemporaryDir, a SIGTERM, SIGINT or SIGHUP to the process
// that made it removes it before the process ends of the signal.
std::string makeTemporaryDir(const std::string& prefix);
// Removes such a folder with everything in it.
void removeTemporaryDir(const std::string& path);
// Such a folder, removed with everything in it when this goes, on every way out of a
// command.
class TemporaryDir {
public:
    explicit TemporaryDir(const std::string& prefix) : path_(makeTemporaryDir(prefix)) {}
    ~TemporaryDir();
    TemporaryDir(const TemporaryDir&) = delete;
    TemporaryDir& operator=(const TemporaryDir&) = delete;
    const std::string& path() const { return path_; }

private:
    std::string path_;
};
// Why a file cannot be written at `path` (a folder there, no such folder, a folder that
// takes no new file), empty when it can. Asked before a run, so that it fails at once.
std::string whyUnwritable(const std::string& path);
// True when `path` is `folder` or lies in it once links and ".." are resolved in both, or
// is one of the folder's own files under another name (a hard link): a file the game was
// asked to write there could be its store.
bool inFolder(const std::string& path, const std::string& folder);
// What is wrong when `option` names `path` in the data folder `dataDir`, where the game
// keeps its store and log; empty when it names a place outside.
std::string whyInDataDir(const std::string& option, const std::string& path, const std::string& dataDir);
void setDataDir(const std::string& dir);
const std::string& dataDir();
// The source tree's assets folder (PNG overrides of generated images, fonts).
std::string assetsDir();
// Why the folder ELEVENS_ASSETS names cannot be looked in (not there, not a folder, a name
// the file system refuses, a folder on the way that cannot be entered); empty when it can
// or when the variable is not set.
std::string whyAssetsUnreadable();

}  // namespace eng
