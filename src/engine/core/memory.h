#pragma once
// Giving memory back to the system once a burst of work that used it is over.

namespace eng {

// Large blocks are mapped on their own and unmapped when freed (the allocator would
// otherwise raise its threshold after the first one and keep later ones in its heap).
void mapLargeBlocksApart();
// Returns the allocator's free pages, in every thread's arena, to the system.
void releaseFreedMemory();

}  // namespace eng
