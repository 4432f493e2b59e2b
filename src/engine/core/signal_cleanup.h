#pragma once
// Temporary folders that a terminating signal must not leave behind: a command killed with
// SIGTERM, SIGINT or SIGHUP removes the ones its own process made, then ends of the signal.
#include <string>

namespace eng {

void removeOnSignal(const std::string& path);
void keepOnSignal(const std::string& path);
// A worker process of ours that writes into such folders: the signal ends it first, so that
// it cannot make one again.
void killOnSignal(int pid);
void spareOnSignal(int pid);

}  // namespace eng
