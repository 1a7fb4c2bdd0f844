/*
 * Collects triangles as a list of commands and hands them to SDL in as few calls as their order
 * allows. After Reset, a Begin must come before any vertex, triangle or shared geometry, since
 * these go to the last command. SortByLayer may then reorder the commands, and Rasterise draws
 * them from back to front, starting at the topmost one known to hide everything below it. Input
 * positions have y pointing up, SDL's have it pointing down.
 */
#include "engine/render/DrawList.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Texture.h"

namespace engine {

namespace {

// Adding the half in double is exact, so truncating rounds as lround does, without a libm call.
Uint8 ToByte(float v) {
    // NaN fails the first comparison and becomes 0, so the cast below stays within 0 to 255.
    float clamped = v > 0.0f ? (v < 1.0f ? v : 1.0f) : 0.0f;
    // For 0.5 this is 127.5 + 0.5, giving 128.
    return Uint8(double(clamped * 255.0f) + 0.5);
}

}  // namespace

// The sorted keys and order are deliberately left alone: SortByLayer compares against them in the
// next frame.
void DrawList::Reset(int screenWidth, int screenHeight) {
    _width = screenWidth;
    _height = screenHeight;
    _commands.clear();
    _vertices.clear();
    _indices.clear();
    _clips.clear();
    _shared.clear();
    _clipStack.clear();
    _clipRects.clear();
}

void DrawList::Begin(Texture* texture, float textureScale, int layer, int order, std::uint64_t creation) {
    Command c;
    c.layer = layer;
    c.order = order;
    c.creation = creation;
    c.texture = texture;
    c.textureScale = textureScale;
    c.firstVertex = std::uint32_t(_vertices.size());
    c.firstIndex = std::uint32_t(_indices.size());
    // The clip is fixed here. A PushClip or PopClip made later affects only commands begun after
    // it.
    c.clip = _clipStack.empty() ? -1 : _clipStack.back();
    _commands.push_back(c);
}

SDL_Color DrawList::VertexColor(Color color) {
    return {ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)};
}

std::uint32_t DrawList::AddVertex(Vec2 screen, Color color, Vec2 uv) {
    return AddVertex(screen, VertexColor(color), uv);
}

std::uint32_t DrawList::AddVertex(Vec2 screen, SDL_Color color, Vec2 uv) {
    _vertices.push_back(MakeVertex(screen, color, uv, _height));
    // The returned index counts from 0 within the command, not within _vertices, and is what
    // AddTriangle expects.
    return _commands.back().vertexCount++;
}

void DrawList::AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    Command& cmd = _commands.back();
    _indices.push_back(int(a));
    _indices.push_back(int(b));
    _indices.push_back(int(c));
    cmd.indexCount += 3;
}

// Takes the corners in order around the edge; the two triangles share the diagonal from a to c.
void DrawList::AddQuad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
    AddTriangle(a, b, c);
    AddTriangle(a, c, d);
}

void DrawList::CopyCurrent(std::shared_ptr<Geometry>& into) const {
    // The buffer is reused only when nobody else holds it, because a list may still be drawing the
    // old geometry through AddShared.
    if (!into || into.use_count() > 1) into = std::make_shared<Geometry>();
    const Command& c = _commands.back();
    const auto vertices = VerticesOf(c);
    const auto indices = IndicesOf(c);
    into->vertices.assign(vertices.begin(), vertices.end());
    into->indices.assign(indices.begin(), indices.end());
}

void DrawList::AddShared(std::shared_ptr<const Geometry> geometry) {
    Command& c = _commands.back();
    // An empty command just refers to the geometry, with no vertices copied. The offsets become 0
    // because they now count within that geometry, which _shared keeps alive until Reset.
    if (c.vertexCount == 0 && c.indexCount == 0 && c.shared < 0) {
        c.firstVertex = c.firstIndex = 0;
        c.vertexCount = std::uint32_t(geometry->vertices.size());
        c.indexCount = std::uint32_t(geometry->indices.size());
        c.shared = int(_shared.size());
        _shared.push_back(std::move(geometry));
        return;
    }
    // Rare: appended to triangles of the command's own (then it has no shared geometry).
    const int base = int(c.vertexCount);
    _vertices.insert(_vertices.end(), geometry->vertices.begin(), geometry->vertices.end());
    // Geometry indices start at 0, so they move past the command's own vertices: after 4 of those,
    // index 2 becomes 6.
    for (int i : geometry->indices) _indices.push_back(i + base);
    c.vertexCount += std::uint32_t(geometry->vertices.size());
    c.indexCount += std::uint32_t(geometry->indices.size());
}

std::size_t DrawList::triangleCount() const {
    std::size_t indices = 0;
    for (const Command& c : _commands) indices += c.indexCount;
    return indices / 3;
}

std::span<const SDL_Vertex> DrawList::VerticesOf(const Command& c) const {
    const std::vector<SDL_Vertex>& from = c.shared >= 0 ? _shared[size_t(c.shared)]->vertices : _vertices;
    // The span points into the vector, so it must not be used after more vertices have been added
    // there.
    return std::span<const SDL_Vertex>(from).subspan(c.firstVertex, c.vertexCount);
}

std::span<const int> DrawList::IndicesOf(const Command& c) const {
    const std::vector<int>& from = c.shared >= 0 ? _shared[size_t(c.shared)]->indices : _indices;
    return std::span<const int>(from).subspan(c.firstIndex, c.indexCount);
}

void DrawList::PushClip(Rect r) {
    // A nested clip is cut down to the enclosing one. For 150 to 200 inside 0 to 100, x0 is 150
    // and x1 is 100; the inner max turns that into width 0 instead of a negative width.
    if (!_clipStack.empty()) {
        Rect outer = _clipRects.back();
        float x0 = std::max(r.xMin(), outer.xMin()), y0 = std::max(r.yMin(), outer.yMin());
        float x1 = std::min(r.xMax(), outer.xMax()), y1 = std::min(r.yMax(), outer.yMax());
        r = Rect::MinMax(x0, y0, std::max(x0, x1), std::max(y0, y1));
    }
    // Edges round outwards so that partly covered pixels stay visible. At height 600, y from 100
    // to 200.5 gives top 399 and bottom 500, a rectangle 101 pixels high.
    int x0 = int(std::floor(r.xMin())), x1 = int(std::ceil(r.xMax()));
    int top = int(std::floor(float(_height) - r.yMax())), bottom = int(std::ceil(float(_height) - r.yMin()));
    _clips.push_back({x0, top, std::max(0, x1 - x0), std::max(0, bottom - top)});
    _clipStack.push_back(int(_clips.size()) - 1);
    _clipRects.push_back(r);
}

void DrawList::PopClip() {
    if (_clipStack.empty()) return;
    // The rectangle itself remains in _clips, since commands refer to it by index.
    _clipStack.pop_back();
    _clipRects.pop_back();
}

Rect DrawList::currentClip() const {
    return _clipRects.empty() ? Rect() : _clipRects.back();
}

void DrawList::SortByLayer() {
    _keys.clear();
    for (const Command& c : _commands) _keys.push_back({c.layer, c.order, c.creation});
    // The keys are compared in the order the commands were added. If they equal those of the last
    // sort, its order is applied again without sorting.
    if (_keys != _sortedKeys) {
        _sortedOrder.resize(_keys.size());
        for (std::uint32_t i = 0; i < _sortedOrder.size(); ++i) _sortedOrder[i] = i;
        // Commands with equal keys keep the order they were added in.
        std::stable_sort(_sortedOrder.begin(), _sortedOrder.end(), [&](std::uint32_t i, std::uint32_t j) {
            const SortKey& a = _keys[i];
            const SortKey& b = _keys[j];
            if (a.layer != b.layer) return a.layer < b.layer;
            if (a.order != b.order) return a.order < b.order;
            return a.creation < b.creation;
        });
        _sortedKeys.swap(_keys);
    }
    // Reordering reads from the swapped-out commands, so none is overwritten before it has been
    // copied.
    _unsorted.swap(_commands);
    _commands.clear();
    for (std::uint32_t i : _sortedOrder) _commands.push_back(_unsorted[i]);
}

// Tells whether a command is a single rectangle with opaque vertices that fills the screen. The
// texture's own opacity is not looked at here; FindCover checks it.
bool DrawList::CoversScreen(const Command& c) const {
    if (c.vertexCount != 4 || c.indexCount != 6) return false;
    if (c.clip >= 0) {
        const SDL_Rect& r = _clips[size_t(c.clip)];
        if (r.x > 0 || r.y > 0 || r.x + r.w < _width || r.y + r.h < _height) return false;
    }
    const SDL_Vertex* v = VerticesOf(c).data();
    float x0 = v[0].position.x, x1 = x0, y0 = v[0].position.y, y1 = y0;
    for (int k = 0; k < 4; ++k) {
        if (v[k].color.a != 0xFF) return false;
        x0 = std::min(x0, v[k].position.x), x1 = std::max(x1, v[k].position.x);
        y0 = std::min(y0, v[k].position.y), y1 = std::max(y1, v[k].position.y);
    }
    if (x0 > 0.f || y0 > 0.f || x1 < float(_width) || y1 < float(_height)) return false;
    // Each vertex on its own corner, and the two triangles sharing a diagonal.
    int corner[4];
    unsigned seen = 0;
    for (int k = 0; k < 4; ++k) {
        bool right = v[k].position.x == x1, bottom = v[k].position.y == y1;
        if (!right && v[k].position.x != x0) return false;
        if (!bottom && v[k].position.y != y0) return false;
        // Bit 0 means right and bit 1 means bottom, so the bottom right corner is 3. All four
        // corners used once set seen to 0xF.
        corner[k] = (right ? 1 : 0) | (bottom ? 2 : 0);
        seen |= 1u << corner[k];
    }
    if (seen != 0xF) return false;
    const int* t = IndicesOf(c).data();
    int shared[2], n = 0;
    // Finds the two vertices the triangles have in common: for 0 1 2 and 0 2 3 these are 0 and 2.
    for (int a = 0; a < 3; ++a)
        for (int b = 3; b < 6; ++b)
            if (t[a] == t[b] && n < 2) shared[n++] = t[a];
    if (n != 2 || shared[0] < 0 || shared[0] > 3 || shared[1] < 0 || shared[1] > 3) return false;
    // Opposite corners differ in both bits, as in 0 ^ 3 or 1 ^ 2. Triangles sharing a side instead
    // would overlap and leave part of the screen uncovered.
    return (corner[shared[0]] ^ corner[shared[1]]) == 3;
}

int DrawList::FindCover(SDL_Renderer* renderer) {
    // Searching from the end finds the topmost cover, which lets Rasterise skip the most commands.
    for (size_t i = _commands.size(); i-- > 0;) {
        const Command& c = _commands[i];
        if (!CoversScreen(c)) continue;
        // An untextured cover is enough by itself; a textured one needs a renderer to learn
        // whether its pixels are opaque.
        if (!c.texture || (renderer && c.texture->Acquire(renderer, c.textureScale).opaque)) return int(i);
    }
    return -1;
}

void DrawList::Rasterise(SDL_Renderer* renderer) {
    if (!renderer) return;
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    size_t i = size_t(std::max(0, FindCover(renderer)));
    // -2 matches neither a clip index nor -1 for no clip, so the first run sets the clip whatever
    // state the renderer was in.
    int activeClip = -2;
    while (i < _commands.size()) {
        const Command& first = _commands[i];
        _runVertices.clear();
        _runIndices.clear();
        size_t j = i;
        for (; j < _commands.size(); ++j) {
            const Command& c = _commands[j];
            // Only adjacent commands are joined, which keeps the drawing order intact.
            if (c.texture != first.texture || c.textureScale != first.textureScale || c.clip != first.clip)
                break;
            int base = int(_runVertices.size());
            const auto vertices = VerticesOf(c);
            _runVertices.insert(_runVertices.end(), vertices.begin(), vertices.end());
            for (int k : IndicesOf(c)) _runIndices.push_back(k + base);
        }
        // Advanced before the continue statements below, so a skipped run cannot repeat forever.
        i = j;
        if (_runIndices.empty()) continue;
        if (first.clip != activeClip) {
            SDL_RenderSetClipRect(renderer, first.clip < 0 ? nullptr : &_clips[size_t(first.clip)]);
            activeClip = first.clip;
        }
        SDL_Texture* tex = nullptr;
        if (first.texture) {
            const Texture::Upload up = first.texture->Acquire(renderer, first.textureScale);
            // Without a device texture the whole run is left out.
            if (!(tex = up.texture)) continue;
            // Opaque pixels drawn at full alpha replace what is behind them: a copy, not a blend.
            const bool replaces = up.opaque && std::all_of(_runVertices.begin(), _runVertices.end(),
                                                           [](const SDL_Vertex& v) { return v.color.a == 0xFF; });
            SDL_SetTextureBlendMode(tex, replaces ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        }
        // With no texture, SDL uses the draw blend mode set at the start, so plain coloured
        // triangles still blend.
        SDL_RenderGeometry(renderer, tex, _runVertices.data(), int(_runVertices.size()), _runIndices.data(),
                           int(_runIndices.size()));
    }
    // The renderer is shared, so a remaining clip would cut off whatever is drawn next.
    if (activeClip >= 0) SDL_RenderSetClipRect(renderer, nullptr);
}

}  // namespace engine
