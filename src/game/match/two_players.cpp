/*
 * Keeps the count of people in MenuChoice::nplayer; seating one changes only a 2, so 0 survives.
 */
#include "game/match/two_players.h"

#include "game/league/choices.h"

bool twoPlayersOffered(const eng::Input& in) { return !in.touchScreen; }

void seatPeople(bool two) {
    if (two)
        MenuChoice::nplayer = 2;
    else if (MenuChoice::nplayer == 2)
        MenuChoice::nplayer = 1;
}

bool twoPersonMatch() { return MenuChoice::nplayer > 1; }
