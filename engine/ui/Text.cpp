/*
 * Turns a string with optional colour tags into textured glyph quads, and measures it.
 * ParseRichText first yields code points and a parallel colour array; TextLayout then breaks the
 * code points into lines. The measuring methods lay out at the font's canvas size, while
 * BuildBatches lays out in screen pixels and scales the quads back to local units. The last
 * unbalanced pixel layout is kept, so a rebuild that alters only colours or placement need not
 * break lines again.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/render/Font.h"
#include "engine/render/TextLayout.h"
#include "engine/render/Utf8.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

bool Matches(const std::u32string& s, size_t at, std::u32string_view word) {
    // compare stops at the end of the string, so a tag cut short there simply fails to match. The
    // position must not exceed the string's length.
    return s.compare(at, word.size(), word) == 0;
}

// Horizontal and vertical placement factors of an anchor: 0 left/top, 0.5 centre, 1 right/bottom.
void AnchorFactors(TextAnchor a, float& h, float& v) {
    // Reads the anchor as row times 3 plus column: value 5 is row 1, column 2, giving h 1 and v
    // 0.5.
    int i = int(a);
    h = float(i % 3) * 0.5f;
    v = float(i / 3) * 0.5f;
}

}  // namespace

// Open tags form a stack, so closing an inner one restores the outer colour, and an unclosed one
// lasts to the end. Both outputs are cleared first and grow together, so an index into one is
// valid for the other.
void Text::ParseRichText(const std::string& input, Color base, bool rich, std::u32string& out,
                         std::vector<Color>& colors) {
    std::u32string s = Utf8::Decode(input);
    out.clear();
    colors.clear();
    std::vector<Color> stack;
    size_t i = 0;
    while (i < s.size()) {
        if (rich && s[i] == U'<') {
            if (Matches(s, i, U"<color=")) {
                size_t close = s.find(U'>', i);
                if (close != std::u32string::npos) {
                    // 7 is the length of the opening tag up to the equals sign; in <color=#ff0000>
                    // the closing bracket is at 14, which leaves the 7 characters of the value.
                    std::string value = Utf8::Encode(s.substr(i + 7, close - i - 7));
                    Color c;
                    if (!value.empty() && value[0] == '#' && (value.size() == 7 || value.size() == 9) &&
                        Color::TryParseHex(value, c)) {
                        // Tagged text fades with the base colour: a tag alpha of 0.5 under a base
                        // alpha of 0.5 gives 0.25.
                        c.a *= base.a;
                        stack.push_back(c);
                        i = close + 1;
                        continue;
                    }
                }
            } else if (Matches(s, i, U"</color>") && !stack.empty()) {
                stack.pop_back();
                i += 8;
                continue;
            }
        }
        // Rejected tags also arrive here, and their characters are emitted one by one as ordinary
        // text.
        out.push_back(s[i]);
        colors.push_back(stack.empty() ? base : stack.back());
        ++i;
    }
}

int Text::PixelSize(float pixelScale) const {
    // Rounds to whole pixels, at least 1: size 28 at scale 1.5 gives 42.
    return std::max(1, int(std::lround(float(fontSize) * pixelScale)));
}

float Text::preferredWidth() {
    Font* font = Font::Default();
    if (!font) return 0.f;
    std::u32string cps;
    std::vector<Color> colors;
    ParseRichText(text, color, supportRichText, cps, colors);
    Font::SizeMetrics metrics(*font, std::max(1, fontSize));
    // A maximum width of 0 turns wrapping off.
    return TextLayout::Build(cps, metrics, 0.f).width;
}

TextLayout Text::LayoutAtCanvasSize() {
    Font* font = Font::Default();
    RectTransform* rt = rectTransform();
    if (!font || !rt) return {};
    std::u32string cps;
    std::vector<Color> colors;
    ParseRichText(text, color, supportRichText, cps, colors);
    Font::SizeMetrics metrics(*font, std::max(1, fontSize));
    float maxWidth = horizontalOverflow == HorizontalWrap::Wrap ? rt->rect().width : 0.f;
    return balanceLines ? TextLayout::BuildBalanced(cps, metrics, maxWidth) : TextLayout::Build(cps, metrics, maxWidth);
}

float Text::preferredHeight() {
    Font* font = Font::Default();
    if (!font) return 0.f;
    const size_t lines = LayoutAtCanvasSize().lines.size();
    // Three lines of height 40 at spacing 1.5 need 180.
    return float(lines) * font->LineHeight(std::max(1, fontSize)) * lineSpacing;
}

std::vector<float> Text::lineWidths() {
    std::vector<float> widths;
    for (const TextLayout::Line& line : LayoutAtCanvasSize().lines) widths.push_back(line.width);
    return widths;
}

bool Text::InputsChanged() {
    bool changed = text != _builtText || fontSize != _builtSize || alignment != _builtAlignment ||
                   horizontalOverflow != _builtH || verticalOverflow != _builtV ||
                   lineSpacing != _builtSpacing || supportRichText != _builtRich;
    // Reporting a change also records it, so a second call with the same settings returns false.
    if (changed) {
        _builtText = text;
        _builtSize = fontSize;
        _builtAlignment = alignment;
        _builtH = horizontalOverflow;
        _builtV = verticalOverflow;
        _builtSpacing = lineSpacing;
        _builtRich = supportRichText;
    }
    return changed;
}

void Text::BuildBatches(std::vector<Batch>& batches, float pixelScale) {
    batches.clear();
    Font* font = Font::Default();
    RectTransform* rt = rectTransform();
    if (!font || !rt || text.empty()) return;
    // A near-zero scale would make toLocal explode, so such text is built at scale 1.
    if (pixelScale <= 1e-4f) pixelScale = 1.0f;
    const int px = PixelSize(pixelScale);
    const float toLocal = 1.0f / pixelScale;

    std::u32string cps;
    std::vector<Color> colors;
    ParseRichText(text, color, supportRichText, cps, colors);
    Font::SizeMetrics metrics(*font, px);
    Rect r = rt->rect();
    float boxW = r.width * pixelScale, boxH = r.height * pixelScale;
    const float wrapWidth = horizontalOverflow == HorizontalWrap::Wrap ? boxW : 0.f;
    TextLayout balanced;
    if (balanceLines) {
        balanced = TextLayout::BuildBalanced(cps, metrics, wrapWidth);
    } else if (!(_laidFont == font && _laidSize == px && _laidText == cps && _laid.SameFor(wrapWidth))) {
        _laid = TextLayout::Build(cps, metrics, wrapWidth);
        _laidFont = font;
        _laidSize = px;
        _laidText = cps;
    }
    const TextLayout& layout = balanceLines ? balanced : _laid;

    float lineHeight = font->LineHeight(px) * lineSpacing;
    float ascent = font->Ascent(px);
    size_t lineCount = layout.lines.size();
    if (verticalOverflow == VerticalWrap::Truncate && lineHeight > 0.f) {
        // The half pixel forgives rounding in the box height: with lines of 40, a box of 79.6
        // still fits two.
        size_t fit = size_t(std::floor((boxH + 0.5f) / lineHeight));
        lineCount = std::max<size_t>(1, std::min(lineCount, fit));
    }
    float hf, vf;
    AnchorFactors(alignment, hf, vf);
    float textH = float(lineCount) * lineHeight;
    // Pixel offsets from the rectangle's top-left corner (y down), rounded so glyphs sit on pixels.
    float top = std::round((boxH - textH) * vf);

    std::map<Texture*, size_t> pageBatch;
    for (size_t li = 0; li < lineCount; ++li) {
        const TextLayout::Line& line = layout.lines[li];
        float left = std::round((boxW - line.width) * hf);
        float baseline = top + ascent + float(li) * lineHeight;
        for (size_t i = line.begin; i < line.end; ++i) {
            const Font::Glyph& g = font->GetGlyph(cps[i], px);
            // Glyphs without a page have nothing to draw; the pen positions were already fixed by
            // the layout.
            if (!g.page) continue;
            // The map stores an index because batches may reallocate as it grows. For a page not
            // seen before, the current size is the index of the batch about to be added.
            auto [it, fresh] = pageBatch.emplace(g.page, batches.size());
            if (fresh) {
                batches.emplace_back();
                batches.back().texture = g.page;
                batches.back().snapToPixels = true;
            }
            Batch& b = batches[it->second];
            VertexHelper vh(b.mesh);
            float x0 = left + layout.penX[i] + g.left;
            float y0 = baseline - g.top;  // top of the ink, y down
            // Flips from y down to y up. With yMax 50, toLocal 0.5, y0 10 and a glyph 20 high, the
            // quad spans 35 to 45.
            Rect quad(r.xMin() + x0 * toLocal, r.yMax() - (y0 + g.rect.height) * toLocal,
                      g.rect.width * toLocal, g.rect.height * toLocal);
            float pw = float(GlyphAtlas::PAGE_PIXELS);
            // Page rows count downwards while v points up, so the glyph's upper edge takes the
            // larger v.
            Rect uv = Rect::MinMax(g.rect.xMin() / pw, 1.0f - g.rect.yMax() / pw, g.rect.xMax() / pw,
                                   1.0f - g.rect.yMin() / pw);
            vh.AddRect(quad, colors[i], uv);
        }
    }
}

}  // namespace engine
