#pragma once
// The command-line options that choose a match, for the commands that play one.
#include <string>
#include <vector>

#include "game/commands/sim_run.h"

// The value after args[i] into `v`, moving i onto it; false at the end of the line.
bool nextArg(const std::vector<std::string>& args, std::size_t& i, std::string& v);

// Reads the option at args[i], with its values, into `o` when it is one of --home,
// --away, --seed, --formations and --difficulty, leaving i on its last value. False when
// it is another option; `why` is set when it is one of these with a bad value.
bool matchOption(const std::vector<std::string>& args, std::size_t& i, SimOptions& o, std::string& why);

// A count of at least 1; `error` names what was wrong with it.
bool countArg(const std::string& s, int& out, std::string& error);

// "COMMAND: why" and the usage line on stderr; the exit status 2 of a bad command line.
int usageError(const std::string& command, const std::string& usage, const std::string& why);
