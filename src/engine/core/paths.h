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
std::string makeTemporaryDir(const std::string& prefix);
void setDataDir(const std::string& dir);
const std::string& dataDir();
// The source tree's assets folder (PNG overrides of generated images, fonts).
std::string assetsDir();

}  // namespace eng
