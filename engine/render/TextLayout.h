#pragma once

#include <string>
#include <vector>

namespace engine {

// Breaks a run of code points into lines that fit a width. Lines break after
// spaces and on either side of Han characters (text without spaces must still
// wrap), never before closing or after opening punctuation, and inside a word
// only when the word alone is wider than the line.
class TextLayout {
public:
    class Metrics {
    public:
        virtual ~Metrics() = default;
        virtual float Advance(char32_t cp) const = 0;
        virtual float Kerning(char32_t, char32_t) const { return 0.f; }
    };

    struct Line {
        size_t begin = 0;  // first code point of the line
        size_t end = 0;    // one past the last drawn code point (trailing spaces excluded)
        float width = 0.f;
    };

    std::vector<Line> lines;
    std::vector<float> penX;  // per code point: x of its origin within its line
    float width = 0.f;        // widest line

    // Whether Build of the same text and metrics with `maxWidth` gives this layout again: it
    // broke no line for the width and breaks none for this one (text scaled a little every frame
    // is laid out once).
    bool SameFor(float maxWidth) const;

    // maxWidth <= 0 lays the text out on its explicit line breaks only.
    static TextLayout Build(const std::u32string& text, const Metrics& metrics, float maxWidth);
    // The same number of lines as Build, in the narrowest width that keeps it, so the wrapped
    // lines come out even (no word left alone on a last line).
    static TextLayout BuildBalanced(const std::u32string& text, const Metrics& metrics, float maxWidth);

    static bool IsWide(char32_t cp);
    static bool CanBreakBetween(char32_t before, char32_t after);

private:
    bool _wrapped = false;      // a line was broken for the width
    float _widestFit = 0.f;     // the widest pen and advance tested against the width
};

}  // namespace engine
