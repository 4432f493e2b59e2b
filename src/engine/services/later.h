#pragma once
// Calls the service layers make later, on the game thread: never inside the call that
// asked for them, so a caller never re-enters itself.
#include <cstddef>
#include <functional>

namespace eng::services {

// Runs fn once `delay` seconds have passed, at the end of a frame at the earliest.
void later(double delay, std::function<void()> fn);
// Runs what is due at `now` (seconds of real time). The frame loop calls it at the end
// of every frame; what the calls schedule waits for the next one.
void runDue(double now);
std::size_t pendingCalls();
// The time of the latest runDue.
double now();

}  // namespace eng::services
