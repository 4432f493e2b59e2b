#pragma once
// What the contact rules of outfield players and goalkeepers share: a player going down,
// and the call of a foul with its card into the ball's foul routine.
class Ball;
class BPlayer;

void fall(BPlayer& who, int steps);
// F fouled V: draws the card and calls it on `ball`; true when the ball took the call.
// Only a player of the other side can be fouled.
bool callFoul(BPlayer& F, BPlayer& V, Ball* ball);
