#pragma once
// The five formations of eleven slots (x, resting depth, attacking depth, line), indexed
// by formation 1..5; formation 0 is all zeros and never chosen.
#include <array>
#include <vector>

#include "game/match/game_manager.h"

std::vector<Formation> formationTable();
