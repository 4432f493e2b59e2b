/*
 * Keeps calls with their due times and runs them from an end-of-frame hook. Its clock is the time
 * of the latest runDue, so delays count from there.
 */
#include "engine/services/later.h"

#include <vector>

#include "engine/core/app.h"
#include "engine/core/clock.h"

namespace eng::services {
namespace {

struct Call {
    double due;
    std::function<void()> fn;
};

struct Queue {
    std::vector<Call> calls;
    double now = 0;
};

Queue& queue() {
    static Queue q;
    return q;
}

const bool kHooked = [] {
    frameHooks().endOfFrame.push_back([] { runDue(clock().realtime()); });
    return true;
}();

}  // namespace

void later(double delay, std::function<void()> fn) {
    queue().calls.push_back({queue().now + (delay > 0 ? delay : 0), std::move(fn)});
}

void runDue(double now) {
    Queue& q = queue();
    if (now > q.now) q.now = now;
    std::vector<Call> due;
    std::vector<Call> rest;
    // Split before anything runs, because a running call may add to q.calls. Calls due together
    // run in the order they were asked for, not by due time.
    for (auto& c : q.calls) (c.due <= q.now ? due : rest).push_back(std::move(c));
    q.calls = std::move(rest);
    for (auto& c : due) c.fn();
}

std::size_t pendingCalls() { return queue().calls.size(); }

double now() { return queue().now; }

}  // namespace eng::services
