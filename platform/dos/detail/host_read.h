#pragma once
// Reading a host file at a position of the reader's own: the descriptor's offset is never used or
// moved, so that processes forked with the file open (brisen-render's workers) read it side by side.
#include <cstddef>
#include <cstdint>

namespace dos {

// Up to `count` bytes at `offset` into `into`, fewer only at the file's end or where an error
// follows the first bytes; -1 with errno set when an error comes first. A read that a signal
// interrupts goes on.
int64_t ReadHostAt(int fd, void* into, size_t count, uint64_t offset);

}  // namespace dos
