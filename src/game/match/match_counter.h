#pragma once
// Counts into MatchStats, each physics step after the match's other components, what the
// ball and the match's own record show: the restarts, the fouls and cards of each side, the
// goals with their scorer and time, the men sent off and the open-play steps each side was
// the last to touch the ball.
namespace eng {
class Scene;
}

// Adds the counter to the match scene `s` unless it has one. Added before the scene's
// first frame it comes after everything the scene was built with.
void countMatch(eng::Scene& s);
