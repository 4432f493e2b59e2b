#pragma once
// Class-wide fields of the main menu that cross screens: the kind of match, the
// competition's outcome flags, the player's group and opponents, and the menu's size
// class (the match overlay labels with it too).
#include <array>

#include "engine/services/game_services.h"

class Menu3D {
public:
    inline static Menu3D* instance = nullptr;
    inline static int nplayer = 1;
    inline static int npoint = 3;
    inline static int nlang = 6;
    inline static int size = 4;
    inline static float fontsize = 51.2f;
    inline static int gameType = 0;
    inline static bool worldcup = false;
    inline static bool lost = false, win = false;
    inline static bool playgame = false;
    inline static int groupe = -1;
    inline static std::array<int, 3> adversaires{};
    inline static int rank = 0;

    // The score total goes to the leaderboard only once the sign-in has succeeded.
    static void SetScore(int sc) {
        if (playgame) eng::services::gameServices().submitScore(sc);
    }
#ifdef ELEVENS_DEBUG_BUILD
    inline static bool debug = true;
#else
    // The debug keys award goals and corners: release builds never offer them.
    inline static bool debug = false;
#endif
};
