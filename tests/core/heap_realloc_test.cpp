// HMREALLOC: shrinking in place, growing within the chunk and elsewhere,
// and the pointers it refuses.
#include <cstring>
#include <vector>

#include "heap_fixture.h"

namespace {

void Fill(void* p, size_t n, BYTE seed) {
    BYTE* b = static_cast<BYTE*>(p);
    for (size_t i = 0; i < n; ++i)
        b[i] = static_cast<BYTE>(seed + i * 7);
}

bool Holds(const void* p, size_t n, BYTE seed) {
    const BYTE* b = static_cast<const BYTE*>(p);
    for (size_t i = 0; i < n; ++i) {
        if (b[i] != static_cast<BYTE>(seed + i * 7))
            return false;
    }
    return true;
}

bool AllZero(const void* p, size_t from, size_t to) {
    const BYTE* b = static_cast<const BYTE*>(p);
    for (size_t i = from; i < to; ++i) {
        if (b[i] != 0)
            return false;
    }
    return true;
}

// What the heap looks like, for "nothing changed" checks.
std::vector<std::vector<kvlb16::HeapBlockInfo>> Snapshot() {
    std::vector<std::vector<kvlb16::HeapBlockInfo>> all;
    for (const kvlb16::HeapChunkInfo& c : kvlb16::HeapChunks())
        all.push_back(c.blocks);
    return all;
}

}  // namespace

TEST_F(HeapTest, ShrinkingKeepsThePointerAndSplitsOffTheTail) {
    struct Case {
        WORD from, to;
        WORD size_after;  // HMSIZE after the shrink
    } const cases[] = {
        {64, 16, 16},  // the top 48 bytes become a free block
        {64, 60, 64},  // rounds to 64: nothing to split off
        {64, 56, 56},  // one granule split off
        {104, 1, 8},   // down to one granule
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " -> " << c.to);
        BYTE* p = static_cast<BYTE*>(HMALLOC(c.from, FALSE));
        Fill(p, c.from, 3);
        EXPECT_EQ(HMREALLOC(p, c.to), p);
        EXPECT_EQ(HMSIZE(p), c.size_after);
        EXPECT_TRUE(Holds(p, c.size_after, 3)) << "data neither moved nor touched";
        if (c.size_after < c.from) {
            kvlb16::HeapBlockInfo tail = Block(p + c.size_after);
            EXPECT_FALSE(tail.in_use);
            EXPECT_EQ(tail.size, static_cast<uint32_t>(c.from - c.size_after));
        }
        EXPECT_EQ(kvlb16::HeapCheck(), "");
        HMFREE(p);
    }
}

TEST_F(HeapTest, TheLowestBlockIsNeverSplitByAShrink) {
    LPVOID top = HMALLOC(64, FALSE);
    WORD rest = static_cast<WORD>(Chunk(top).blocks[1].size);
    BYTE* lowest = static_cast<BYTE*>(HMALLOC(rest, FALSE));
    ASSERT_EQ(Block(lowest).offset, 2 * kvlb16::kHeaderSize) << "the lowest block";
    EXPECT_EQ(HMREALLOC(lowest, 16), lowest);
    EXPECT_EQ(HMSIZE(lowest), rest);
    HMFREE(lowest);
    HMFREE(top);
}

TEST_F(HeapTest, AShrinkIsNotSplitWhileTheLowestBlockIsInUse) {
    BYTE* p = static_cast<BYTE*>(HMALLOC(64, FALSE));
    LPVOID lowest = HMALLOC(static_cast<WORD>(Chunk(p).blocks[1].size), FALSE);
    EXPECT_EQ(HMREALLOC(p, 16), p);
    EXPECT_EQ(HMSIZE(p), 64) << "no header can be added";
    HMFREE(lowest);
    HMFREE(p);
}

TEST_F(HeapTest, GrowingMovesWithinTheChunkAndZeroesTheNewPart) {
    BYTE* p = static_cast<BYTE*>(HMALLOC(16, FALSE));
    LPVOID keep = HMALLOC(16, FALSE);  // keeps the chunk alive
    Fill(p, 16, 9);
    int slot = Chunk(p).slot;
    BYTE* q = static_cast<BYTE*>(HMREALLOC(p, 101));
    ASSERT_NE(q, nullptr);
    EXPECT_NE(q, p);
    EXPECT_EQ(Chunk(q).slot, slot);
    EXPECT_EQ(HMSIZE(q), 104);
    EXPECT_TRUE(Holds(q, 16, 9));
    EXPECT_TRUE(AllZero(q, 16, 104));
    EXPECT_FALSE(Block(p).in_use) << "the old block is freed";
    EXPECT_EQ(Chunk(q).blocks_in_use, 2u);
    HMFREE(q);
    HMFREE(keep);
}

TEST_F(HeapTest, GrowingBeyondTheChunkMovesToAnotherOfTheSameKind) {
    for (BOOL shared : {FALSE, TRUE}) {
        SCOPED_TRACE(shared ? "shared" : "task-owned");
        // Room for the shared chunk's block: the task-owned filler below
        // is only for task-owned chunks.
        LPVOID filler = shared ? nullptr : HMALLOC(30000, FALSE);
        BYTE* p = static_cast<BYTE*>(HMALLOC(1000, shared));
        ASSERT_NE(p, nullptr);
        Fill(p, 1000, 5);
        WORD target = shared ? 20000 : 5000;
        if (shared) {
            // Fill the shared chunk so that 20,000 bytes cannot fit beside p.
            filler = HMALLOC(static_cast<WORD>(Chunk(p).largest_free - 10000), TRUE);
            ASSERT_NE(filler, nullptr);
        }
        int slot = Chunk(p).slot;
        BYTE* q = static_cast<BYTE*>(HMREALLOC(p, target));
        if (shared) {
            // Only one shared chunk fits the library's 64 KB data segment:
            // the move fails and p stays as it was.
            EXPECT_EQ(q, nullptr);
            EXPECT_EQ(HMSIZE(p), 1000);
            EXPECT_TRUE(Holds(p, 1000, 5));
            HMFREE(p);
        } else {
            ASSERT_NE(q, nullptr);
            EXPECT_NE(Chunk(q).slot, slot);
            EXPECT_EQ(Owner(q), TaskNumber());
            EXPECT_TRUE(Holds(q, 1000, 5));
            EXPECT_TRUE(AllZero(q, 1000, target));
            EXPECT_FALSE(Block(p).in_use);
            HMFREE(q);
        }
        HMFREE(filler);
    }
}

TEST_F(HeapTest, AFailedGrowLeavesTheBlockAsItWas) {
    BYTE* p = static_cast<BYTE*>(HMALLOC(100, FALSE));
    Fill(p, 100, 1);
    auto before = Snapshot();
    EXPECT_EQ(HMREALLOC(p, 40000), nullptr);
    EXPECT_EQ(HMREALLOC(p, 32767), nullptr);
    EXPECT_TRUE(Snapshot() == before);
    EXPECT_TRUE(Holds(p, 100, 1));
    HMFREE(p);
}

TEST_F(HeapTest, HmreallocRefusesWhatIsNotABlockInUse) {
    BYTE* keep = static_cast<BYTE*>(HMALLOC(64, FALSE));
    BYTE* freed = static_cast<BYTE*>(HMALLOC(64, FALSE));
    HMFREE(freed);
    int local = 0;
    auto before = Snapshot();
    EXPECT_EQ(HMREALLOC(nullptr, 16), nullptr);
    EXPECT_EQ(HMREALLOC(&local, 16), nullptr);
    EXPECT_EQ(HMREALLOC(keep + 8, 16), nullptr) << "inside a block";
    EXPECT_EQ(HMREALLOC(keep + 8, 500), nullptr);
    EXPECT_EQ(HMREALLOC(freed, 16), nullptr) << "a freed block";
    EXPECT_EQ(HMREALLOC(freed, 500), nullptr);
    EXPECT_TRUE(Snapshot() == before);
    HMFREE(keep);
}
