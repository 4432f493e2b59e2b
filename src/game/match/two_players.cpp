#include "game/match/two_players.h"

#include "game/frontend/menu3d.h"

bool twoPlayersOffered(const eng::Input& in) { return !in.touchScreen; }

void seatPeople(bool two) {
    if (two)
        Menu3D::nplayer = 2;
    else if (Menu3D::nplayer == 2)
        Menu3D::nplayer = 1;
}

bool twoPersonMatch() { return Menu3D::nplayer > 1; }
