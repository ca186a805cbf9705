// The speedrun timer's label.
#include "ui/SpeedrunTimer.h"

#include <gtest/gtest.h>

namespace {

// Checks the timer's label text: rounding to hundredths carries over, so 65.999 becomes 1:06.00,
// and negative time shows as zero.
TEST(SpeedrunTimerFormat, MinutesSecondsAndHundredths) {
    EXPECT_EQ(SpeedrunTimer::Format(0), "0:00.00");
    EXPECT_EQ(SpeedrunTimer::Format(5.25f), "0:05.25");
    EXPECT_EQ(SpeedrunTimer::Format(65.999f), "1:06.00");
    EXPECT_EQ(SpeedrunTimer::Format(600), "10:00.00");
    EXPECT_EQ(SpeedrunTimer::Format(-1), "0:00.00");
}

}  // namespace
