#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Rect.h"
#include "engine/core/Vec2.h"

namespace engine {

class Texture;

// The triangles of one frame, as draw commands. Positions are screen pixels with the origin
// bottom-left (y up, as Input and Camera use); the list flips them for SDL. World commands are
// sorted by sorting layer, sorting order and creation; UI commands keep submission order.
// Rasterise merges neighbouring commands that share a texture and clip into one
// SDL_RenderGeometry call.
class DrawList {
public:
    // Triangles kept by their maker from frame to frame (in the list's coordinates) and drawn
    // by reference: a still element costs no copy. Indices are within the geometry.
    struct Geometry {
        std::vector<SDL_Vertex> vertices;
        std::vector<int> indices;
    };

    struct Command {
        int layer = 0;
        int order = 0;
        std::uint64_t creation = 0;
        Texture* texture = nullptr;
        float textureScale = 1.0f;
        // Within the list's own vertices and indices, or within a shared geometry.
        std::uint32_t firstVertex = 0, vertexCount = 0;
        std::uint32_t firstIndex = 0, indexCount = 0;
        int clip = -1;    // index into clips(), -1 for none
        int shared = -1;  // the list's index of the geometry it draws, -1 for its own triangles
    };

    void Reset(int screenWidth, int screenHeight);
    int screenWidth() const { return _width; }
    int screenHeight() const { return _height; }

    // Starts a command; vertices and triangles added until the next Begin belong to it.
    void Begin(Texture* texture, float textureScale, int layer = 0, int order = 0,
               std::uint64_t creation = 0);
    // Index of the new vertex within the current command. `uv` has v up (0 = bottom of texture).
    std::uint32_t AddVertex(Vec2 screen, Color color, Vec2 uv = {});
    // The same with a colour already converted by VertexColor, for colours shared by many vertices.
    std::uint32_t AddVertex(Vec2 screen, SDL_Color color, Vec2 uv = {});
    // The vertex AddVertex stores, for a Geometry of a list this high.
    static SDL_Vertex MakeVertex(Vec2 screen, SDL_Color color, Vec2 uv, int screenHeight) {
        return {{screen.x, float(screenHeight) - screen.y}, color, {uv.x, 1.0f - uv.y}};
    }
    // Each channel clamped to 0..1 and rounded to the nearest byte (halves up, NaN to 0).
    static SDL_Color VertexColor(Color color);
    void AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c);
    void AddQuad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d);  // a b c d around
    // The current command's triangles, to be drawn again in a later list of the same screen
    // height with AddShared. Reuses `into` when nothing else holds it.
    void CopyCurrent(std::shared_ptr<Geometry>& into) const;
    // The current command draws `geometry` by reference (it takes no more vertices after it); a
    // command that has triangles of its own gets a copy appended instead.
    void AddShared(std::shared_ptr<const Geometry> geometry);
    // Commands begun after this are clipped to the rectangle (screen pixels, y up); PopClip ends it.
    void PushClip(Rect screenRect);
    void PopClip();
    Rect currentClip() const;
    bool hasClip() const { return !_clipStack.empty(); }

    // Stable: commands of equal keys keep their order.
    void SortByLayer();
    // The topmost command that hides every command before it, or -1: an unclipped axis-aligned
    // quad over the whole screen whose vertices are fully opaque, untextured or with a texture
    // of opaque pixels only. Rasterises the textures it asks about (nothing covers them, so
    // they are drawn anyway).
    int FindCover(SDL_Renderer* renderer);
    // Draws the commands from the cover up; what lies under the cover is neither drawn nor
    // rasterised.
    void Rasterise(SDL_Renderer* renderer);

    const std::vector<Command>& commands() const { return _commands; }
    // Clip rectangles in SDL pixels (origin top-left), indexed by Command::clip.
    const std::vector<SDL_Rect>& clips() const { return _clips; }
    std::size_t triangleCount() const;
    // A command's vertices, and its triangles as indices into them.
    std::span<const SDL_Vertex> VerticesOf(const Command& command) const;
    std::span<const int> IndicesOf(const Command& command) const;

private:
    bool CoversScreen(const Command& c) const;

    int _width = 0, _height = 0;
    std::vector<Command> _commands;
    std::vector<SDL_Vertex> _vertices;
    std::vector<int> _indices;
    std::vector<SDL_Rect> _clips;
    std::vector<std::shared_ptr<const Geometry>> _shared;
    std::vector<int> _clipStack;
    std::vector<Rect> _clipRects;
    // The keys of the last list sorted and the order they sorted into: the next frame's list
    // mostly has the same keys, and then takes the same order without sorting again.
    struct SortKey {
        int layer, order;
        std::uint64_t creation;
        bool operator==(const SortKey&) const = default;
    };
    std::vector<SortKey> _keys, _sortedKeys;
    std::vector<std::uint32_t> _sortedOrder;
    std::vector<Command> _unsorted;
    // Scratch for merged runs.
    std::vector<SDL_Vertex> _runVertices;
    std::vector<int> _runIndices;
};

}  // namespace engine
