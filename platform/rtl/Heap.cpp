#include "Heap.h"
#include <malloc.h>

void ConfigureProcessHeap()
{
    // Keep up to 128 MiB of freed memory at the top of the heap, and serve blocks below
    // 32 MiB from the heap rather than from fresh mappings.
    mallopt(M_TRIM_THRESHOLD, 128 * 1024 * 1024);
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
}
