#pragma once
// Starting a match without the screens that normally lead to it: the command line's
// friendly and the sim choose the two sides here.
#include <string>

// A catalogue index ("0".."31") or a team name; false when it names no team.
bool teamFromArg(const std::string& arg, int& team);

// Team 1 (home) against team 2 (away), `humans` people playing (0: computer against
// computer), a first half; the caller then loads "stadium1".
void prepareMatch(int home, int away, int humans);

// A friendly for one person between two teams named as on the command line; false, with
// the reason in `error`, when either names no team.
bool prepareFriendly(const std::string& home, const std::string& away, std::string& error);

// No advertisement and no instructions boxes (the first start's, the first corner's):
// nobody is there to close them, and the kick-off waits for a box. The preferences must be
// open.
void skipMatchInterruptions();
