// A heap test runs in a task of its own, so its task-owned requests start in
// a fresh chunk, and checks the heap's invariants when it ends.
#pragma once

#include <gtest/gtest.h>

#include "core/heap_internal.h"
#include "kvlb16/heap.h"
#include "win16/detail/handles.h"
#include "win16/detail/task.h"
#include "win16/kernel.h"

class HeapTest : public ::testing::Test {
protected:
    void SetUp() override {
        task_ = win16::TaskCreate("heap test", nullptr);
        ASSERT_NE(task_, nullptr);
        ASSERT_TRUE(win16::TaskSwitch(task_));
    }

    void TearDown() override {
        EXPECT_EQ(kvlb16::HeapCheck(), "");
        win16::TaskSwitch(win16::TaskInitial());
        win16::TaskEnd(task_);
        EXPECT_EQ(kvlb16::HeapCheck(), "") << "after the test's task ended";
    }

    static kvlb16::HeapChunkInfo Chunk(LPCVOID p) {
        kvlb16::HeapChunkInfo info{};
        EXPECT_TRUE(kvlb16::HeapFindChunk(p, &info)) << "pointer in no chunk";
        return info;
    }

    static uint32_t Offset(LPCVOID p) {
        return static_cast<uint32_t>(static_cast<const BYTE*>(p) - Chunk(p).base);
    }

    // The block of the chunk holding `p` that starts at `p`.
    static kvlb16::HeapBlockInfo Block(LPCVOID p) {
        kvlb16::HeapChunkInfo chunk = Chunk(p);
        uint32_t offset = static_cast<uint32_t>(static_cast<const BYTE*>(p) - chunk.base);
        for (const kvlb16::HeapBlockInfo& b : chunk.blocks) {
            if (b.offset == offset)
                return b;
        }
        ADD_FAILURE() << "no block starts at offset " << offset;
        return {};
    }

    static WORD Owner(LPCVOID p) { return Chunk(p).owner; }

    WORD TaskNumber() const { return win16::HandleNumber(task_); }

    HTASK task_ = nullptr;
};
