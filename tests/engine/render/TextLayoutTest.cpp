#include <gtest/gtest.h>

#include <algorithm>

#include "engine/render/TextLayout.h"
#include "engine/render/Utf8.h"

using namespace engine;

namespace {

// Latin one unit wide, Han two, so widths are easy to reason about.
class GridMetrics : public TextLayout::Metrics {
public:
    float Advance(char32_t cp) const override { return TextLayout::IsWide(cp) ? 2.f : 1.f; }
};

std::vector<std::string> Lines(const std::string& text, float width) {
    std::u32string cps = Utf8::Decode(text);
    TextLayout layout = TextLayout::Build(cps, GridMetrics(), width);
    std::vector<std::string> out;
    for (auto& l : layout.lines) out.push_back(Utf8::Encode(cps.substr(l.begin, l.end - l.begin)));
    return out;
}

using L = std::vector<std::string>;

}  // namespace

TEST(TextLayout, WrapsLatinChineseAndMixedText) {
    struct Case {
        const char* text;
        float width;
        L lines;
    } cases[] = {
        {"hello world", 7, L{"hello", "world"}},
        {"你好世界再见", 5, L{"你好", "世界", "再见"}},  // no spaces, still wraps
        {"你好，世界", 4, L{"你", "好，", "世界"}},      // a comma never starts a line
        {"（你好）", 4, L{"（你", "好）"}},              // nor does a bracket end one
        {"Go 上海 now", 6, L{"Go 上", "海 now"}},        // breaks beside Han characters
        {"abcdefgh", 3, L{"abc", "def", "gh"}},          // a word wider than the line
        {"ab  \ncd", 10, L{"ab", "cd"}},                 // explicit break, trailing spaces dropped
        {"你好 world", 0, L{"你好 world"}},              // no width: no wrapping
        {"", 5, L{""}},
    };
    for (auto& c : cases) EXPECT_EQ(Lines(c.text, c.width), c.lines) << c.text;
}

TEST(TextLayout, LineWidthsAndPenPositions) {
    std::u32string cps = Utf8::Decode("ab 中文");
    TextLayout layout = TextLayout::Build(cps, GridMetrics(), 4);
    ASSERT_EQ(layout.lines.size(), 2u);
    EXPECT_FLOAT_EQ(layout.lines[0].width, 2);  // "ab", the space hangs
    EXPECT_FLOAT_EQ(layout.lines[1].width, 4);  // "中文"
    EXPECT_FLOAT_EQ(layout.penX[4], 2);         // 文 after 中 on the second line
    EXPECT_FLOAT_EQ(layout.width, 4);
}

// A layout says it serves another width only where laying out again at that width gives the
// very same lines and pen positions; it serves every width its lines fit in.
TEST(TextLayout, ALayoutServesExactlyTheWidthsThatBreakNoLine) {
    struct Case {
        const char* text;
        float laidAt;   // the width it was laid out at (0: no wrapping)
        float fitsFrom; // the narrowest width that breaks no line (0: none, it wrapped)
    } cases[] = {
        {"hello world", 0, 11},
        {"hello world", 20, 11},
        {"hello world", 7, 0},   // wrapped: serves no other width
        {"你好世界", 9, 8},
        {"ab  \ncd", 0, 2},      // trailing spaces do not need room
    };
    const GridMetrics metrics;
    for (const Case& c : cases) {
        const std::u32string cps = Utf8::Decode(c.text);
        const TextLayout laid = TextLayout::Build(cps, metrics, c.laidAt);
        for (float width = 0.5f; width <= 24.0f; width += 0.25f) {
            const TextLayout again = TextLayout::Build(cps, metrics, width);
            const bool same = again.lines.size() == laid.lines.size() && again.penX == laid.penX &&
                              again.width == laid.width &&
                              std::equal(again.lines.begin(), again.lines.end(), laid.lines.begin(),
                                         [](const TextLayout::Line& a, const TextLayout::Line& b) {
                                             return a.begin == b.begin && a.end == b.end && a.width == b.width;
                                         });
            if (laid.SameFor(width)) {
                EXPECT_TRUE(same) << c.text << " at " << width;
            }
            const bool fits = c.fitsFrom > 0 && width >= c.fitsFrom;
            EXPECT_EQ(laid.SameFor(width), fits) << c.text << " at " << width;
        }
        EXPECT_EQ(laid.SameFor(0), c.fitsFrom > 0) << c.text << " unwrapped";
    }
}

TEST(Utf8, MalformedBytesBecomeReplacementCharacters) {
    EXPECT_EQ(Utf8::Decode("a\xff"
                           "b"),
              U"a\uFFFDb");
    EXPECT_EQ(Utf8::Decode("\xe4\xb8"), U"\uFFFD");  // truncated sequence
    EXPECT_EQ(Utf8::Encode(Utf8::Decode("中文 ok")), "中文 ok");
    std::string s = "ab中";
    EXPECT_EQ(Utf8::DropLast(s), 2u);
}

TEST(TextLayout, BalancedLinesKeepTheirCountAndLeaveNoWordAlone) {
    auto lines = [](const std::string& text, float width) {
        std::u32string cps = Utf8::Decode(text);
        TextLayout layout = TextLayout::BuildBalanced(cps, GridMetrics(), width);
        L out;
        for (auto& l : layout.lines) out.push_back(Utf8::Encode(cps.substr(l.begin, l.end - l.begin)));
        return out;
    };
    struct Case {
        const char* text;
        float width;
        L filled, balanced;
    } cases[] = {
        {"thanks for playing our game", 20, L{"thanks for playing", "our game"}, L{"thanks for", "playing our game"}},
        {"one two three four five", 19, L{"one two three four", "five"}, L{"one two three", "four five"}},
        {"一二三四五六七", 12, L{"一二三四五六", "七"}, L{"一二三四", "五六七"}},
        {"short", 20, L{"short"}, L{"short"}},                          // one line: as it is
        {"ab cd\nef", 20, L{"ab cd", "ef"}, L{"ab cd", "ef"}},         // explicit breaks kept
        // Each paragraph is evened on its own.
        {"Credits\nart and code: the team\nThanks", 20, L{"Credits", "art and code: the", "team", "Thanks"},
         L{"Credits", "art and code:", "the team", "Thanks"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Lines(c.text, c.width), c.filled) << c.text;
        EXPECT_EQ(lines(c.text, c.width), c.balanced) << c.text;
    }
}
