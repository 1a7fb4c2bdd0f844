/*
 * Finds one font file, opens it at each pixel size asked for, and turns glyphs into atlas images
 * with the offsets that place them. Default does the search once and accepts a file only after it
 * has opened at 16 pixels. GetGlyph, Kerning, Ascent and LineHeight all reach SDL_ttf through
 * AtSize, which keeps one handle per clamped size. Glyphs are cached above that, so a repeated
 * request for the same size and code point touches neither SDL_ttf nor the atlas.
 */
#include "engine/render/Font.h"

#include <SDL.h>
#include <SDL_ttf.h>
#ifndef __EMSCRIPTEN__
#include <fontconfig/fontconfig.h>
#endif

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Stores.h"

namespace engine {

namespace {

#ifdef __EMSCRIPTEN__
// A browser has no font catalogue: the page's data holds the font.
constexpr const char* BUNDLED_FONT = "/fonts/wqy-microhei.ttc";
#else
constexpr FcChar32 HAN_PROBE = 0x4E2D;  // a common Han character the face must cover
#endif

// The font and whether this code started the font library, which it then also stops.
struct FontStore {
    std::unique_ptr<Font> font;
    bool attempted = false;
    bool ownsTtf = false;
    // The font goes first because its destructor calls TTF_CloseFont, which needs the library
    // still running. Left to member destruction, it would be closed after TTF_Quit.
    ~FontStore() {
        font.reset();
        if (ownsTtf) TTF_Quit();
    }
};

FontStore& TheStore() {
    return Stores::Get<FontStore>(Stores::Slot::Font);
}

// Smallest rectangle with ink; empty when the surface is blank.
SDL_Rect InkBounds(SDL_Surface* s) {
    // The bounds start inside out, so the first inked pixel sets all four, and x1 still at -1
    // after the scan means no ink.
    int x0 = s->w, y0 = s->h, x1 = -1, y1 = -1;
    for (int y = 0; y < s->h; ++y) {
        auto* row = static_cast<const Uint8*>(s->pixels) + y * s->pitch;
        for (int x = 0; x < s->w; ++x) {
            // Byte 3 of an RGBA32 pixel is alpha whatever the machine's byte order, so the surface
            // must be in that format.
            if (row[x * 4 + 3] == 0) continue;
            x0 = std::min(x0, x);
            x1 = std::max(x1, x);
            y0 = std::min(y0, y);
            y1 = std::max(y1, y);
        }
    }
    if (x1 < 0) return {0, 0, 0, 0};
    // Both ends are inclusive: ink in columns 3 to 7 is 5 wide.
    return {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

}  // namespace

#ifdef __EMSCRIPTEN__
std::string Font::FindDefaultFile(int* faceIndex) {
    if (faceIndex) *faceIndex = 0;
    // Opening the file only tests that it is there.
    SDL_RWops* probe = SDL_RWFromFile(BUNDLED_FONT, "rb");
    if (!probe) return {};
    SDL_RWclose(probe);
    return BUNDLED_FONT;
}
#else
std::string Font::FindDefaultFile(int* faceIndex) {
    if (!FcInit()) return {};
    std::string found;
    // The language in the pattern is a preference, not a filter, so the fonts sorted by it still
    // have to be checked for the probe character.
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>("sans-serif:lang=zh-cn"));
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result;
    FcFontSet* set = FcFontSort(nullptr, pattern, FcFalse, nullptr, &result);
    if (set) {
        for (int i = 0; i < set->nfont && found.empty(); ++i) {
            FcCharSet* charset = nullptr;
            FcChar8* file = nullptr;
            if (FcPatternGetCharSet(set->fonts[i], FC_CHARSET, 0, &charset) != FcResultMatch ||
                !FcCharSetHasChar(charset, HAN_PROBE))
                continue;
            if (FcPatternGetString(set->fonts[i], FC_FILE, 0, &file) != FcResultMatch) continue;
            // Stays 0, the first face, when the pattern carries no index; a collection file holds
            // several faces.
            int index = 0;
            FcPatternGetInteger(set->fonts[i], FC_INDEX, 0, &index);
            // The string belongs to the font set, so it is copied before the set is destroyed.
            found = reinterpret_cast<const char*>(file);
            if (faceIndex) *faceIndex = index;
        }
        FcFontSetDestroy(set);
    }
    FcPatternDestroy(pattern);
    return found;
}
#endif

Font* Font::Default() {
    FontStore& store = TheStore();
    // A failed attempt is remembered too: later calls return nullptr without searching or logging
    // again.
    if (store.font || store.attempted) return store.font.get();
    store.attempted = true;
    if (!TTF_WasInit()) {
        if (TTF_Init() != 0) {
            Log::Write(std::string("Cannot start the font library : ") + TTF_GetError());
            return nullptr;
        }
        store.ownsTtf = true;
    }
    int index = 0;
    std::string file = FindDefaultFile(&index);
    if (file.empty()) {
        Log::Write("No font with Chinese glyphs found; text will not be drawn");
        return nullptr;
    }
    store.font.reset(new Font(file, index));
    // The trial handle stays in the font's size cache, so it is not wasted.
    if (!store.font->AtSize(16)) {
        Log::Write("Cannot open font : " + file);
        store.font.reset();
    }
    return store.font.get();
}

Font::~Font() {
    for (auto& [size, font] : _sizes)
        if (font) TTF_CloseFont(font);
}

TTF_Font* Font::AtSize(int pixelSize) {
    pixelSize = std::clamp(pixelSize, 1, 512);
    auto it = _sizes.find(pixelSize);
    if (it != _sizes.end()) return it->second;
    TTF_Font* font = TTF_OpenFontIndex(_file.c_str(), pixelSize, _faceIndex);
    if (font) TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    // A failure is stored as nullptr, so a size that would not open is not tried again, and the
    // destructor has to skip such entries.
    _sizes[pixelSize] = font;
    return font;
}

const Font::Glyph& Font::GetGlyph(char32_t cp, int pixelSize) {
    std::uint64_t key = (std::uint64_t(std::uint32_t(pixelSize)) << 32) | std::uint32_t(cp);
    auto it = _glyphs.find(key);
    if (it != _glyphs.end()) return it->second;
    // Whatever fails below, the glyph is still cached with its defaults, so a blank or missing one
    // costs one attempt.
    Glyph glyph;
    if (TTF_Font* font = AtSize(pixelSize)) {
        int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
        if (TTF_GlyphMetrics32(font, Uint32(cp), &minx, &maxx, &miny, &maxy, &advance) == 0)
            glyph.advance = float(advance);
        // Rendered in white, the glyph's shape lives in alpha alone.
        SDL_Surface* raw = TTF_RenderGlyph32_Blended(font, Uint32(cp), SDL_Color{255, 255, 255, 255});
        SDL_Surface* rgba = raw ? SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
        if (raw) SDL_FreeSurface(raw);
        if (rgba) {
            SDL_Rect ink = InkBounds(rgba);
            if (ink.w > 0) {
                SDL_Surface* cropped =
                    SDL_CreateRGBSurfaceWithFormat(0, ink.w, ink.h, 32, SDL_PIXELFORMAT_RGBA32);
                // Without blending, the blit copies colour and alpha unchanged instead of mixing
                // them with the empty target.
                SDL_SetSurfaceBlendMode(rgba, SDL_BLENDMODE_NONE);
                SDL_BlitSurface(rgba, &ink, cropped, nullptr);
                GlyphAtlas::Slot slot = _atlas.Add(cropped);
                SDL_FreeSurface(cropped);
                glyph.page = slot.page;
                glyph.rect = slot.rect;
                // SDL_ttf places a glyph's surface at the pen, moved left by a negative bearing,
                // with the baseline `ascent` pixels below its top.
                glyph.left = float(std::min(0, minx) + ink.x);
                // With an ascent of 20 and the first ink in row 5, the ink's top is 15 above the
                // baseline.
                glyph.top = float(TTF_FontAscent(font) - ink.y);
            }
            SDL_FreeSurface(rgba);
        }
    }
    // Entries are not erased, and an unordered_map keeps its elements in place when it grows, so
    // the returned reference lasts as long as the font.
    return _glyphs.emplace(key, glyph).first->second;
}

float Font::Kerning(char32_t a, char32_t b, int pixelSize) {
    constexpr char32_t LAST_CODE_POINT = 0x10FFFF;  // 21 bits
    pixelSize = std::clamp(pixelSize, 1, 512);
    // A value above 21 bits would spill into the neighbouring field of the key and collide with
    // another pair, so such pairs are looked up afresh each time.
    const bool keyed = a <= LAST_CODE_POINT && b <= LAST_CODE_POINT;
    const std::uint64_t key = (std::uint64_t(pixelSize) << 42) | (std::uint64_t(a) << 21) | std::uint64_t(b);
    if (keyed)
        if (auto it = _kerning.find(key); it != _kerning.end()) return it->second;
    TTF_Font* font = AtSize(pixelSize);
    // Without a font the kerning is 0, and that is cached as well.
    const float kerning = font ? float(TTF_GetFontKerningSizeGlyphs32(font, Uint32(a), Uint32(b))) : 0.f;
    if (keyed) _kerning.emplace(key, kerning);
    return kerning;
}

float Font::Ascent(int pixelSize) {
    TTF_Font* font = AtSize(pixelSize);
    // With no font at this size, the requested size stands in for the ascent, as it does for the
    // line height below.
    return font ? float(TTF_FontAscent(font)) : float(pixelSize);
}

float Font::LineHeight(int pixelSize) {
    TTF_Font* font = AtSize(pixelSize);
    return font ? float(TTF_FontLineSkip(font)) : float(pixelSize);
}

}  // namespace engine
