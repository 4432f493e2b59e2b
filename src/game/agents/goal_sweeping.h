#pragma once
// What a computer keeper above Easy adds to his own rules: he narrows the angle, comes
// off his line for a runner through on goal or a loose ball in his area he gets to first,
// and sets himself for a shot earlier and dives farther. On Easy he has none of it.
#include "engine/core/vec.h"

struct Sweeping {
    float extraOut;       // metres beyond his usual spot when the ball is near and central
    float deadband;       // an aim nearer than this is where he already stands
    int reaim;            // steps between two choices of his spot
    float rushSpeed;      // his run off the line, before the mover's 0.8
    float smotherReach2;  // squared distance to the ball at which he goes down at it
    int reaction;         // steps of a shot's flight before he moves for it, caught running
    float warnLead;       // seconds of the ball's flight left when he decides his dive
    float diveStep;       // the longest step of his dive, before the mover's 0.8
};

// Null on Easy, and for a side a person steers: his keeper's rules stay as they are.
const Sweeping* sweepingFor(int difficulty, bool personsSide);

// His spot on the line from the centre of his goal (on z = goalZ) to the ball, farther
// off the line the nearer and more central the ball is; false when the ball is too far
// off for it to matter.
bool angleSpot(const Sweeping& s, eng::Vec3 ball, float goalZ, float& spotX, float& spotZ);
