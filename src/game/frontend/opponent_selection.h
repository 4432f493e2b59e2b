#pragma once
// Class-wide fields of the opponent-selection screen: the opponent the next match is
// played against (the pre-match screen overwrites it in a competition).

class OpponentSelection {
public:
    inline static int opponentTeam = 1;
    inline static int friendlyTeam = 0;
};
