/*
 * Builds resource paths from the team names; goalkeepers get shirts of their own but share their
 * team's shorts and socks.
 */
#include "game/match/kits.h"

KitPaths kitPaths(const std::string& team1, const std::string& team2, bool clash, int neutral) {
    KitPaths k;
    k.up1 = "Quelborn/Up/" + team1 + "_Shirt";
    k.mid1 = "Quelborn/Mid/" + team1 + "_Shorts";
    k.low1 = "Quelborn/Low/" + team1 + "_Socks";
    // On a clash only team 2's shirt changes, to o0 through o3 for neutral 0 to 3; its shorts and
    // socks stay its own.
    k.up2 = clash ? "Quelborn/Up/o" + std::to_string(neutral) : "Quelborn/Up/" + team2 + "_Shirt";
    k.mid2 = "Quelborn/Mid/" + team2 + "_Shorts";
    k.low2 = "Quelborn/Low/" + team2 + "_Socks";
    k.goal1up = "Quelborn/Up/0";
    k.goal1mid = k.mid1;
    k.goal1low = k.low1;
    k.goal2up = "Quelborn/Up/1";
    k.goal2mid = k.mid2;
    k.goal2low = k.low2;
    k.refup = "Quelborn/Up/Referee_Shirt";
    k.refmid = "Quelborn/Mid/Referee_Shorts";
    k.reflow = "Quelborn/Low/Referee_Socks";
    return k;
}

std::string shoePath(int n) { return "Quelborn/Shoe/" + std::to_string(n) + "_Shoe"; }
