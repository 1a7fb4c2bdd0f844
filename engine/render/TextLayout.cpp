#include "engine/render/TextLayout.h"

#include <algorithm>
#include <string_view>

namespace engine {

namespace {

constexpr std::u32string_view NO_LINE_START =
    U",.!?;:)]}%"
    U"\u2019\u201D\u3001\u3002\uFF0C\uFF0E\uFF01\uFF1F\uFF1B\uFF1A\uFF09\u300D\u300F\u300B\u3009\u3011"
    U"\u3015\u2026\u2014\u30FC\uFF5E";
constexpr std::u32string_view NO_LINE_END = U"([{\u2018\u201C\uFF08\u300C\u300E\u300A\u3008\u3010\u3014";

// Glyphs that overhang the width by less than this still fit: layout in fractional pixels must
// not wrap a line that was measured to fit exactly.
constexpr float FIT_SLACK = 0.01f;

bool IsSpace(char32_t cp) {
    return cp == U' ' || cp == U'\t' || cp == U'\u3000';
}

}  // namespace

bool TextLayout::IsWide(char32_t cp) {
    return (cp >= 0x2E80 && cp <= 0x9FFF) || (cp >= 0xAC00 && cp <= 0xD7AF) ||
           (cp >= 0xF900 && cp <= 0xFAFF) || (cp >= 0xFE30 && cp <= 0xFE4F) ||
           (cp >= 0xFF00 && cp <= 0xFFEF) || (cp >= 0x20000 && cp <= 0x2FFFF);
}

bool TextLayout::CanBreakBetween(char32_t before, char32_t after) {
    if (NO_LINE_START.find(after) != std::u32string_view::npos) return false;
    if (NO_LINE_END.find(before) != std::u32string_view::npos) return false;
    if (IsSpace(before)) return !IsSpace(after);
    return IsWide(before) || IsWide(after);
}

TextLayout TextLayout::Build(const std::u32string& text, const Metrics& metrics, float maxWidth) {
    TextLayout out;
    out.penX.assign(text.size(), 0.f);
    const bool wrap = maxWidth > 0.f;

    size_t lineBegin = 0;
    size_t lastBreak = 0;  // code point that may start the next line; 0 = none yet
    float pen = 0.f;

    auto finishLine = [&](size_t end) {
        size_t drawnEnd = end;
        while (drawnEnd > lineBegin && IsSpace(text[drawnEnd - 1])) --drawnEnd;
        float w = 0.f;
        if (drawnEnd > lineBegin) {
            char32_t last = text[drawnEnd - 1];
            w = out.penX[drawnEnd - 1] + metrics.Advance(last);
        }
        out.lines.push_back({lineBegin, drawnEnd, w});
        out.width = std::max(out.width, w);
    };

    // Re-measures [from, to) as the start of a fresh line.
    auto relayout = [&](size_t from, size_t to) {
        pen = 0.f;
        for (size_t k = from; k < to; ++k) {
            if (k > from) {
                if (CanBreakBetween(text[k - 1], text[k])) lastBreak = k;
                pen += metrics.Kerning(text[k - 1], text[k]);
            }
            out.penX[k] = pen;
            pen += metrics.Advance(text[k]);
        }
    };

    for (size_t i = 0; i < text.size(); ++i) {
        char32_t cp = text[i];
        if (cp == U'\n') {
            finishLine(i);
            lineBegin = i + 1;
            lastBreak = 0;
            pen = 0.f;
            continue;
        }
        if (i > lineBegin) {
            if (CanBreakBetween(text[i - 1], cp)) lastBreak = i;
            pen += metrics.Kerning(text[i - 1], cp);
        }
        float adv = metrics.Advance(cp);
        if (i > lineBegin && !IsSpace(cp)) out._widestFit = std::max(out._widestFit, pen + adv);
        if (wrap && i > lineBegin && !IsSpace(cp) && pen + adv > maxWidth + FIT_SLACK) {
            out._wrapped = true;
            size_t next = lastBreak > lineBegin ? lastBreak : i;
            finishLine(next);
            lineBegin = next;
            while (lineBegin < i && IsSpace(text[lineBegin])) ++lineBegin;
            lastBreak = 0;
            relayout(lineBegin, i);
            if (i > lineBegin) pen += metrics.Kerning(text[i - 1], cp);
        }
        out.penX[i] = pen;
        pen += adv;
    }
    finishLine(text.size());
    return out;
}

bool TextLayout::SameFor(float maxWidth) const {
    // The test Build makes at each glyph, for the widest it made: none breaks when that does not.
    return !_wrapped && (maxWidth <= 0.f || !(_widestFit > maxWidth + FIT_SLACK));
}

TextLayout TextLayout::BuildBalanced(const std::u32string& text, const Metrics& metrics, float maxWidth) {
    if (maxWidth <= 0.f) return Build(text, metrics, maxWidth);
    // Each paragraph (between explicit breaks) on its own: the narrowest width that keeps its
    // number of lines. Narrower widths never give fewer lines, so the search is a bisection.
    TextLayout out;
    out.penX.assign(text.size(), 0.f);
    for (size_t start = 0;;) {
        size_t end = text.find(U'\n', start);
        if (end == std::u32string::npos) end = text.size();
        const std::u32string paragraph = text.substr(start, end - start);
        TextLayout best = Build(paragraph, metrics, maxWidth);
        const size_t count = best.lines.size();
        float lo = 0.f, hi = best.width;
        for (int i = 0; count > 1 && i < 14 && hi - lo > 0.5f; ++i) {
            const float mid = (lo + hi) * 0.5f;
            TextLayout trial = Build(paragraph, metrics, mid);
            if (trial.lines.size() <= count) {
                hi = mid;
                best = std::move(trial);
            } else {
                lo = mid;
            }
        }
        for (Line line : best.lines) {
            line.begin += start;
            line.end += start;
            out.lines.push_back(line);
        }
        std::copy(best.penX.begin(), best.penX.end(), out.penX.begin() + static_cast<std::ptrdiff_t>(start));
        out.width = std::max(out.width, best.width);
        if (end == text.size()) break;
        start = end + 1;
    }
    return out;
}

}  // namespace engine
