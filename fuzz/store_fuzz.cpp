// The preferences store on any file: opened, read and closed, never a crash.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/log.h"
#include "engine/core/paths.h"
#include "engine/core/prefs.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    namespace fs = std::filesystem;
    static const bool quiet = (eng::log::setLevel(eng::log::Level::Error), true);
    (void)quiet;
    // One folder for the process, not one per input: making folders would be most of the work.
    static const eng::TemporaryDir dir("elevens-store-fuzz");
    if (dir.path().empty()) return 0;
    const std::string file = dir.path() + "/prefs.sqlite";
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    {
        eng::Preferences p;
        p.open(file);
        p.getInt("playerteam", -1);
        p.getInt("sound");
        p.getString("cupstage");
        p.hasKey("team_0");
        p.close();
    }
    // The store, its journal and any damaged copy moved aside.
    std::error_code ec;
    for (const fs::directory_entry& e : fs::directory_iterator(dir.path(), ec)) fs::remove_all(e.path(), ec);
    return 0;
}
