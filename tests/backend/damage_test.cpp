// Damage of the screen: what DisplayTakeDamage reports after writes of
// every shape, checked against the pixels that really changed.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "win16/detail/display.h"

namespace {

using win16::Box;

class Damage : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(win16::DisplaySetSize(kWidth, kHeight));
        win16::DisplayDamageReset();
        Take();  // the first look reports everything
    }
    std::vector<Box> Take() {
        std::vector<Box> boxes;
        win16::DisplayTakeDamage(&boxes);
        return boxes;
    }
    static void Paint(const Box& b, win16::Pixel p) {
        win16::Surface& s = win16::DisplaySurface();
        for (int y = b.top; y < b.bottom; ++y)
            for (int x = b.left; x < b.right; ++x)
                s.Row(y)[x] = p;
    }
    static constexpr int kWidth = 300;
    static constexpr int kHeight = 100;
};

TEST_F(Damage, FirstLookAndSizeChangeReportTheWholeScreen) {
    win16::DisplayDamageReset();
    EXPECT_EQ(Take(), (std::vector<Box>{{0, 0, kWidth, kHeight}}));
    EXPECT_TRUE(Take().empty()) << "nothing changed since";
    ASSERT_TRUE(win16::DisplaySetSize(120, 40));
    EXPECT_EQ(Take(), (std::vector<Box>{{0, 0, 120, 40}}));
}

TEST_F(Damage, ShapesComeBackAsFewTileAlignedBoxes) {
    struct Case {
        const char* what;
        std::vector<Box> writes;
        std::vector<Box> expected;
    };
    const Case cases[] = {
        {"one pixel", {{70, 20, 71, 21}}, {{64, 16, 128, 32}}},
        {"a rectangle over three bands merges into one box", {{10, 5, 100, 40}}, {{0, 0, 128, 48}}},
        {"the last partial tile and band end at the screen's edge",
         {{290, 95, 300, 100}},
         {{256, 80, 300, 100}}},
        {"two areas apart stay apart",
         {{0, 0, 2, 2}, {200, 60, 201, 61}},
         {{0, 0, 64, 16}, {192, 48, 256, 64}}},
        {"a wider band below does not merge with a narrower one",
         {{0, 0, 10, 16}, {0, 16, 100, 32}},
         {{0, 0, 64, 16}, {0, 16, 128, 32}}},
    };
    win16::Pixel colour = 0x123456;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const Box& b : c.writes)
            Paint(b, colour);
        EXPECT_EQ(Take(), c.expected);
        EXPECT_TRUE(Take().empty()) << "the copy caught up";
        colour += 0x010101;
    }
}

TEST_F(Damage, WritingTheSamePixelsAgainIsNoDamage) {
    Paint({0, 0, kWidth, kHeight}, 0xFFFFFF);  // the screen starts white
    EXPECT_TRUE(Take().empty());
}

// Random writes: every changed pixel is inside exactly one box, and the
// boxes are in order from top to bottom.
TEST_F(Damage, BoxesCoverEveryChangeWithoutOverlap) {
    std::mt19937 rng(7);
    std::vector<win16::Pixel> before = win16::DisplaySurface().pixels;
    for (int round = 0; round < 50; ++round) {
        SCOPED_TRACE(round);
        const int writes = 1 + static_cast<int>(rng() % 6);
        for (int i = 0; i < writes; ++i) {
            const int x = static_cast<int>(rng() % kWidth), y = static_cast<int>(rng() % kHeight);
            const int w = 1 + static_cast<int>(rng() % 90), h = 1 + static_cast<int>(rng() % 30);
            Paint({x, y, std::min(kWidth, x + w), std::min(kHeight, y + h)},
                  static_cast<win16::Pixel>(rng() & 0xFFFFFF));
        }
        const std::vector<Box> boxes = Take();
        for (size_t i = 1; i < boxes.size(); ++i)
            EXPECT_LE(boxes[i - 1].top, boxes[i].top);
        const std::vector<win16::Pixel>& now = win16::DisplaySurface().pixels;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                int covering = 0;
                for (const Box& b : boxes)
                    covering += b.Contains(x, y);
                ASSERT_LE(covering, 1) << "boxes overlap at " << x << "," << y;
                const size_t i = static_cast<size_t>(y) * kWidth + x;
                if (now[i] != before[i]) {
                    ASSERT_EQ(covering, 1) << "a change outside every box at " << x << "," << y;
                }
            }
        }
        before = now;
    }
}

}  // namespace
