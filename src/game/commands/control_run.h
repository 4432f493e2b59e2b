#pragma once
// A match with a client steering one side or both, over two streams: a state line after
// every `every` physics steps, then one input line for each side it steers (team 1's
// first), held for the steps that follow; the sim's summary line at the end.
#include <istream>
#include <ostream>

#include "game/commands/sim_run.h"

struct ControlOptions {
    SimOptions match;  // match.people: the sides the client steers
    int every = 3;
};

// Plays it in this process (the preferences open). The exit status: 0 at full time, 1 for
// a match that never reached it, 2 when the input closed or a line was refused (said on
// `err`, and no summary).
int playControlled(const ControlOptions& o, std::istream& in, std::ostream& out, std::ostream& err);
