#pragma once
// Heap settings of the process, set once at start-up: memory freed after a large result
// (a 100,000-row list closed and opened again) stays with the process for reuse instead of
// going back to the system page by page and faulting in again.
void ConfigureProcessHeap();
