#pragma once
// One full computer-against-computer match through the real "stadium1" scene on the
// headless back end: walk-on, both halves with the half-time reload, full time.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/platform/headless/script.h"
#include "game/match/match_stats.h"

namespace eng {
class HeadlessBackend;
}

struct SimOptions {
    int home = 0, away = 1;
    std::uint64_t seed = 1;
    int formationA = 1, formationB = 1;
    int difficulty = 1;  // the level of the computer's sides (difficulty.h)
    std::ostream* trace = nullptr;  // one JSON line per physics step
    bool tracePlayers = false;
    // A competition's match: the sides, strengths and formations are the ones the
    // pre-match screens left, and full time hands the result to the competition.
    bool competition = false;
    // The sides a person steers through the human-control path, [team 1, team 2]; the
    // others are the computer's.
    std::array<bool, 2> people{};
    // Team 1's person plays this scripted input, frames counted from the match's first.
    std::optional<std::vector<eng::ScriptEvent>> humanScript;
    std::ostream* record = nullptr;  // that person's input, written back as a script
    // Called after each physics step of the match scene, once the step is counted: a client
    // may read the match and steer through the back end. False ends the match there.
    std::function<bool(long long step, eng::HeadlessBackend& backend)> onStep;
};

struct SimEvents {
    int throwins = 0, corners = 0, goalkicks = 0, fouls = 0, freekicks = 0, penalties = 0, yellow = 0, red = 0;
};

// Each figure is [team 1, team 2].
struct SimPlay {
    int passes[2] = {0, 0}, passesCompleted[2] = {0, 0}, shots[2] = {0, 0}, onTarget[2] = {0, 0}, tackles[2] = {0, 0};
    int saves[2] = {0, 0}, distributions[2] = {0, 0};
    long long playSteps = 0;     // steps of phase 10
    long long openSteps = 0;     // of those, in open play
    long long touchSteps[2] = {0, 0};  // open-play steps with the side as the last to touch
};

struct SimResult {
    int score[2] = {0, 0};
    bool fulltime = false;
    bool stopped = false;  // onStep ended the match
    std::vector<MatchGoal> goals;
    SimEvents events;
    std::vector<MatchSendingOff> sentOff;
    SimPlay play;
    long long steps = 0, frames = 0;
    double simSeconds = 0, wallMs = 0;
};

// Frames a match may take before it counts as stuck: twice its normal length.
long long simFrameLimit();
SimResult runMatch(const SimOptions& o);
std::string toJson(const SimOptions& o, const SimResult& r);
