#pragma once
// Class-wide fields of the display-only second team list.
#include <array>
#include <string>
#include <vector>

class TeamSelection20 {
public:
    inline static int nteams = 20;
    inline static int icountry = 1;
    inline static int nlang = 5;
    // Position icountry holds the shown list; the screen fills it when it starts.
    inline static std::array<std::vector<std::string>, 2> teamNames;
};
