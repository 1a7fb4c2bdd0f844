/*
 * Checks how a board configuration is read from a flat JSON array of integers and written back.
 * The array holds the board size, then three counted lists: start ropes of four integers, moves of
 * six and end ropes of four. Decode either returns a configuration or fills in an error text, and
 * the record types each read their own integers from a given index. A list that runs out in the
 * middle of a record ends decoding without an error, whereas a missing count is an error.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/rules/PinboardConfigData.h"
#include "tests/game/rules/WorkedExample.h"

TEST(PinboardConfigData, TheWorkedExampleDecodesAndEncodesBack) {
    std::optional<PinboardConfigData> cfg = PinboardConfigData::Decode(WORKED_EXAMPLE);
    ASSERT_TRUE(cfg);
    EXPECT_EQ(cfg->pinboardData.size, (CustomVector2Int{3, 2}));
    ASSERT_EQ(cfg->ropes.size(), 1u);
    EXPECT_EQ(cfg->ropes[0].ToString(), "(1,1) | (3,1)");
    ASSERT_EQ(cfg->changeRopes.size(), 1u);
    EXPECT_EQ(cfg->changeRopes[0].ToString(), "(1,1) | (3,1) | (2,2)");
    ASSERT_EQ(cfg->endRopes.size(), 2u);
    EXPECT_EQ(cfg->endRopes[1].ToString(), "(2,2) | (3,1)");
    // Two integers for the size, 1 + 4 for the rope, 1 + 6 for the move and 1 + 2 * 4 for the end
    // ropes make 23.
    EXPECT_EQ(cfg->ToArray().size(), 23u);
    EXPECT_EQ(cfg->ToText(), WORKED_EXAMPLE);
}

TEST(PinboardConfigData, DecodingTable) {
    struct Case {
        const char* text;
        const char* error;  // nullptr: decodes
        size_t ropes;
        size_t moves;
        size_t endRopes;
    };
    // "[3,2,1,1,1,3]" announces one rope but has only three of its four integers, so the result
    // has no ropes and is still valid. One more integer completes the rope, and then the absent
    // move count is an error. Element numbers in the messages start at 0 and run over the whole
    // array.
    const Case cases[] = {
        {"[3,2,0,0,0]", nullptr, 0, 0, 0},
        {" [ 3 , 2 , 0 , 0 , 0 ] \n", nullptr, 0, 0, 0},
        {"[3,2]", "the start-rope count is missing", 0, 0, 0},
        {"[3,2,1,1,1,3]", nullptr, 0, 0, 0},      // the only rope is cut short: decoding stops
        {"[3,2,1,1,1,3,1,1]", nullptr, 1, 0, 0},  // the only move is cut short
        {"[3,2,1,1,1,3,1]", "the move count is missing", 0, 0, 0},
        {"[3,2,0,0]", "the end-rope count is missing", 0, 0, 0},
        {"[3,2,0,0,0,7,7]", nullptr, 0, 0, 0},  // integers behind the end ropes are ignored
        {"[3]", "the board size is missing", 0, 0, 0},
        {"[]", "the board size is missing", 0, 0, 0},
        {"", "not a JSON array", 0, 0, 0},
        {"{\"a\":1}", "not a JSON array", 0, 0, 0},
        {"[3,2,0,0,0", "not a JSON array", 0, 0, 0},
        {"[3,2,0,0,0]]", "not a JSON array", 0, 0, 0},
        {"[3,2.5,0,0,0]", "element 1 is not an integer", 0, 0, 0},
        {"[3,2,\"0\",0,0]", "element 2 is not an integer", 0, 0, 0},
        {"[3,[2],0,0,0]", "element 1 is not an integer", 0, 0, 0},
        {"[3,2,0,0,4294967296]", "element 4 is outside the 32-bit range", 0, 0, 0},
        {"[-2147483649,2,0,0,0]", "element 0 is outside the 32-bit range", 0, 0, 0},
    };
    for (const Case& c : cases) {
        RuleText error;
        std::optional<PinboardConfigData> cfg = PinboardConfigData::Decode(c.text, &error);
        // A refused text gives no configuration, so the remaining checks of the loop would have
        // nothing to read.
        if (c.error != nullptr) {
            EXPECT_FALSE(cfg) << c.text;
            EXPECT_EQ(error.English(), c.error) << c.text;
            continue;
        }
        // This has to be an ASSERT, because the lines below dereference cfg.
        ASSERT_TRUE(cfg) << c.text << ": " << error.English();
        EXPECT_EQ(cfg->pinboardData.size, (CustomVector2Int{3, 2})) << c.text;
        EXPECT_EQ(cfg->ropes.size(), c.ropes) << c.text;
        EXPECT_EQ(cfg->changeRopes.size(), c.moves) << c.text;
        EXPECT_EQ(cfg->endRopes.size(), c.endRopes) << c.text;
    }
}

TEST(PinboardConfigData, HostileTextIsRefusedWithoutCrashing) {
    // Nesting this deep would exhaust the stack of a parser that recurses once per bracket.
    std::string deep(200000, '[');
    deep += std::string(200000, ']');
    EXPECT_FALSE(PinboardConfigData::Decode(deep));
    // The count claims over two billion ropes, but 1000 integers hold only 1000 / 4 = 250. The
    // number of ropes must follow the data present, not the count.
    std::string huge = "[3,2,2147483647";
    for (int i = 0; i < 1000; ++i) huge += ",1";
    std::optional<PinboardConfigData> cfg = PinboardConfigData::Decode(huge + "]");
    ASSERT_TRUE(cfg);
    EXPECT_EQ(cfg->ropes.size(), 250u);
}

TEST(PinboardConfigData, RecordsReadTheirIntegersOrReportTooFew) {
    const std::vector<int> list{1, 2, 3, 4, 5, 6};
    RopeChangeRecord move;
    // CreateByArray returns the index after the last integer it read, so calls can be chained, or
    // -1 if too few are left. A move needs six: from index 0 it ends at 6, from index 1 only five
    // remain.
    EXPECT_EQ(move.CreateByArray(list, 0), 6);
    EXPECT_EQ(move.CreateByArray(list, 1), -1);
    RopeRecord rope;
    EXPECT_EQ(rope.CreateByArray(list, 2), 6);
    EXPECT_EQ(rope.ToString(), "(3,4) | (5,6)");
    EXPECT_EQ(rope.CreateByArray(list, 3), -1);
    EXPECT_EQ(rope.ToString(), "(3,4) | (5,6)");  // left as it was
    PinboardRecord size;
    EXPECT_EQ(size.CreateByArray(list, 5), -1);
    // A start index beyond the end is reported the same way and must not be read.
    EXPECT_EQ(size.CreateByArray(list, 99), -1);
    EXPECT_EQ(CustomVector2Int::Create({2, 3}).ToString(), "(2,3)");
    EXPECT_EQ(CustomVector2Int::CreatePos({2, 3}), (Vector2Int{2, 3}));
}
