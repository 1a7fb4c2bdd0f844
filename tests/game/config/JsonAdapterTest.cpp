/*
 * Pins down how JSON values convert to C++ fields of each basic type, which ones are refused with
 * an exception, and how a struct is written back. Each reading case parses a one-member object
 * into a struct whose other fields must keep their defaults.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "game/config/JsonAdapter.h"

namespace {

struct Fields {
    int i = 0;
    std::int64_t l = 0;
    float f = 0.0f;
    double d = 0.0;
    std::string s = "";
    bool b = false;
};
// The order given here is also the order in which the members are written.
JSON_FIELDS(Fields, i, l, f, d, s, b)

Fields Read(const std::string& member) {
    return Json::parse("{" + member + "}").get<Fields>();
}

TEST(JsonAdapter, ReadsEachConversionOfTheTable) {
    struct Case {
        const char* member;
        Fields expected;
    };
    // Halves round to the even neighbour: 2.5 gives 2, 3.5 gives 4 and -2.5 gives -2. The value
    // 9007199254740993 is 2 to the power 53 plus 1, which a double can't hold, so whole numbers
    // must not pass through one.
    const Case cases[] = {
        {R"("i": 7)", {.i = 7}},
        {R"("i": 2.5)", {.i = 2}},
        {R"("i": 3.5)", {.i = 4}},
        {R"("i": -2.5)", {.i = -2}},
        {R"("i": 2.4999)", {.i = 2}},
        {R"("i": 1e2)", {.i = 100}},
        {R"("i": "30")", {.i = 30}},
        {R"("i": " -12 ")", {.i = -12}},
        {R"("l": 4.5)", {.l = 4}},
        {R"("l": 5.5)", {.l = 6}},
        {R"("l": 9007199254740993)", {.l = 9007199254740993}},
        {R"("l": "300")", {.l = 300}},
        {R"("f": 3)", {.f = 3.0f}},
        {R"("f": 0.1)", {.f = 0.1f}},
        {R"("f": "2.75")", {.f = 2.75f}},
        {R"("d": 3)", {.d = 3.0}},
        {R"("d": "0.1")", {.d = 0.1}},
        {R"("d": 1.5e-3)", {.d = 0.0015}},
        {R"("s": 30)", {.s = "30"}},
        {R"("s": -4)", {.s = "-4"}},
        {R"("s": 2.5)", {.s = "2.5"}},
        {R"("s": 1e3)", {.s = "1000"}},
        {R"("s": "text")", {.s = "text"}},
        {R"("s": null)", {.s = ""}},
        {R"("b": true)", {.b = true}},
        // A member of no field, and a missing member, leave the defaults.
        {R"("unknown": 1)", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.member);
        Fields got = Read(c.member);
        EXPECT_EQ(got.i, c.expected.i);
        EXPECT_EQ(got.l, c.expected.l);
        EXPECT_EQ(got.f, c.expected.f);
        EXPECT_EQ(got.d, c.expected.d);
        EXPECT_EQ(got.s, c.expected.s);
        EXPECT_EQ(got.b, c.expected.b);
    }
}

TEST(JsonAdapter, RefusesWhatNoConversionCovers) {
    // The int limits are checked after rounding: 2147483648 is one too high, and -2147483648.6
    // rounds to one below the minimum. A fraction is accepted as a number but not as text for an
    // int.
    const char* refused[] = {
        R"("i": "2.5")", R"("i": "abc")", R"("i": "")",  R"("i": 2147483648)", R"("i": -2147483648.6)",
        R"("i": true)",  R"("l": 1e19)",  R"("f": "x")", R"("f": 1e39)",       R"("d": "1,5")",
        R"("s": true)",  R"("s": [1])",   R"("b": 1)",   R"("b": "true")",
    };
    for (const char* member : refused) {
        SCOPED_TRACE(member);
        EXPECT_THROW(Read(member), Json::exception);
    }
}

TEST(JsonAdapter, WritesFloatsThroughTheirDoubleAndKeepsFieldOrder) {
    Fields f;
    f.i = 30;
    f.f = 0.1f;
    f.s = "x";
    // The nearest float to 0.1 prints as this longer double, and narrowing it on reading gives
    // back exactly the same float.
    EXPECT_EQ(Json(f).dump(), R"({"i":30,"l":0,"f":0.10000000149011612,"d":0.0,"s":"x","b":false})");
    Fields back = Json::parse(Json(f).dump()).get<Fields>();
    EXPECT_EQ(back.f, 0.1f);
}

}  // namespace
