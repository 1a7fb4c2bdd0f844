#pragma once

#include <string>
#include <vector>

#include "engine/render/TextLayout.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TextAnchor.h"

namespace engine {

class Font;

// UTF-8 text in the UI font (Latin and Chinese), laid out in its rectangle: wrapped between
// words and between Han characters, aligned, and coloured by `color` or by rich-text tags
// <color=#rrggbb>...</color> (also #rrggbbaa). A malformed tag shows as written. Glyphs are
// rasterised at the exact screen size and cached; the mesh is rebuilt only when the text, its
// settings, its rectangle or its screen scale change.
class Text : public Graphic {
public:
    enum class HorizontalWrap { Wrap, Overflow };
    enum class VerticalWrap { Truncate, Overflow };

    std::string text;
    int fontSize = 28;
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalWrap horizontalOverflow = HorizontalWrap::Wrap;
    VerticalWrap verticalOverflow = VerticalWrap::Truncate;
    float lineSpacing = 1.0f;
    // Wrapped lines are made even rather than filled from the top (see TextLayout::BuildBalanced).
    bool balanceLines = false;
    bool supportRichText = true;

    // Size the text needs in canvas units: unwrapped width; height when wrapped to the
    // rectangle's width. Measured at the canvas size, whatever the screen scale.
    float preferredWidth();
    float preferredHeight();
    // The widths of the lines the text is laid out in, wrapped (and balanced) as drawn, in canvas
    // units at the canvas size.
    std::vector<float> lineWidths();

    // Splits rich text into code points and one colour per code point.
    static void ParseRichText(const std::string& text, Color base, bool rich, std::u32string& codePoints,
                              std::vector<Color>& colors);

protected:
    void BuildBatches(std::vector<Batch>& batches, float pixelScale) override;
    bool InputsChanged() override;
    bool bakesColor() const override { return true; }
    bool dependsOnPixelScale() const override { return true; }

private:
    int PixelSize(float pixelScale) const;
    // Laid out in the rectangle at the canvas size; nothing without a font or a rectangle.
    TextLayout LayoutAtCanvasSize();

    std::string _builtText;
    int _builtSize = 0;
    TextAnchor _builtAlignment = TextAnchor::UpperLeft;
    HorizontalWrap _builtH = HorizontalWrap::Wrap;
    VerticalWrap _builtV = VerticalWrap::Truncate;
    float _builtSpacing = 1.0f;
    bool _builtRich = true;
    // The last unbalanced layout and what it was laid out from, for a rebuild that only scales.
    TextLayout _laid;
    const Font* _laidFont = nullptr;
    int _laidSize = 0;
    std::u32string _laidText;
};

}  // namespace engine
