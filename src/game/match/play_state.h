#pragma once
// Whether the match is being played at this moment, as the sim's figures and the control
// command's state lines count it.

// The ball in play: after the kick-off, nobody celebrating a goal or walking back on after one.
bool matchUnderWay();
// Under way with no restart pending: the ball is anybody's.
bool openPlay();
