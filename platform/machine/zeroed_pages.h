#pragma once
// Clearing a large block (the PC's RAM, the video card's memory) without touching it: its whole
// pages are swapped for fresh ones from the kernel, which a process gets as zeros on first use. A
// process that draws one small text screen thus pays for the few pages it uses, not for megabytes
// written with zeros, and a forked worker copies none of them.
#include <cstddef>

namespace mem {

// Sets bytes [block, block + bytes) to zero; block is memory of this process's own (static or
// from the heap), not a mapping of a file.
void ZeroPages(void* block, size_t bytes);

}  // namespace mem
