#include <gtest/gtest.h>

#include "engine/backend/sdl/FrameTimes.h"

using engine::FrameTimes;

TEST(FrameTimes, PercentilesCountOnlyTheFramesWithAFingerDownUntilAReset) {
    FrameTimes times;
    EXPECT_EQ(times.Percentile(99), 0.0);
    // A slow scene load without a finger is counted as a frame but not measured.
    times.Add(250.0, false);
    for (int i = 1; i <= 100; ++i) times.Add(static_cast<double>(i), true);
    EXPECT_EQ(times.count(), 101u);
    EXPECT_EQ(times.heldCount(), 100u);
    EXPECT_DOUBLE_EQ(times.Percentile(0), 1.0);
    EXPECT_DOUBLE_EQ(times.Percentile(50), 51.0);
    EXPECT_DOUBLE_EQ(times.Percentile(99), 99.0);
    EXPECT_DOUBLE_EQ(times.Percentile(100), 100.0);
    EXPECT_DOUBLE_EQ(times.Percentile(250), 100.0);

    times.Reset();
    EXPECT_EQ(times.count(), 0u);
    EXPECT_EQ(times.Percentile(50), 0.0);
}
