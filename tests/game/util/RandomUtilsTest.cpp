/*
 * Checks the seeded number pools of RandomUtils, the time seed and the engine's global generator.
 * A pool is picked by number and keeps its own seed, while the step counter is shared by them all.
 * This state is static and outlives a test, so tests seed the pools they draw from, except where
 * an unseeded pool is the subject.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/util/RandomConst.h"
#include "game/util/RandomUtils.h"

namespace {

TEST(RandomUtilsTest, SeedsStepThroughTheClassicLcg) {
    // The pairs fit (seed * 214013 + 2531011) >> 16, cut to 15 bits: 0 gives 38, and 32767 gives
    // 107041, which is cut to 8737. The result is the next seed, so 0 leads to 38 and then to 162.
    const std::vector<std::pair<int, int>> steps = {{0, 38}, {1, 41}, {-1, 35}, {38, 162}, {32767, 8737}};
    for (const auto& [seed, next] : steps) {
        RandomUtils::SetSeed(seed, 3);
        RandomUtils::RandomSeed(3);
        EXPECT_EQ(RandomUtils::GetSeed(3), next) << "from " << seed;
    }
}

TEST(RandomUtilsTest, CounterCountsStepsOfAnyPoolUntilTheNextSeed) {
    RandomUtils::SetSeed(5, 1);
    RandomUtils::SetSeed(6, 2);
    RandomUtils::RandomSeed(1);
    RandomUtils::RandomUint(10, 2);
    EXPECT_EQ(RandomUtils::counter, 2);
    RandomUtils::SetSeed(7, 9);
    // Seeding pool 9 clears the count made by pools 1 and 2.
    EXPECT_EQ(RandomUtils::counter, 0);
}

TEST(RandomUtilsTest, DrawsReplayFromAStoredSeedAndStepThePoolOnce) {
    const auto draws = [](int seed, int range) {
        RandomUtils::SetSeed(seed, RandomConst::CREATE_ROLE);
        std::vector<int> out;
        for (int i = 0; i < 20; ++i) out.push_back(RandomUtils::RandomUint(range, RandomConst::CREATE_ROLE));
        return out;
    };
    EXPECT_EQ(draws(1234, 6), draws(1234, 6));
    EXPECT_NE(draws(1234, 1000), draws(4321, 1000));
    // A negative range works like its absolute value, so both give 0 to 5.
    for (int range : {6, -6})
        for (int v : draws(99, range)) {
            EXPECT_GE(v, 0);
            EXPECT_LT(v, 6);
        }

    RandomUtils::SetSeed(0, 4);
    RandomUtils::RandomUint(100, 4);
    EXPECT_EQ(RandomUtils::GetSeed(4), 38);
    // A range of 0 returns 0 without stepping the pool, so the seed stays 38.
    EXPECT_EQ(RandomUtils::RandomUint(0, 4), 0);
    EXPECT_EQ(RandomUtils::GetSeed(4), 38);
}

TEST(RandomUtilsTest, PoolZeroAlsoSeedsTheGlobalGenerator) {
    engine::Random::InitState(77);
    const int expected = engine::Random::Range(0, 1000000);
    const float expectedValue = engine::Random::value();
    // Moves the generator off the sequence of 77, so the match below can only come from SetSeed.
    engine::Random::InitState(1);
    RandomUtils::SetSeed(77, 0);
    EXPECT_EQ(engine::Random::Range(0, 1000000), expected);
    EXPECT_EQ(engine::Random::value(), expectedValue);
    EXPECT_GE(expectedValue, 0.0f);
    EXPECT_LE(expectedValue, 1.0f);
}

TEST(RandomUtilsTest, AnUnseededPoolLogsOnceAndCountsAsZero) {
    engine::LogCapture log;
    // No other test may seed pool 12345, or the message would not appear.
    RandomUtils::RandomUint(10, 12345);
    EXPECT_EQ(log.lines(), std::vector<std::string>{"RandomUtils : pool 12345 was never seeded"});
    EXPECT_EQ(RandomUtils::GetSeed(12345), 38);
}

TEST(RandomConstTest, TimeSeedIsTheMillisecondPart) {
    const int seed = RandomConst::GetTimeSeed();
    EXPECT_GE(seed, 0);
    EXPECT_LE(seed, 999);
}

TEST(EngineRandomTest, RangeCoversItsBoundsInEitherDirection) {
    engine::Random::InitState(3);
    std::vector<int> seenUp(5, 0), seenDown(5, 0);
    for (int i = 0; i < 500; ++i) {
        const int up = engine::Random::Range(2, 7);
        const int down = engine::Random::Range(0, -5);
        // Checked with ASSERT because the values index the five counters below. The first bound is
        // included and the second is not, in both directions.
        ASSERT_TRUE(up >= 2 && up < 7) << up;
        ASSERT_TRUE(down > -5 && down <= 0) << down;
        ++seenUp[up - 2];
        ++seenDown[-down];
    }
    for (int i = 0; i < 5; ++i) {
        EXPECT_GT(seenUp[i], 0);
        EXPECT_GT(seenDown[i], 0);
    }
    EXPECT_EQ(engine::Random::Range(4, 4), 4);
}

}  // namespace
