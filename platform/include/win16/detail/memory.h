// Global and local memory: what tests and other layers may ask beyond the API.
//
// Global blocks belong to the task that allocated them and are freed when it
// ends; GMEM_DDESHARE blocks belong to no task and live until freed. Local
// blocks stand for the library's data segment: one heap for the session,
// owned by no task, whose live blocks must fit in one 64 KB segment.
#pragma once

#include <cstddef>
#include <cstdint>

#include "win16/windef.h"

namespace win16 {

// Largest global block, as Windows 3.1 in enhanced mode allowed (16 MB less
// 64 KB). Larger requests fail instead of exhausting the host.
constexpr DWORD kGlobalMaxBytes = 0x00FF0000;

// The local heap holds one data segment. Each live block costs its size
// rounded up to an even number plus kLocalBlockOverhead bytes.
constexpr size_t kLocalHeapBytes = 0x10000;
constexpr size_t kLocalBlockOverhead = 4;

// Bytes of a block that was not asked to be zero-filled start with this
// value, so code that forgets GMEM_ZEROINIT fails the same way every run.
constexpr uint8_t kUninitializedFill = 0xCD;

// The task that owns a global block; null for a GMEM_DDESHARE block and for
// a handle that names no block.
HTASK GlobalOwner(HGLOBAL mem);

// Bytes of the local heap in use (block costs as above).
size_t LocalHeapUsed();

}  // namespace win16
