#pragma once
// Call before the GL context exists. The software renderer's threads each got a malloc
// arena of their own, and glibc kept the freed tops of all of them; one shared arena, given
// back above 128 KB, holds about 5 MB less in a match at no measurable frame time.

namespace eng {

void shareDriverHeap();

}  // namespace eng
