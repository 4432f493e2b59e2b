#pragma once
// Work split over the machine's cores: generated images are drawn on the first frame that
// shows them, and their rows, cells or whole images are independent of one another.
#include <functional>

namespace eng {

// Calls fn(i) once for every i in [0, n), spread over up to eight threads; the calls must
// not depend on one another. With no threads to be had it runs them one after another.
void parallelFor(int n, const std::function<void(int)>& fn);

}  // namespace eng
