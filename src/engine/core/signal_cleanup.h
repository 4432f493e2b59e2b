#pragma once
// Temporary folders that a terminating signal must not leave behind: a command killed with
// SIGTERM, SIGINT or SIGHUP removes the ones its own process made, then ends of the signal.
#include <string>

#ifndef __EMSCRIPTEN__
#include <csignal>
#endif

namespace eng {

// Holds those signals off while a folder or a worker is made and not yet registered, so that
// none slips between the two; released when it goes (or at once in a forked child).
class SignalsHeld {
public:
    SignalsHeld();
    ~SignalsHeld() { release(); }
    SignalsHeld(const SignalsHeld&) = delete;
    SignalsHeld& operator=(const SignalsHeld&) = delete;
    void release();

private:
#ifndef __EMSCRIPTEN__
    sigset_t old_{};
#endif
    bool held_ = false;
};

void removeOnSignal(const std::string& path);
void keepOnSignal(const std::string& path);
// A worker process of ours that writes into such folders: the signal ends it first, so that
// it cannot make one again.
void killOnSignal(int pid);
void spareOnSignal(int pid);

}  // namespace eng
