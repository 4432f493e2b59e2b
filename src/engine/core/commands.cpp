/*
 * Keeps a table of commands by name, which modules fill and the executables look up. Registering a
 * name again replaces its entry.
 */
#include "engine/core/commands.h"

#include <map>

namespace eng {
namespace {
struct Entry {
    Command cmd;
    std::string usage;
};
// Built on first use, so registration also works from static initialisers in other source files.
std::map<std::string, Entry>& table() {
    static std::map<std::string, Entry> t;
    return t;
}
}  // namespace

bool registerCommand(const std::string& name, Command cmd, std::string usage) {
    table()[name] = {std::move(cmd), std::move(usage)};
    return true;
}

const Command* findCommand(const std::string& name) {
    auto it = table().find(name);
    return it == table().end() ? nullptr : &it->second.cmd;
}

std::vector<std::string> commandUsages() {
    std::vector<std::string> out;
    for (auto& [k, v] : table()) out.push_back(v.usage);
    return out;
}

}  // namespace eng
