#pragma once

#include <memory>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Vec2.h"
#include "engine/render/DrawList.h"

namespace engine {

// Turns a polyline in screen pixels into triangles: mitred or rounded joins, optional round
// caps, a one-pixel alpha ramp on every outer edge so edges look smooth even where the
// rasteriser does not anti-alias, and an optional rope look (a tube with a darker rim, a
// highlight on the side facing the light, and a soft drop shadow).
class LineMesher {
public:
    struct Style {
        Color startColor = Color::white();
        Color endColor = Color::white();
        float startWidth = 1.0f;  // pixels
        float endWidth = 1.0f;
        bool tube = false;
        bool roundCaps = false;
        int cornerVertices = 0;   // > 0: round joins with this many steps
        float tileLength = 0.0f;  // > 0: texture u repeats every tileLength pixels
        float fringe = 1.0f;      // width of the edge ramp, pixels
        bool operator==(const Style&) const = default;
    };

    // Appends the line's triangles to the current command of `drawList`.
    static void Build(const std::vector<Vec2>& points, const Style& style, DrawList& drawList);

    // One renderer's last built lines, drawn again by reference while their screen points,
    // style and screen height stay: a still line costs a comparison, not a new mesh.
    class Replay {
    public:
        // Adds the kept triangles to the current command when `points` (every screen point the
        // command's lines were built from), `style` and the list's height are those kept.
        bool TryAdd(const std::vector<Vec2>& points, const Style& style, DrawList& drawList) const;
        // Keeps the current command's triangles, built from `points` and `style`.
        void Keep(const std::vector<Vec2>& points, const Style& style, const DrawList& drawList);

    private:
        std::vector<Vec2> _points;
        Style _style;
        int _height = -1;
        std::shared_ptr<DrawList::Geometry> _geometry;
    };
    // The rope shading across the width, t in [-1, 1] with the highlight toward t < 0.
    static Color TubeColor(Color base, float t);
};

}  // namespace engine
