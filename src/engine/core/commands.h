#pragma once
// Sub-commands of the executables ("sim", "competition"), registered by the modules that
// own them. A command gets the arguments after its name and returns the exit code.
#include <functional>
#include <string>
#include <vector>

namespace eng {

using Command = std::function<int(const std::vector<std::string>& args)>;

bool registerCommand(const std::string& name, Command cmd, std::string usage);
const Command* findCommand(const std::string& name);
std::vector<std::string> commandUsages();

}  // namespace eng
