/*
 * Checks three helpers of DisplayUtils (child lookup, Bezier sampling and short number texts) and
 * the loose truth rules of BoolUtil. Only the lookup needs a HeadlessEngine, because it works on
 * real game objects; the others are plain calls on values.
 */
#include <gtest/gtest.h>

#include "engine/backend/headless/HeadlessEngine.h"
#include "engine/core/Transform.h"
#include "game/util/BoolUtil.h"
#include "game/util/DisplayUtils.h"

namespace {

using TolkLib::Utils::BoolUtil;
using TolkLib::Utils::DisplayUtils;

// The tree is root with the children a, b and y; a holds a1 and a second y, a1 holds one x and b
// the other. A missing name or a null root gives nullptr.
TEST(DisplayUtils, GetChildByNameSearchesDepthFirstInChildOrder) {
    engine::HeadlessEngine eng;
    engine::GameObject* root = engine::GameObject::Create("root");
    engine::GameObject* a = engine::GameObject::Create("a", root);
    engine::GameObject* a1 = engine::GameObject::Create("a1", a);
    engine::GameObject* deep = engine::GameObject::Create("x", a1);
    engine::GameObject* b = engine::GameObject::Create("b", root);
    engine::GameObject::Create("x", b);
    engine::GameObject* direct = engine::GameObject::Create("y", root);
    engine::GameObject::Create("y", a);

    // The first branch is searched to the bottom before the next, so the deep match wins.
    EXPECT_EQ(DisplayUtils::GetChildByName(root, "x"), deep);
    // A direct child (or a path) is found before any search below.
    EXPECT_EQ(DisplayUtils::GetChildByName(root, "y"), direct);
    EXPECT_EQ(DisplayUtils::GetChildByName(root, "a/a1"), a1);
    EXPECT_EQ(DisplayUtils::GetChildByName(root, "none"), nullptr);
    EXPECT_EQ(DisplayUtils::GetChildByName(nullptr, "x"), nullptr);
}

TEST(DisplayUtils, BezierSamplesRunFromStartToEnd) {
    const engine::Vec3 s{0, 0, 0}, c{4, 8, 0}, e{8, 0, 0};
    EXPECT_EQ(DisplayUtils::GetBezierList(2, s, c, e), (std::vector<engine::Vec3>{s, e}));
    std::vector<engine::Vec3> three = DisplayUtils::GetBezierList(3, s, c, e);
    ASSERT_EQ(three.size(), 3u);
    EXPECT_EQ(three[1], s * 0.25f + c * 0.5f + e * 0.25f);
    EXPECT_EQ(three[2], e);
    EXPECT_EQ(DisplayUtils::GetBezierList(1, s, c, e), (std::vector<engine::Vec3>{s}));
    EXPECT_TRUE(DisplayUtils::GetBezierList(0, s, c, e).empty());
    EXPECT_TRUE(DisplayUtils::GetBezierList(-3, s, c, e).empty());
}

TEST(DisplayUtils, ToSIPrefixShortensByPowersOfAThousand) {
    struct Case {
        double value;
        const char* text;
    };
    // The step is 1000, not 1024, which would turn -2500000 into -2.4M. Rounding comes before the
    // choice of prefix: 999.96 would print as 1000.0, so it moves up to 1.0K. Past the last
    // prefix, cc, the number itself grows.
    const Case cases[] = {
        {0, "0.0"},     {12, "12.0"},        {999.9, "999.9"}, {999.96, "1.0K"},
        {1500, "1.5K"}, {-2500000, "-2.5M"}, {3e9, "3.0G"},    {1e24, "1.0Y"},
        {1e27, "1.0B"}, {1e30, "1.0aa"},     {1e36, "1.0cc"},  {1e39, "1000.0cc"},
    };
    for (const Case& c : cases) EXPECT_EQ(DisplayUtils::ToSIPrefix(c.value), c.text) << c.value;
    EXPECT_EQ(DisplayUtils::ToSIPrefix(2048, "B"), "2.0KB");
}

TEST(BoolUtil, TruthOfLooseValues) {
    EXPECT_TRUE(BoolUtil::IsTure(true));
    EXPECT_FALSE(BoolUtil::IsTure(false));
    EXPECT_TRUE(BoolUtil::IsTure("yes"));
    EXPECT_TRUE(BoolUtil::IsTure("FALSE"));
    // String literals have to be judged as text. Converted to bool as pointers, both "" and
    // "false" would count as true.
    EXPECT_FALSE(BoolUtil::IsTure(""));
    EXPECT_FALSE(BoolUtil::IsTure("false"));
    EXPECT_FALSE(BoolUtil::IsTure(std::string("False")));
    EXPECT_FALSE(BoolUtil::IsTure(0));
    EXPECT_FALSE(BoolUtil::IsTure(0.0f));
    EXPECT_TRUE(BoolUtil::IsTure(-1));
    EXPECT_FALSE(BoolUtil::IsTure(nullptr));
    int x = 0;
    // A pointer is judged by whether it is null, not by the value it points to, which is 0 here.
    EXPECT_TRUE(BoolUtil::IsTure(&x));
    EXPECT_FALSE(BoolUtil::IsTure(std::shared_ptr<int>()));
    EXPECT_TRUE(BoolUtil::IsFalse("false"));
    EXPECT_FALSE(BoolUtil::IsFalse(7L));
}

}  // namespace
