/*
 * Draws the newest console lines on a translucent panel over the upper half of the screen. Render
 * rebuilds the draw list through Build when the console's revision or the screen size has changed,
 * and otherwise rasterises the stored one again. Build collects rows from newest to oldest and
 * places them from the bottom up.
 */
#include "engine/render/DebugConsoleOverlay.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/DebugConsole.h"
#include "engine/render/Font.h"
#include "engine/render/TextLayout.h"
#include "engine/render/Utf8.h"

namespace engine {

namespace {

const Color PANEL{0.12f, 0.09f, 0.07f, 0.82f};
const Color LINE_COLOR{0.96f, 0.93f, 0.87f, 1.0f};

}  // namespace

void DebugConsoleOverlay::Build(DrawList& dl, int width, int height) {
    dl.Reset(width, height);
    Font* font = Font::Default();
    // Without a font the list stays empty, so not even the panel is drawn.
    if (!font) return;
    const float margin = std::round(float(width) * 0.025f);
    const int px = std::max(11, int(std::lround(float(height) * 0.016f)));
    const float lineHeight = font->LineHeight(px);
    const float panelHeight = std::round(float(height) * 0.5f);
    const float top = float(height), bottom = top - panelHeight;

    dl.Begin(nullptr, 1.0f);
    auto a = dl.AddVertex({0, bottom}, PANEL), b = dl.AddVertex({0, top}, PANEL);
    auto c = dl.AddVertex({float(width), top}, PANEL), d = dl.AddVertex({float(width), bottom}, PANEL);
    dl.AddQuad(a, b, c, d);

    // Wrap the newest lines to the panel, then keep as many as fit, newest at the bottom.
    Font::SizeMetrics metrics(*font, px);
    struct Row {
        std::u32string text;
        TextLayout::Line line;
        std::vector<float> pen;
    };
    std::vector<Row> rows;
    // For a screen of 800 by 1000 the margin is 20 and the panel 500 high; with a line height of
    // 20, 460 / 20 gives 23 rows. At least one row is kept.
    size_t fit = size_t(std::max(1.0f, (panelHeight - 2 * margin) / lineHeight));
    auto lines = DebugConsole::lines();
    for (auto it = lines.rbegin(); it != lines.rend() && rows.size() < fit; ++it) {
        std::u32string cps = Utf8::Decode(*it);
        TextLayout layout = TextLayout::Build(cps, metrics, float(width) - 2 * margin);
        // The wrapped parts are also taken last first, so a long line reads downwards once
        // stacked. Each row keeps the whole text and pen positions, because its begin and end
        // index into them.
        for (auto l = layout.lines.rbegin(); l != layout.lines.rend() && rows.size() < fit; ++l)
            rows.push_back({cps, *l, layout.penX});
    }
    // The lowest baseline leaves room below it for the part of the line height that is not ascent.
    float baseline = bottom + margin + (lineHeight - font->Ascent(px));
    for (const Row& row : rows) {
        for (size_t i = row.line.begin; i < row.line.end; ++i) {
            const Font::Glyph& g = font->GetGlyph(row.text[i], px);
            if (!g.page) continue;
            // One command per glyph is cheap to draw: Rasterise joins neighbours that share page,
            // scale and clip.
            dl.Begin(g.page, 1.0f);
            float x = std::round(margin + row.pen[i] + g.left);
            float y = std::round(baseline + g.top);
            float pw = float(GlyphAtlas::PAGE_PIXELS);
            // The glyph's rectangle counts down from the top of the page while v counts up, so
            // yMax gives the lower v.
            Vec2 uv0{g.rect.xMin() / pw, 1.0f - g.rect.yMax() / pw},
                uv1{g.rect.xMax() / pw, 1.0f - g.rect.yMin() / pw};
            auto v0 = dl.AddVertex({x, y - g.rect.height}, LINE_COLOR, uv0);
            auto v1 = dl.AddVertex({x, y}, LINE_COLOR, {uv0.x, uv1.y});
            auto v2 = dl.AddVertex({x + g.rect.width, y}, LINE_COLOR, uv1);
            auto v3 = dl.AddVertex({x + g.rect.width, y - g.rect.height}, LINE_COLOR, {uv1.x, uv0.y});
            dl.AddQuad(v0, v1, v2, v3);
        }
        baseline += lineHeight;
    }
}

void DebugConsoleOverlay::Render(SDL_Renderer* renderer, int width, int height) {
    if (!DebugConsole::visible()) return;
    // The revision starts at the largest 64-bit value, which forces a build on the first visible
    // frame.
    if (DebugConsole::revision() != _builtRevision || width != _builtWidth || height != _builtHeight) {
        Build(_drawList, width, height);
        _builtRevision = DebugConsole::revision();
        _builtWidth = width;
        _builtHeight = height;
    }
    _drawList.Rasterise(renderer);
}

void DebugConsoleOverlay::Shutdown() {
    Texture::ReleaseAllDeviceTextures();
}

}  // namespace engine
