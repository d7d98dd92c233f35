// The session clock: the virtual clock moves only when told, never backwards.
#include <gtest/gtest.h>

#include "win16/detail/clock.h"
#include "win16/kernel.h"

TEST(Clock, VirtualClockMovesOnlyWhenAdvanced) {
    win16::ClockUseVirtual(1000);
    EXPECT_TRUE(win16::ClockIsVirtual());
    EXPECT_EQ(GetTickCount(), 1000u);
    win16::ClockAdvance(250);
    EXPECT_EQ(GetCurrentTime(), 1250u);
    win16::ClockAdvanceTo(1200);
    EXPECT_EQ(GetTickCount(), 1250u) << "the clock never goes back";
    win16::ClockAdvanceTo(2000);
    EXPECT_EQ(GetTickCount(), 2000u);
    win16::ClockUseReal();
    EXPECT_GE(GetTickCount(), 2000u) << "switching back continues from the virtual time";
}
