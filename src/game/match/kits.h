#pragma once
// The kit images of a match by resource path: both teams, both goalkeepers, the officials.
#include <string>

struct KitPaths {
    std::string up1, mid1, low1, up2, mid2, low2;
    std::string goal1up, goal1mid, goal1low, goal2up, goal2mid, goal2low;
    std::string refup, refmid, reflow;
};

// neutral (0..3) picks team 2's alternative shirt when the two shirt colour codes clash.
KitPaths kitPaths(const std::string& team1, const std::string& team2, bool clash, int neutral);
std::string shoePath(int n);
