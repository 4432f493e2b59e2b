#pragma once
// The matches of a sim run, each in a process of its own. The game's state is class-wide,
// so a match played after another in the same process would start from what that one
// left; a forked worker starts each match from the state the run began with, so a
// match's lines depend on its seed alone and `--jobs N` can play N of them at once.
#include <string>

#include "game/commands/sim_run.h"

// Plays `matches` matches from o.seed, at most `jobs` at a time, and prints their lines
// (and writes their trace) in seed order. With one job the matches play one after another
// in `dataDir`; with more, each plays in a private copy of it and the folder is left as it
// was. Returns the exit status of the run: 1 when a match does not reach full time or a
// worker fails.
int simInWorkers(SimOptions o, int matches, int jobs, const std::string& dataDir, const std::string& tracePath);
