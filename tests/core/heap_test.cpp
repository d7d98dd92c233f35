// HMALLOC, HMFREE, HMSIZE: sizes, block placement, split rules, chunks and
// their ownership.
#include <cstring>
#include <set>
#include <vector>

#include "heap_fixture.h"

using kvlb16::kBlockSpace;
using kvlb16::kChunkSize;
using kvlb16::kHeaderSize;

namespace {

bool AllZero(const void* p, size_t n) {
    const BYTE* b = static_cast<const BYTE*>(p);
    for (size_t i = 0; i < n; ++i) {
        if (b[i] != 0)
            return false;
    }
    return true;
}

}  // namespace

TEST_F(HeapTest, RequestSizesRoundToTheGranuleAndLimitsHold) {
    struct Case {
        WORD request;
        WORD block;  // HMSIZE; 0: refused
    } const cases[] = {
        {0, 0},         {1, 8},         {8, 8},         {9, 16},    {100, 104}, {32752, 32752},
        {32760, 32768}, {32764, 32768}, {32766, 32768}, {32767, 0}, {40000, 0}, {65535, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.request);
        int chunks_before = kvlb16::HeapLiveChunks();
        LPVOID p = HMALLOC(c.request, FALSE);
        if (c.block == 0) {
            EXPECT_EQ(p, nullptr);
            EXPECT_EQ(kvlb16::HeapLiveChunks(), chunks_before) << "a refused size makes no chunk";
            continue;
        }
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(HMSIZE(p), c.block);
        EXPECT_EQ(reinterpret_cast<uintptr_t>(p) % kvlb16::kGranule, 0u);
        EXPECT_TRUE(AllZero(p, c.block));
        EXPECT_EQ(HMFREE(p), nullptr);
    }
}

TEST_F(HeapTest, FirstBlockOfAFreshChunkSitsAtItsTop) {
    LPVOID p = HMALLOC(100, FALSE);
    ASSERT_NE(p, nullptr);
    kvlb16::HeapChunkInfo chunk = Chunk(p);
    ASSERT_EQ(chunk.blocks.size(), 2u);
    // Header 0: the kept part, the chunk's highest 104 bytes.
    EXPECT_EQ(chunk.blocks[0].offset, kChunkSize - 104);
    EXPECT_EQ(chunk.blocks[0].size, 104u);
    EXPECT_TRUE(chunk.blocks[0].in_use);
    // Header 1: the rest, right after the two headers.
    EXPECT_EQ(chunk.blocks[1].offset, 2 * kHeaderSize);
    EXPECT_EQ(chunk.blocks[1].size, kBlockSpace - 104 - kHeaderSize);
    EXPECT_FALSE(chunk.blocks[1].in_use);
    EXPECT_EQ(chunk.first_free, 1);
    EXPECT_EQ(chunk.largest, 1);
    EXPECT_EQ(chunk.largest_free, kBlockSpace - 104 - kHeaderSize);
    EXPECT_EQ(chunk.owner, TaskNumber());
    HMFREE(p);
}

TEST_F(HeapTest, SuccessiveBlocksStackDownward) {
    BYTE* a = static_cast<BYTE*>(HMALLOC(24, FALSE));
    BYTE* b = static_cast<BYTE*>(HMALLOC(24, FALSE));
    BYTE* c = static_cast<BYTE*>(HMALLOC(20, FALSE));
    EXPECT_EQ(b, a - 24);
    EXPECT_EQ(c, b - 24);
    std::vector<kvlb16::HeapBlockInfo> blocks = Chunk(a).blocks;
    ASSERT_EQ(blocks.size(), 4u);
    EXPECT_EQ(Chunk(a).first_free, 3);
    for (LPVOID p : {a, b, c})
        EXPECT_EQ(HMFREE(p), nullptr);
}

TEST_F(HeapTest, TheLowestBlockIsSplitOnlyWithRoomForAHeaderAndAGranule) {
    struct Case {
        WORD request;
        WORD handed_out;  // whole lowest block when the remainder is too small
        size_t headers;
    } const cases[] = {
        {32760, 32768, 1},  // remainder 8: no room for a header and space
        {32752, 32752, 2},  // remainder 16: split, leaving a free block of 8
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.request);
        LPVOID p = HMALLOC(c.request, FALSE);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(HMSIZE(p), c.handed_out);
        EXPECT_EQ(Chunk(p).blocks.size(), c.headers);
        EXPECT_EQ(kvlb16::HeapCheck(), "");
        HMFREE(p);
    }
}

TEST_F(HeapTest, AnInnerBlockIsHandedOutWholeWhenTheLowestCannotGiveAHeader) {
    // Top block A, then B takes all but 8 bytes of the rest: the lowest
    // free block is 8 bytes. A freed and cut to 16 takes those 8 for the
    // new header, leaving a lowest block of 0 bytes; the next split of an
    // inner block is refused.
    LPVOID a = HMALLOC(64, FALSE);
    uint32_t rest = Chunk(a).blocks[1].size;  // the free lowest block
    LPVOID b = HMALLOC(static_cast<WORD>(rest - 16), FALSE);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(Chunk(a).blocks.back().size, 8u);
    HMFREE(a);
    LPVOID c = HMALLOC(16, FALSE);
    EXPECT_EQ(c, static_cast<BYTE*>(a) + 48) << "the kept part is the highest";
    EXPECT_EQ(Chunk(a).blocks.back().size, 0u);
    LPVOID d = HMALLOC(16, FALSE);
    EXPECT_EQ(d, a) << "the 48-byte remainder";
    EXPECT_EQ(HMSIZE(d), 48) << "could not be split";

    // With the lowest block in use, an inner free block is not split either.
    for (LPVOID p : {b, c, d})
        HMFREE(p);
    LPVOID top = HMALLOC(64, FALSE);
    LPVOID lowest = HMALLOC(static_cast<WORD>(Chunk(top).blocks[1].size), FALSE);
    ASSERT_NE(lowest, nullptr);
    EXPECT_EQ(Chunk(top).largest_free, 0u) << "no free block left";
    HMFREE(top);
    LPVOID again = HMALLOC(8, FALSE);
    EXPECT_EQ(again, top);
    EXPECT_EQ(HMSIZE(again), 64);
    HMFREE(again);
    HMFREE(lowest);
}

TEST_F(HeapTest, FreedNeighboursAreNotMerged) {
    LPVOID a = HMALLOC(64, FALSE);
    LPVOID b = HMALLOC(64, FALSE);
    LPVOID c = HMALLOC(64, FALSE);
    HMFREE(a);
    HMFREE(b);
    LPVOID big = HMALLOC(96, FALSE);
    ASSERT_NE(big, nullptr);
    EXPECT_LT(big, c) << "comes from the lowest block, not from a and b together";
    std::vector<kvlb16::HeapBlockInfo> blocks = Chunk(c).blocks;
    EXPECT_FALSE(blocks[0].in_use);
    EXPECT_FALSE(blocks[1].in_use);
    EXPECT_EQ(blocks[0].size, 64u);
    EXPECT_EQ(blocks[1].size, 64u);
    // Each of them still serves a request that fits it, first header first.
    LPVOID small = HMALLOC(64, FALSE);
    EXPECT_EQ(small, a);
    for (LPVOID p : {c, big, small})
        HMFREE(p);
}

TEST_F(HeapTest, FreeingTheLastBlockReleasesTheChunk) {
    LPVOID p = HMALLOC(16, FALSE);
    int live = kvlb16::HeapLiveChunks();
    LPVOID q = HMALLOC(16, FALSE);
    EXPECT_EQ(kvlb16::HeapLiveChunks(), live) << "same chunk";
    EXPECT_EQ(HMFREE(p), nullptr);
    EXPECT_EQ(kvlb16::HeapLiveChunks(), live);
    EXPECT_EQ(HMFREE(q), nullptr);
    EXPECT_EQ(kvlb16::HeapLiveChunks(), live - 1);
    LPVOID r = HMALLOC(16, FALSE);
    EXPECT_EQ(kvlb16::HeapLiveChunks(), live) << "a new chunk";
    EXPECT_EQ(Chunk(r).blocks.size(), 2u);
    HMFREE(r);
}

TEST_F(HeapTest, HmfreeRefusesWhatIsNotABlockInUse) {
    BYTE* keep = static_cast<BYTE*>(HMALLOC(32, FALSE));  // keeps the chunk alive
    BYTE* p = static_cast<BYTE*>(HMALLOC(32, FALSE));
    int stack_value = 0;
    EXPECT_EQ(HMFREE(nullptr), nullptr);
    EXPECT_EQ(HMFREE(p + 8), p + 8) << "inside a block";
    EXPECT_EQ(HMFREE(&stack_value), &stack_value) << "outside the heap";
    EXPECT_EQ(HMSIZE(p + 8), 0);
    EXPECT_EQ(HMSIZE(&stack_value), 0);
    EXPECT_EQ(Chunk(p).blocks_in_use, 2u);

    EXPECT_EQ(HMFREE(p), nullptr);
    EXPECT_EQ(HMFREE(p), p) << "a second free is refused";
    EXPECT_EQ(Chunk(keep).blocks_in_use, 1u) << "and not counted";
    EXPECT_EQ(kvlb16::HeapCheck(), "");
    EXPECT_EQ(HMFREE(keep), nullptr);
}

TEST_F(HeapTest, TaskOwnedAndSharedBlocksNeverShareAChunk) {
    LPVOID mine = HMALLOC(40, FALSE);
    LPVOID shared = HMALLOC(40, TRUE);
    ASSERT_NE(mine, nullptr);
    ASSERT_NE(shared, nullptr);
    EXPECT_EQ(Owner(mine), TaskNumber());
    EXPECT_EQ(Owner(shared), 0);

    HTASK other = win16::TaskCreate("other", nullptr);
    ASSERT_TRUE(win16::TaskSwitch(other));
    LPVOID theirs = HMALLOC(40, FALSE);
    LPVOID shared2 = HMALLOC(40, TRUE);
    EXPECT_EQ(Owner(theirs), win16::HandleNumber(other));
    EXPECT_NE(Chunk(theirs).slot, Chunk(mine).slot);
    EXPECT_EQ(Chunk(shared2).slot, Chunk(shared).slot) << "one shared chunk for every task";
    // Any task frees any block.
    EXPECT_EQ(HMFREE(mine), nullptr);
    ASSERT_TRUE(win16::TaskSwitch(task_));
    EXPECT_EQ(HMFREE(theirs), nullptr);
    EXPECT_EQ(HMFREE(shared), nullptr);
    EXPECT_EQ(HMFREE(shared2), nullptr);
    win16::TaskEnd(other);
}

TEST_F(HeapTest, AnEndingTaskTakesItsChunksWithIt) {
    HTASK other = win16::TaskCreate("leaves blocks behind", nullptr);
    ASSERT_TRUE(win16::TaskSwitch(other));
    WORD number = win16::HandleNumber(other);
    std::vector<LPVOID> left;
    for (int i = 0; i < 3; ++i)
        left.push_back(HMALLOC(30000, FALSE));  // three chunks
    LPVOID shared = HMALLOC(64, TRUE);
    ASSERT_TRUE(win16::TaskSwitch(task_));
    int live = kvlb16::HeapLiveChunks();
    ASSERT_TRUE(win16::TaskEnd(other));

    EXPECT_EQ(kvlb16::HeapLiveChunks(), live - 3);
    for (const kvlb16::HeapChunkInfo& chunk : kvlb16::HeapChunks()) {
        EXPECT_NE(chunk.owner, number) << "slot " << chunk.slot;
    }
    EXPECT_EQ(HMSIZE(left[0]), 0) << "no longer a block";
    EXPECT_EQ(HMFREE(left[0]), left[0]);
    EXPECT_EQ(HMSIZE(shared), 64) << "shared blocks stay";
    EXPECT_EQ(kvlb16::HeapCheck(), "");
    // The emptied slots are reused.
    LPVOID fresh = HMALLOC(30000, FALSE);
    EXPECT_LT(Chunk(fresh).slot, kvlb16::HeapTableCapacity());
    HMFREE(fresh);
    HMFREE(shared);
}

TEST_F(HeapTest, TheTableGrowsByEightAndReusesEmptySlots) {
    std::vector<LPVOID> chunks;
    int capacity = kvlb16::HeapTableCapacity();
    // Each 30,000-byte block needs a chunk of its own.
    while (kvlb16::HeapTableCapacity() == capacity || chunks.size() < 9) {
        chunks.push_back(HMALLOC(30000, FALSE));
        ASSERT_NE(chunks.back(), nullptr);
    }
    EXPECT_EQ(kvlb16::HeapTableCapacity() % kvlb16::kTableGrowth, 0);
    std::set<int> slots;
    for (LPVOID p : chunks)
        slots.insert(Chunk(p).slot);
    EXPECT_EQ(slots.size(), chunks.size());
    EXPECT_EQ(kvlb16::HeapCheck(), "");

    HMFREE(chunks[2]);
    std::set<int> occupied;
    for (const kvlb16::HeapChunkInfo& c : kvlb16::HeapChunks())
        occupied.insert(c.slot);
    int first_empty = 0;
    while (occupied.count(first_empty))
        ++first_empty;
    chunks[2] = HMALLOC(30000, FALSE);
    EXPECT_EQ(Chunk(chunks[2]).slot, first_empty) << "the first empty slot is taken";
    for (LPVOID p : chunks)
        EXPECT_EQ(HMFREE(p), nullptr);
}

TEST_F(HeapTest, TheFirstTaskOwnedRequestMakesTheSharedChunkInEntryZero) {
    if (kvlb16::HeapTableCapacity() != 0)
        GTEST_SKIP() << "needs a process whose heap is unused";
    LPVOID p = HMALLOC(10, FALSE);
    std::vector<kvlb16::HeapChunkInfo> chunks = kvlb16::HeapChunks();
    ASSERT_EQ(chunks.size(), 2u);
    EXPECT_EQ(kvlb16::HeapTableCapacity(), kvlb16::kTableGrowth);
    EXPECT_EQ(chunks[0].slot, 0);
    EXPECT_EQ(chunks[0].owner, 0);
    EXPECT_EQ(chunks[0].blocks_in_use, 0u);
    EXPECT_EQ(chunks[1].slot, 1);
    EXPECT_EQ(chunks[1].owner, TaskNumber());
    LPVOID s = HMALLOC(10, TRUE);
    EXPECT_EQ(Chunk(s).slot, 0);
    HMFREE(s);
    HMFREE(p);
}

TEST_F(HeapTest, RequestsGoToTheChunkLastFoundWhileItHasRoom) {
    LPVOID big = HMALLOC(32000, FALSE);
    LPVOID keep = HMALLOC(16, FALSE);
    int first = Chunk(big).slot;
    // More than the first chunk has left: a second chunk, now the cached one.
    LPVOID more = HMALLOC(static_cast<WORD>(Chunk(big).largest_free + 8), FALSE);
    ASSERT_NE(more, nullptr);
    int second = Chunk(more).slot;
    EXPECT_NE(second, first);
    // The first chunk has room too, but the cached one is asked first.
    LPVOID small = HMALLOC(16, FALSE);
    EXPECT_EQ(Chunk(small).slot, second);
    // A free in the first chunk makes it the cached one.
    HMFREE(keep);
    LPVOID small2 = HMALLOC(16, FALSE);
    EXPECT_EQ(Chunk(small2).slot, first);
    for (LPVOID p : {big, more, small, small2})
        EXPECT_EQ(HMFREE(p), nullptr);
}
