/*
 * Helper threads and the calling thread draw indices from one shared atomic counter until it
 * reaches n.
 */
#include "engine/core/parallel.h"

#include <algorithm>
#include <atomic>
#include <system_error>
#include <thread>
#include <vector>

namespace eng {

void parallelFor(int n, const std::function<void(int)>& fn) {
    std::atomic<int> next{0};
    auto work = [&] {
        for (int i = next++; i < n; i = next++) fn(i);
    };
    // The caller works too, hence the minus one: 4 cores and n = 3 start 2 helpers, n = 0 none.
    const int helpers = std::min({static_cast<int>(std::thread::hardware_concurrency()), 8, n}) - 1;
    std::vector<std::thread> threads;
    for (int t = 0; t < helpers; ++t) {
        try {
            threads.emplace_back(work);
        } catch (const std::system_error&) {
            break;  // this thread does the rest
        }
    }
    work();
    for (std::thread& t : threads) t.join();
}

}  // namespace eng
