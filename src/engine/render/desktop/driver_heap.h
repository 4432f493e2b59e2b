#pragma once
// Call before the GL context exists. The software renderer's threads each got a malloc
// arena of their own, and glibc kept the freed tops of all of them; one shared arena, given
// back above 128 KB free, holds about 4 MB less in a match, with no more main-thread time.

namespace eng {

void shareDriverHeap();

}  // namespace eng
