// The handle table: kinds kept apart, stale numbers detected, no quick reuse.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "win16/detail/handles.h"

using win16::HandleKind;

namespace {

int g_object_a, g_object_b;

TEST(HandleTable, LookupChecksKindAndLiveness) {
    uint16_t h = win16::HandleAlloc(HandleKind::Brush, &g_object_a);
    ASSERT_NE(h, 0);
    EXPECT_EQ(win16::HandleObject(h, HandleKind::Brush), &g_object_a);
    EXPECT_EQ(win16::HandleObject(h, HandleKind::Window), nullptr) << "a brush is not a window";
    EXPECT_EQ(win16::HandleKindOf(h), HandleKind::Brush);
    EXPECT_FALSE(win16::HandleRelease(h, HandleKind::Pen)) << "release checks the kind";
    EXPECT_TRUE(win16::HandleRelease(h, HandleKind::Brush));
    EXPECT_EQ(win16::HandleObject(h, HandleKind::Brush), nullptr) << "stale after release";
    EXPECT_FALSE(win16::HandleRelease(h, HandleKind::Brush)) << "double release fails";
    EXPECT_EQ(win16::HandleObject(0, HandleKind::None), nullptr);
}

TEST(HandleTable, SmallNumbersAreNeverIssued) {
    // (HBRUSH)(COLOR_x + 1) and LoadLibrary's error values live below 32.
    for (int i = 0; i < 70000; ++i) {
        uint16_t h = win16::HandleAlloc(HandleKind::Pen, &g_object_a);
        ASSERT_GE(h, 32) << "after " << i << " allocations";
        win16::HandleRelease(h, HandleKind::Pen);
    }
}

TEST(HandleTable, ReleasedNumberIsNotReusedSoon) {
    uint16_t first = win16::HandleAlloc(HandleKind::Pen, &g_object_a);
    ASSERT_TRUE(win16::HandleRelease(first, HandleKind::Pen));
    // A thousand allocate/release cycles never hand the stale number back.
    std::set<uint16_t> seen;
    for (int i = 0; i < 1000; ++i) {
        uint16_t h = win16::HandleAlloc(HandleKind::Pen, &g_object_b);
        ASSERT_NE(h, 0);
        EXPECT_NE(h, first);
        seen.insert(h);
        win16::HandleRelease(h, HandleKind::Pen);
    }
    EXPECT_EQ(seen.size(), 1000u);
}

TEST(HandleTable, FullTableFailsAndRecovers) {
    size_t before = win16::HandleLiveCount(HandleKind::Menu);
    std::vector<uint16_t> issued;
    for (;;) {
        uint16_t h = win16::HandleAlloc(HandleKind::Menu, &g_object_a);
        if (h == 0) break;
        issued.push_back(h);
    }
    EXPECT_GT(issued.size(), 60000u);
    EXPECT_EQ(win16::HandleLiveCount(HandleKind::Menu), before + issued.size());
    for (uint16_t h : issued) ASSERT_TRUE(win16::HandleRelease(h, HandleKind::Menu));
    EXPECT_EQ(win16::HandleLiveCount(HandleKind::Menu), before);
    EXPECT_NE(win16::HandleAlloc(HandleKind::Menu, &g_object_a), 0);
}

TEST(HandleTable, HandleTypesCarrySixteenBitNumbers) {
    uint16_t n = win16::HandleAlloc(HandleKind::Window, &g_object_a);
    HWND hwnd = win16::HandleOf<HWND>(n);
    LPARAM packed = MAKELPARAM(hwnd, 0x1234);
    EXPECT_EQ(HandleFromWord<HWND>(LOWORD(packed)), hwnd);
    EXPECT_EQ(HIWORD(packed), 0x1234);
    EXPECT_EQ(win16::HandleGet<int>(hwnd, HandleKind::Window), &g_object_a);
    win16::HandleRelease(n, HandleKind::Window);
}

TEST(PackingMacros, SignedDecoders) {
    LPARAM lp = MAKELPARAM(-5, -32768);
    EXPECT_EQ(GET_X_LPARAM(lp), -5);
    EXPECT_EQ(GET_Y_LPARAM(lp), -32768);
    EXPECT_EQ(SignExtendWord(0xFFFF), -1);
    EXPECT_EQ(LOWORD((WPARAM)-1), 0xFFFF);
    EXPECT_EQ(MAKELONG(0xFFFF, 0x7FFF), 0x7FFFFFFF);
    EXPECT_EQ(RGB(1, 2, 3), 0x030201u);
    EXPECT_TRUE(IS_INTRESOURCE(MAKEINTRESOURCE(4103)));
}

}  // namespace
