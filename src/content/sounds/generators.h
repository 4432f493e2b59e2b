#pragma once
// One function per generated sound; the bank calls each once.
#include "engine/audio/audio.h"

namespace content {

// The referee's pea whistle: one blast with the pea's trill.
eng::ClipRef makeWhistle(const char* name);

// Strikes of the ball: a full kick, a softer pass, the ball on a goal post (a metallic
// ring) and on an advertising board (a hollow knock); and the screens' button click.
eng::ClipRef makeKick(const char* name);
eng::ClipRef makePass(const char* name);
eng::ClipRef makePost(const char* name);
eng::ClipRef makeBoard(const char* name);
eng::ClipRef makeClick(const char* name);

// Seamless crowd loops, level 0 (a murmur) to 4 (chanting over a roar).
constexpr int kCrowdLevels = 5;
eng::ClipRef makeCrowdBed(const char* name, int level);
// The stands erupting at a goal, and their whistles and boos at a card.
eng::ClipRef makeGoalRoar(const char* name);
eng::ClipRef makeDisapproval(const char* name);

}  // namespace content
