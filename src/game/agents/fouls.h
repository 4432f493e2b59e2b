#pragma once
// What the contact rules of outfield players and goalkeepers share: who can be brought
// down, a player going down, and the call of a foul with its card into the ball's foul
// routine.
class Ball;
class BPlayer;

// Moves made while a contact is judged report contacts of their own: those are not judged
// again.
inline bool judgingContact = false;

// Free, running or on the ball: a man who can bring another down or be brought down.
bool isUpright(int action);
void fall(BPlayer& who, int steps);
// F fouled V: draws the card and calls it on `ball`; true when the ball took the call.
// Only a player of the other side can be fouled.
bool callFoul(BPlayer& F, BPlayer& V, Ball* ball);
