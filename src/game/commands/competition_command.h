#pragma once
// The `competition` command plays a whole competition headless. Its --play mode needs a
// real match, which the sim harness provides through this hook.
#include <functional>
#include <utility>

// Plays one full match of the player's team `home` against `away` through the match scene
// and returns (home goals, away goals). The competition fields are set as the pre-match
// screen leaves them (Menu3D::worldcup true), so the match's own full time may hand the
// result over; when it has not ("poolday" unchanged) the command does. Unset until the
// sim harness sets it.
using PlayMatch = std::function<std::pair<int, int>(int home, int away)>;
PlayMatch& playMatchHook();
