#include "Allocator.h"

#include <malloc.h>

namespace host {

void KeepFreedMemoryAtHand()
{
    // A plane of a 4K picture, and all that one thread needs to decode such a picture.
    constexpr int kLargestBlockFromHeap = 16 << 20;
    constexpr int kMostKeptPerHeap = 32 << 20;

    ::mallopt(M_MMAP_THRESHOLD, kLargestBlockFromHeap);
    ::mallopt(M_TRIM_THRESHOLD, kMostKeptPerHeap);
}

} // namespace host
