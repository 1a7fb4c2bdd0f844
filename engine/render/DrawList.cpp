#include "engine/render/DrawList.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Texture.h"

namespace engine {

namespace {

// Adding the half in double is exact, so truncating rounds as lround does, without a libm call.
Uint8 ToByte(float v) {
    float clamped = v > 0.0f ? (v < 1.0f ? v : 1.0f) : 0.0f;
    return Uint8(double(clamped * 255.0f) + 0.5);
}

}  // namespace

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
    return _commands.back().vertexCount++;
}

void DrawList::AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    Command& cmd = _commands.back();
    _indices.push_back(int(a));
    _indices.push_back(int(b));
    _indices.push_back(int(c));
    cmd.indexCount += 3;
}

void DrawList::AddQuad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
    AddTriangle(a, b, c);
    AddTriangle(a, c, d);
}

void DrawList::CopyCurrent(std::shared_ptr<Geometry>& into) const {
    if (!into || into.use_count() > 1) into = std::make_shared<Geometry>();
    const Command& c = _commands.back();
    const auto vertices = VerticesOf(c);
    const auto indices = IndicesOf(c);
    into->vertices.assign(vertices.begin(), vertices.end());
    into->indices.assign(indices.begin(), indices.end());
}

void DrawList::AddShared(std::shared_ptr<const Geometry> geometry) {
    Command& c = _commands.back();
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
    return std::span<const SDL_Vertex>(from).subspan(c.firstVertex, c.vertexCount);
}

std::span<const int> DrawList::IndicesOf(const Command& c) const {
    const std::vector<int>& from = c.shared >= 0 ? _shared[size_t(c.shared)]->indices : _indices;
    return std::span<const int>(from).subspan(c.firstIndex, c.indexCount);
}

void DrawList::PushClip(Rect r) {
    if (!_clipStack.empty()) {
        Rect outer = _clipRects.back();
        float x0 = std::max(r.xMin(), outer.xMin()), y0 = std::max(r.yMin(), outer.yMin());
        float x1 = std::min(r.xMax(), outer.xMax()), y1 = std::min(r.yMax(), outer.yMax());
        r = Rect::MinMax(x0, y0, std::max(x0, x1), std::max(y0, y1));
    }
    int x0 = int(std::floor(r.xMin())), x1 = int(std::ceil(r.xMax()));
    int top = int(std::floor(float(_height) - r.yMax())), bottom = int(std::ceil(float(_height) - r.yMin()));
    _clips.push_back({x0, top, std::max(0, x1 - x0), std::max(0, bottom - top)});
    _clipStack.push_back(int(_clips.size()) - 1);
    _clipRects.push_back(r);
}

void DrawList::PopClip() {
    if (_clipStack.empty()) return;
    _clipStack.pop_back();
    _clipRects.pop_back();
}

Rect DrawList::currentClip() const {
    return _clipRects.empty() ? Rect() : _clipRects.back();
}

void DrawList::SortByLayer() {
    _keys.clear();
    for (const Command& c : _commands) _keys.push_back({c.layer, c.order, c.creation});
    if (_keys != _sortedKeys) {
        _sortedOrder.resize(_keys.size());
        for (std::uint32_t i = 0; i < _sortedOrder.size(); ++i) _sortedOrder[i] = i;
        std::stable_sort(_sortedOrder.begin(), _sortedOrder.end(), [&](std::uint32_t i, std::uint32_t j) {
            const SortKey& a = _keys[i];
            const SortKey& b = _keys[j];
            if (a.layer != b.layer) return a.layer < b.layer;
            if (a.order != b.order) return a.order < b.order;
            return a.creation < b.creation;
        });
        _sortedKeys.swap(_keys);
    }
    _unsorted.swap(_commands);
    _commands.clear();
    for (std::uint32_t i : _sortedOrder) _commands.push_back(_unsorted[i]);
}

void DrawList::Rasterise(SDL_Renderer* renderer) {
    if (!renderer) return;
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    size_t i = 0;
    int activeClip = -2;
    while (i < _commands.size()) {
        const Command& first = _commands[i];
        _runVertices.clear();
        _runIndices.clear();
        size_t j = i;
        for (; j < _commands.size(); ++j) {
            const Command& c = _commands[j];
            if (c.texture != first.texture || c.textureScale != first.textureScale || c.clip != first.clip)
                break;
            int base = int(_runVertices.size());
            const auto vertices = VerticesOf(c);
            _runVertices.insert(_runVertices.end(), vertices.begin(), vertices.end());
            for (int k : IndicesOf(c)) _runIndices.push_back(k + base);
        }
        i = j;
        if (_runIndices.empty()) continue;
        if (first.clip != activeClip) {
            SDL_RenderSetClipRect(renderer, first.clip < 0 ? nullptr : &_clips[size_t(first.clip)]);
            activeClip = first.clip;
        }
        SDL_Texture* tex = first.texture ? first.texture->Acquire(renderer, first.textureScale) : nullptr;
        if (first.texture && !tex) continue;
        SDL_RenderGeometry(renderer, tex, _runVertices.data(), int(_runVertices.size()), _runIndices.data(),
                           int(_runIndices.size()));
    }
    if (activeClip >= 0) SDL_RenderSetClipRect(renderer, nullptr);
}

}  // namespace engine
