#include "engine/render/desktop/driver_heap.h"

#include <cstdlib>
#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace eng {

void shareDriverHeap() {
#ifdef __GLIBC__
    mallopt(M_ARENA_MAX, 1);
    mallopt(M_TRIM_THRESHOLD, 128 * 1024);
    // Setting the trim fixes the mapping threshold at 128 KB, and the driver's blocks of a
    // few hundred KB, taken and freed every frame, were then mapped afresh each time:
    // about 0.9 ms more of the main thread. Above 4 MB they are few.
    mallopt(M_MMAP_THRESHOLD, 4 * 1024 * 1024);
#endif
}

}  // namespace eng
