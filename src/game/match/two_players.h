#pragma once
// Two people on one device, the second steering team 2: the opponent choice seats them
// for a friendly, and the match reads who is there.
#include "engine/input/input.h"

// The choice is there only where a second person has keys or a pad to play with: not on a
// touch screen, whose one set of on-screen controls serves one thumb.
bool twoPlayersOffered(const eng::Input& in);

// The next match's people: two, or back to the run's own (one, none in a watched run) for
// any match chosen after a match of two.
void seatPeople(bool two);

// The match is between two people: it is nobody's win, so nothing is credited for it.
bool twoPersonMatch();
