// The library heap: small zero-filled blocks (at most 32,766 bytes) carved
// out of 32,770-byte chunks that the platform provides, so that thousands
// of small records cost a handful of platform allocations. A block is
// task-owned (it lives in a chunk of the calling task's global memory and
// goes away with the task) or shared (it lives in the library's own chunk).
// A task-owned block and a shared block never share a chunk.
#pragma once

#include "win16/windef.h"

// ---- Exports (name, ordinal) --------------------------------------------------
// HMALLOC 6: a zero-filled block of at least `size` bytes (rounded up to a
// multiple of 4), shared when `shared` is nonzero, else owned by the current
// task. NULL for size 0, more than 32,766 bytes, or no memory.
LPVOID HMALLOC(WORD size, BOOL shared);
// HMFREE 8: NULL when the block was freed; `block` itself when it is not a
// block of the library heap in use (NULL, a stray pointer, a block already
// freed), and then nothing changes.
LPVOID HMFREE(LPVOID block);
// HMREALLOC 7: the block resized to `size` bytes, in place or moved (the old
// contents kept, grown space zero); NULL on failure, the old block then
// untouched.
LPVOID HMREALLOC(LPVOID block, WORD size);
// HMSIZE 315: the block's full size (can exceed the size asked for), or 0.
WORD HMSIZE(LPVOID block);
