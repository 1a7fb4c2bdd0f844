#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/render/GlyphAtlas.h"
#include "engine/render/TextLayout.h"

typedef struct _TTF_Font TTF_Font;

namespace engine {

// The one UI font: a sans face that covers Latin and Chinese, found through fontconfig.
// Glyphs are rasterised once per pixel size into a shared atlas.
class Font {
public:
    struct Glyph {
        Texture* page = nullptr;  // nullptr for glyphs without ink (spaces)
        Rect rect;                // in the page, pixels, origin top-left
        float left = 0.f;         // ink's left edge relative to the pen
        float top = 0.f;          // ink's top edge above the baseline
        float advance = 0.f;
    };

    // Metrics of one pixel size, for TextLayout.
    class SizeMetrics : public TextLayout::Metrics {
    public:
        SizeMetrics(Font& font, int pixelSize) : _font(font), _size(pixelSize) {}
        float Advance(char32_t cp) const override { return _font.GetGlyph(cp, _size).advance; }
        float Kerning(char32_t a, char32_t b) const override { return _font.Kerning(a, b, _size); }

    private:
        Font& _font;
        int _size;
    };

    // nullptr, with one log line, when no usable font is installed. Owned by Stores.
    static Font* Default();
    // Font file and face index fontconfig picks for Chinese sans text; "" when none.
    static std::string FindDefaultFile(int* faceIndex = nullptr);

    const Glyph& GetGlyph(char32_t cp, int pixelSize);
    float Kerning(char32_t a, char32_t b, int pixelSize);
    float Ascent(int pixelSize);
    float LineHeight(int pixelSize);

    ~Font();

private:
    Font(std::string file, int faceIndex) : _file(std::move(file)), _faceIndex(faceIndex) {}
    TTF_Font* AtSize(int pixelSize);

    std::string _file;
    int _faceIndex = 0;
    std::unordered_map<int, TTF_Font*> _sizes;
    std::unordered_map<std::uint64_t, Glyph> _glyphs;  // (size << 32) | code point
    // Asked for every neighbouring pair whenever text is laid out: (size << 42) | (a << 21) | b.
    std::unordered_map<std::uint64_t, float> _kerning;
    GlyphAtlas _atlas;
};

}  // namespace engine
