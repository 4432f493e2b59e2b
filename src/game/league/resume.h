#pragma once
// Taking up, at a run's start, the team and the competition an earlier run left: a phone
// ends a game in the background whenever it likes, and a cup lost to that is lost progress.

// A day of the group stage or the cup has been played and the competition is not over.
bool competitionInProgress();

// The class-wide fields the team choice would have set, and what the screen after a result
// would still have done had the earlier run not ended on it. False when no team was ever
// picked (or the kept one names no team), and nothing is changed then.
bool resumeSavedTeam();
