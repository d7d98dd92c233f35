// 100,000 mixed HMALLOC/HMFREE/HMREALLOC calls from two tasks, checked
// against a model of what every live block must hold.
#include <map>
#include <random>
#include <vector>

#include "heap_fixture.h"

namespace {

// What the model knows of one live block.
struct Live {
    uint32_t size;  // bytes the caller asked for (and filled)
    BYTE seed;      // fill pattern: byte i holds seed + i
    bool shared;    // allocated shared
    WORD task;      // handle number of the allocating task (0 when shared)
};

void Fill(BYTE* p, uint32_t n, BYTE seed) {
    for (uint32_t i = 0; i < n; ++i)
        p[i] = static_cast<BYTE>(seed + i);
}

::testing::AssertionResult Holds(const BYTE* p, uint32_t n, BYTE seed) {
    for (uint32_t i = 0; i < n; ++i) {
        if (p[i] != static_cast<BYTE>(seed + i)) {
            return ::testing::AssertionFailure() << "byte " << i << " of " << n << " changed";
        }
    }
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult ZeroFrom(const BYTE* p, uint32_t from, uint32_t to) {
    for (uint32_t i = from; i < to; ++i) {
        if (p[i] != 0)
            return ::testing::AssertionFailure() << "byte " << i << " not zero";
    }
    return ::testing::AssertionSuccess();
}

// A request size: mostly small records, sometimes texts, rarely huge.
WORD RandomSize(std::mt19937& rng) {
    int pick = std::uniform_int_distribution<int>(0, 99)(rng);
    if (pick < 70)
        return static_cast<WORD>(std::uniform_int_distribution<int>(1, 64)(rng));
    if (pick < 97)
        return static_cast<WORD>(std::uniform_int_distribution<int>(65, 2048)(rng));
    return static_cast<WORD>(std::uniform_int_distribution<int>(2049, 32766)(rng));
}

}  // namespace

TEST_F(HeapTest, RandomOperationsKeepEveryBlockIntactAndTheInvariants) {
    std::mt19937 rng(20240611);
    HTASK tasks[2] = {task_, win16::TaskCreate("second", nullptr)};
    ASSERT_NE(tasks[1], nullptr);
    std::map<BYTE*, Live> live;  // ordered by address for the overlap check
    std::vector<BYTE*> order;    // live blocks, for picking one at random
    BYTE next_seed = 1;
    int shared_asked = 0, shared_refused = 0;

    auto check_no_overlap = [&](BYTE* p) {
        auto it = live.find(p);
        if (it != live.begin()) {
            auto before = std::prev(it);
            ASSERT_LE(before->first + HMSIZE(before->first), p) << "overlaps the block below";
        }
        auto after = std::next(it);
        if (after != live.end()) {
            ASSERT_LE(p + HMSIZE(p), after->first) << "overlaps the block above";
        }
    };
    auto forget = [&](size_t index) {
        live.erase(order[index]);
        order[index] = order.back();
        order.pop_back();
    };

    for (int op = 0; op < 100000; ++op) {
        int task_index = std::uniform_int_distribution<int>(0, 1)(rng);
        ASSERT_TRUE(win16::TaskSwitch(tasks[task_index]));
        int kind = std::uniform_int_distribution<int>(0, 9)(rng);
        // Keep about 2,000 blocks live: allocate more often below that.
        bool grow = order.size() < 2000 ? kind < 6 : kind < 3;
        if (order.empty() || grow) {
            // Shared requests are small: the one shared chunk must hold them all.
            bool shared = std::uniform_int_distribution<int>(0, 9)(rng) == 0;
            WORD size = shared ? static_cast<WORD>(std::uniform_int_distribution<int>(1, 64)(rng))
                               : RandomSize(rng);
            shared_asked += shared ? 1 : 0;
            BYTE* p = static_cast<BYTE*>(HMALLOC(size, shared));
            if (p == nullptr) {
                // Only the single shared chunk can run out.
                ASSERT_TRUE(shared) << "op " << op;
                ++shared_refused;
                continue;
            }
            ASSERT_EQ(reinterpret_cast<uintptr_t>(p) % kvlb16::kGranule, 0u);
            ASSERT_GE(HMSIZE(p), size);
            ASSERT_TRUE(ZeroFrom(p, 0, HMSIZE(p))) << "op " << op;
            ASSERT_EQ(Owner(p), shared ? 0 : win16::HandleNumber(tasks[task_index]));
            Fill(p, size, next_seed);
            live[p] = {size, next_seed++, shared,
                       shared ? WORD{0} : win16::HandleNumber(tasks[task_index])};
            order.push_back(p);
            check_no_overlap(p);
        } else if (kind < 8) {
            size_t index = std::uniform_int_distribution<size_t>(0, order.size() - 1)(rng);
            BYTE* p = order[index];
            ASSERT_TRUE(Holds(p, live[p].size, live[p].seed)) << "op " << op;
            ASSERT_EQ(HMFREE(p), nullptr) << "op " << op;
            forget(index);
            ASSERT_EQ(HMFREE(p), p) << "a second free is refused";
        } else {
            size_t index = std::uniform_int_distribution<size_t>(0, order.size() - 1)(rng);
            BYTE* p = order[index];
            Live was = live[p];
            WORD size = RandomSize(rng);
            uint32_t old_block = HMSIZE(p);
            BYTE* q = static_cast<BYTE*>(HMREALLOC(p, size));
            if (q == nullptr) {
                ASSERT_TRUE(was.shared) << "only the shared chunk can run out, op " << op;
                ASSERT_TRUE(Holds(p, was.size, was.seed)) << "a failed resize leaves the block";
                continue;
            }
            uint32_t kept = std::min<uint32_t>(size, was.size);
            ASSERT_TRUE(Holds(q, kept, was.seed)) << "op " << op;
            ASSERT_GE(HMSIZE(q), size);
            // Past the old block's full size (a shrink that split nothing
            // keeps its tail) a moved block is zero.
            if (q != p) {
                ASSERT_TRUE(ZeroFrom(q, old_block, HMSIZE(q))) << "grown space is zero";
            }
            ASSERT_EQ(Owner(q) == 0, was.shared) << "a block keeps its kind when it moves";
            forget(index);
            Fill(q, size, was.seed);
            live[q] = {size, was.seed, was.shared, was.task};
            order.push_back(q);
            check_no_overlap(q);
        }
        if (op % 64 == 0) {
            ASSERT_EQ(kvlb16::HeapCheck(), "") << "op " << op;
        }
    }
    ASSERT_EQ(kvlb16::HeapCheck(), "");
    EXPECT_LT(shared_refused, shared_asked / 20) << "the shared chunk mostly has room";

    // Everything freed: every chunk that had a block is released.
    for (BYTE* p : order) {
        ASSERT_TRUE(Holds(p, live[p].size, live[p].seed));
        ASSERT_EQ(HMFREE(p), nullptr);
    }
    for (const kvlb16::HeapChunkInfo& chunk : kvlb16::HeapChunks()) {
        EXPECT_EQ(chunk.blocks_in_use, 0u);
        EXPECT_EQ(chunk.slot, 0) << "only the shared chunk made with the table may stay empty";
    }
    win16::TaskSwitch(task_);
    win16::TaskEnd(tasks[1]);
}
