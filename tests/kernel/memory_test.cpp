// Global and local memory: flags, reallocation, discarding, ownership by
// tasks, the local segment cap and stale handles.
#include <gtest/gtest.h>

#include <cstring>

#include "win16/detail/memory.h"
#include "win16/detail/task.h"
#include "win16/kernel.h"

namespace {

bool AllBytes(const void* p, size_t from, size_t to, uint8_t value) {
    const auto* b = static_cast<const uint8_t*>(p);
    for (size_t i = from; i < to; ++i) {
        if (b[i] != value)
            return false;
    }
    return true;
}

TEST(GlobalMemory, ZeroInitLockCountAndHandleFromAddress) {
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, 32770);
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(GlobalSize(h), 32770u);
    auto* p = static_cast<char*>(GlobalLock(h));
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(AllBytes(p, 0, 32770, 0));
    EXPECT_EQ(GlobalLock(h), p) << "a locked block keeps its address";
    EXPECT_EQ(GlobalFlags(h) & GMEM_LOCKCOUNT, 2u);
    EXPECT_EQ(GlobalHandle(p), h);
    EXPECT_EQ(GlobalHandle(p + 32769), h) << "any byte inside the block";
    EXPECT_EQ(GlobalHandle(p + 32770), nullptr) << "one past the end is outside";
    EXPECT_TRUE(GlobalUnlock(h)) << "still locked once";
    EXPECT_FALSE(GlobalUnlock(h)) << "count reached zero";
    EXPECT_FALSE(GlobalUnlock(h)) << "not locked any more";
    EXPECT_EQ(GlobalFree(h), nullptr);
}

TEST(GlobalMemory, BytesNotAskedToBeZeroedCarryTheFillPattern) {
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, 64);
    ASSERT_NE(h, nullptr);
    EXPECT_TRUE(AllBytes(GlobalLock(h), 0, 64, win16::kUninitializedFill));
    GlobalUnlock(h);
    GlobalFree(h);
}

TEST(GlobalMemory, ReAllocKeepsContentsAndZeroFillsGrowth) {
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, 16);
    ASSERT_NE(h, nullptr);
    std::memset(GlobalLock(h), 'x', 16);
    GlobalUnlock(h);

    ASSERT_EQ(GlobalReAlloc(h, 4096, GMEM_MOVEABLE | GMEM_ZEROINIT), h) << "the handle stays";
    auto* p = static_cast<char*>(GlobalLock(h));
    EXPECT_TRUE(AllBytes(p, 0, 16, 'x'));
    EXPECT_TRUE(AllBytes(p, 16, 4096, 0));
    std::memset(p, 'y', 4096);
    GlobalUnlock(h);

    // Shrink, then grow back into the room the shrink left: the old bytes
    // there must not reappear.
    ASSERT_EQ(GlobalReAlloc(h, 8, GMEM_MOVEABLE), h);
    EXPECT_EQ(GlobalSize(h), 8u);
    ASSERT_EQ(GlobalReAlloc(h, 4096, GMEM_MOVEABLE | GMEM_ZEROINIT), h);
    p = static_cast<char*>(GlobalLock(h));
    EXPECT_TRUE(AllBytes(p, 0, 8, 'y'));
    EXPECT_TRUE(AllBytes(p, 8, 4096, 0));
    GlobalUnlock(h);

    ASSERT_EQ(GlobalReAlloc(h, 8, GMEM_MOVEABLE), h);
    ASSERT_EQ(GlobalReAlloc(h, 100, GMEM_MOVEABLE), h) << "growth without GMEM_ZEROINIT";
    EXPECT_TRUE(AllBytes(GlobalLock(h), 8, 100, win16::kUninitializedFill));
    GlobalUnlock(h);
    GlobalFree(h);
}

TEST(GlobalMemory, FixedBlockMovesOnlyWhenAllowed) {
    HGLOBAL h = GlobalAlloc(GPTR, 32);
    ASSERT_NE(h, nullptr);
    void* p = GlobalLock(h);
    EXPECT_EQ(GlobalFlags(h) & GMEM_LOCKCOUNT, 0u) << "fixed blocks keep no lock count";
    std::memset(p, 'f', 32);

    EXPECT_EQ(GlobalReAlloc(h, 1 << 20, GMEM_ZEROINIT), nullptr) << "growth would move it";
    EXPECT_EQ(GlobalSize(h), 32u);
    EXPECT_EQ(GlobalLock(h), p);
    EXPECT_EQ(GlobalReAlloc(h, 16, 0), h) << "shrinking stays in place";
    EXPECT_EQ(GlobalLock(h), p);

    ASSERT_EQ(GlobalReAlloc(h, 1 << 20, GMEM_MOVEABLE | GMEM_ZEROINIT), h);
    auto* q = static_cast<char*>(GlobalLock(h));
    EXPECT_TRUE(AllBytes(q, 0, 16, 'f'));
    EXPECT_TRUE(AllBytes(q, 16, 1 << 20, 0));
    EXPECT_EQ(GlobalHandle(q), h);
    GlobalFree(h);
}

TEST(GlobalMemory, ModifyAndDiscard) {
    HGLOBAL fixed = GlobalAlloc(GMEM_FIXED, 8);
    EXPECT_EQ(GlobalDiscard(fixed), nullptr) << "a fixed block cannot be discarded";
    EXPECT_EQ(GlobalReAlloc(fixed, 0, GMEM_MODIFY | GMEM_MOVEABLE | GMEM_DISCARDABLE), fixed);
    EXPECT_EQ(GlobalFlags(fixed) & GMEM_DISCARDABLE, (UINT)GMEM_DISCARDABLE);

    GlobalLock(fixed);  // now moveable: the lock counts and blocks discarding
    EXPECT_EQ(GlobalDiscard(fixed), nullptr);
    GlobalUnlock(fixed);
    ASSERT_EQ(GlobalDiscard(fixed), fixed);
    EXPECT_EQ(GlobalFlags(fixed) & GMEM_DISCARDED, (UINT)GMEM_DISCARDED);
    EXPECT_EQ(GlobalLock(fixed), nullptr);
    EXPECT_EQ(GlobalSize(fixed), 0u);

    ASSERT_EQ(GlobalReAlloc(fixed, 10, GMEM_MOVEABLE | GMEM_ZEROINIT), fixed) << "memory again";
    EXPECT_TRUE(AllBytes(GlobalLock(fixed), 0, 10, 0));
    EXPECT_EQ(GlobalFlags(fixed) & GMEM_DISCARDED, 0u);
    GlobalFree(fixed);

    HGLOBAL empty = GlobalAlloc(GMEM_MOVEABLE, 0);
    ASSERT_NE(empty, nullptr) << "a moveable block of 0 bytes starts discarded";
    EXPECT_EQ(GlobalLock(empty), nullptr);
    EXPECT_EQ(GlobalFree(empty), nullptr);
}

TEST(GlobalMemory, RefusedRequests) {
    EXPECT_EQ(GlobalAlloc(GMEM_FIXED, 0), nullptr);
    EXPECT_EQ(GlobalAlloc(GHND, win16::kGlobalMaxBytes + 1), nullptr);
    HGLOBAL h = GlobalAlloc(GHND, 10);
    EXPECT_EQ(GlobalReAlloc(h, win16::kGlobalMaxBytes + 1, GMEM_MOVEABLE), nullptr);
    EXPECT_EQ(GlobalSize(h), 10u);
    EXPECT_EQ(GlobalReAlloc(h, 0, 0), nullptr) << "size 0 without GMEM_MOVEABLE";
    EXPECT_EQ(GlobalDiscard(h), nullptr) << "not discardable";
    EXPECT_EQ(GlobalSize(h), 10u);
    GlobalFree(h);
}

TEST(GlobalMemory, StaleAndForeignHandlesFail) {
    HGLOBAL h = GlobalAlloc(GHND, 100);
    void* p = GlobalLock(h);
    GlobalUnlock(h);
    ASSERT_EQ(GlobalFree(h), nullptr);

    EXPECT_EQ(GlobalLock(h), nullptr);
    EXPECT_FALSE(GlobalUnlock(h));
    EXPECT_EQ(GlobalSize(h), 0u);
    EXPECT_EQ(GlobalFlags(h), 0u);
    EXPECT_EQ(GlobalReAlloc(h, 200, GMEM_MOVEABLE), nullptr);
    EXPECT_EQ(GlobalFree(h), h) << "a second free fails and says so";
    EXPECT_EQ(GlobalHandle(p), nullptr);
    EXPECT_EQ(GlobalFree(nullptr), nullptr) << "NULL names no block and is returned as it is";

    HLOCAL local = LocalAlloc(LHND, 8);
    EXPECT_EQ(GlobalLock(reinterpret_cast<HGLOBAL>(local)), nullptr) << "a local handle";
    EXPECT_EQ(GlobalFree(reinterpret_cast<HGLOBAL>(local)), local);
    EXPECT_NE(LocalLock(local), nullptr) << "and the local block is untouched";
    LocalFree(local);
}

TEST(GlobalMemory, TaskBlocksAreFreedAtItsEndButSharedBlocksSurvive) {
    HTASK app = win16::TaskCreate("app", nullptr);
    ASSERT_TRUE(win16::TaskSwitch(app));
    HGLOBAL owned = GlobalAlloc(GHND, 32770);
    HGLOBAL shared = GlobalAlloc(GMEM_DDESHARE | GMEM_MOVEABLE | GMEM_ZEROINIT, 64);
    ASSERT_TRUE(owned && shared);
    EXPECT_EQ(win16::GlobalOwner(owned), app);
    EXPECT_EQ(win16::GlobalOwner(shared), nullptr);
    EXPECT_EQ(GlobalFlags(shared) & GMEM_DDESHARE, (UINT)GMEM_DDESHARE);
    GlobalLock(owned);  // locked for its whole life, as the library heap does
    std::strcpy(static_cast<char*>(GlobalLock(shared)), "kept");
    GlobalUnlock(shared);
    ASSERT_TRUE(win16::TaskSwitch(win16::TaskInitial()));
    HGLOBAL mine = GlobalAlloc(GHND, 8);

    ASSERT_TRUE(win16::TaskEnd(app));
    EXPECT_EQ(GlobalLock(owned), nullptr) << "freed with its task, locked or not";
    EXPECT_EQ(GlobalSize(owned), 0u);
    EXPECT_STREQ(static_cast<char*>(GlobalLock(shared)), "kept");
    EXPECT_NE(GlobalLock(mine), nullptr) << "another task's block stays";
    GlobalFree(shared);
    GlobalFree(mine);
}

TEST(LocalMemory, OneSegmentHoldsOneChunkOfTheLibraryHeap) {
    const size_t before = win16::LocalHeapUsed();
    HLOCAL first = LocalAlloc(LMEM_ZEROINIT, 32770);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(AllBytes(LocalLock(first), 0, 32770, 0));
    EXPECT_EQ(LocalSize(first), 32770u);
    EXPECT_EQ(LocalAlloc(LMEM_ZEROINIT, 32770), nullptr) << "a second chunk exceeds 64 KB";
    HLOCAL small = LocalAlloc(LMEM_MOVEABLE, 100);
    ASSERT_NE(small, nullptr);
    EXPECT_EQ(LocalReAlloc(small, 40000, LMEM_MOVEABLE), nullptr) << "growth past the cap";
    EXPECT_EQ(LocalSize(small), 100u);

    EXPECT_EQ(LocalFree(first), nullptr);
    HLOCAL second = LocalAlloc(LMEM_ZEROINIT, 32770);
    EXPECT_NE(second, nullptr) << "room again once the first is freed";
    ASSERT_EQ(LocalReAlloc(small, 20000, LMEM_MOVEABLE | LMEM_ZEROINIT), small);
    EXPECT_TRUE(AllBytes(LocalLock(small), 100, 20000, 0));
    EXPECT_EQ(LocalHandle(static_cast<char*>(LocalLock(small)) + 5), small);
    EXPECT_EQ(LocalFlags(small) & LMEM_LOCKCOUNT, 2u);
    LocalFree(second);
    LocalFree(small);
    EXPECT_EQ(win16::LocalHeapUsed(), before);
    EXPECT_EQ(LocalAlloc(LPTR, 0x10000), nullptr) << "a block is at most 64 KB - 1";
    EXPECT_EQ(LocalFree(small), small) << "stale";
    EXPECT_EQ(LocalLock(small), nullptr);
    UnlockSegment(static_cast<UINT>(-1));  // nothing to do on the host, and harmless
}

}  // namespace
