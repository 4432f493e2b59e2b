#pragma once
// Generated images are drawn on the first frame that shows them; their rows or cells are
// independent, so the machine's cores share them.
#include <functional>

namespace content::img {

// Calls fn(i) once for every i in [0, n), spread over up to eight threads; the calls must
// not depend on one another. With no threads to be had it runs them one after another.
void parallelFor(int n, const std::function<void(int)>& fn);

}  // namespace content::img
