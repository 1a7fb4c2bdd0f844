/*
 * Checks the easing curves by their end points, by sample values and by name lookup.
 */
#include <gtest/gtest.h>

#include "engine/anim/Ease.h"

using namespace engine;

TEST(EaseTest, EveryCurveStartsAtZeroAndEndsExactlyAtOne) {
    // Relies on the enum running without gaps from 0 to InOutBounce; a curve added behind that one
    // would not be tested.
    for (int i = 0; i <= int(Ease::InOutBounce); ++i) {
        Ease e = static_cast<Ease>(i);
        EXPECT_EQ(EaseEvaluate(e, 0.0f), 0.0f) << i;
        EXPECT_EQ(EaseEvaluate(e, 1.0f), 1.0f) << i;
        EXPECT_EQ(EaseEvaluate(e, -0.5f), 0.0f) << i;
        EXPECT_EQ(EaseEvaluate(e, 1.5f), 1.0f) << i;
    }
}

TEST(EaseTest, CurvesHaveTheirShapeAndParseByName) {
    struct Case {
        const char* name;
        float t, expected;
    };
    // OutBounce first touches 1 at t = 1/2.75, as 7.5625 * t * t = 1 there. "inquad" shows that
    // case is ignored.
    const Case cases[] = {
        {"Linear", 0.25f, 0.25f},   {"OutQuad", 0.5f, 0.75f},   {"inquad", 0.5f, 0.25f},
        {"InOutCirc", 0.5f, 0.5f},  {"InOutSine", 0.5f, 0.5f},  {"OutBounce", 1.0f / 2.75f, 1.0f},
        {"InBack", 0.2f, -0.0465f}, {"OutBack", 0.8f, 1.0465f},
    };
    for (const Case& c : cases) {
        Ease e = Ease::Linear;
        ASSERT_TRUE(ParseEase(c.name, e)) << c.name;
        EXPECT_NEAR(EaseEvaluate(e, c.t), c.expected, 1e-3f) << c.name;
    }
    // A failed parse must leave the caller's value as it was.
    Ease e = Ease::InQuad;
    EXPECT_FALSE(ParseEase("Wobbly", e));
    EXPECT_EQ(e, Ease::InQuad);
}
