#pragma once
// Pieces of the match overlay that do not need a GUI pass.
#include <string>

// "2'30" before the first kick-off, "0'00" once the half is over, else minutes and seconds left.
std::string clockText(float zetime, bool unstarted);
// Whistles due at the end of a half after `blown` of them: one ends the first half, three the match.
int whistlesDue(float zetime, int halftime, int blown);
