/*
 * Pins down how offsets become signed angles in degrees and how comma-separated text becomes
 * points, with zero as the answer to bad input.
 */
#include <gtest/gtest.h>

#include "game/rules/PointUtils.h"

using TolkLib::Utils::PointUtils;

TEST(PointUtils, AnglesAreSignedByTurnDirection) {
    EXPECT_FLOAT_EQ(PointUtils::GetAngleByOffset(0, 2), 90.0f);
    EXPECT_FLOAT_EQ(PointUtils::GetAngleByOffset(0, -2), -90.0f);
    EXPECT_FLOAT_EQ(PointUtils::GetAngleByOffset(-1, 1), 135.0f);
    // The half turn comes out as -180, not 180, so code that compares angles must expect the
    // negative one.
    EXPECT_FLOAT_EQ(PointUtils::GetAngleByOffset(-1, 0), -180.0f);
    EXPECT_FLOAT_EQ(PointUtils::GetAngleByOffset(0, 0), 0.0f);
    EXPECT_DOUBLE_EQ(PointUtils::GetDistance({1, 1}, {4, 5}), 5.0);
}

TEST(PointUtils, ParsingTakesTheFirstTwoPartsOrGivesZero) {
    EXPECT_EQ(PointUtils::ParseStringToPoint("3,4"), (Vector2Int{3, 4}));
    // Spaces around a number are ignored. One part, a non-number or a value too large for int
    // gives the zero point.
    EXPECT_EQ(PointUtils::ParseStringToPoint(" -2 , 7 ,9"), (Vector2Int{-2, 7}));
    EXPECT_EQ(PointUtils::ParseStringToPoint("3"), (Vector2Int{}));
    EXPECT_EQ(PointUtils::ParseStringToPoint("3,x"), (Vector2Int{}));
    EXPECT_EQ(PointUtils::ParseStringToPoint("3,99999999999"), (Vector2Int{}));
    EXPECT_EQ(PointUtils::ParseStringToVector2("1.5,-2"), engine::Vec2(1.5f, -2.0f));
    EXPECT_EQ(PointUtils::ParseStringToVector2("1.5"), engine::Vec2());
    EXPECT_EQ(PointUtils::ParseStringToVector2(",2"), engine::Vec2());
}
