#pragma once

#include <vector>

#include "engine/render/LineMesher.h"
#include "engine/ui/Graphic.h"

namespace engine {

// Lines in a UI rectangle. Points are local to the element (its pivot at the origin); with
// lineList each pair of points is one separate segment, otherwise the points form one polyline.
// Segments have round ends and smooth edges.
class UILineRenderer : public Graphic {
public:
    float lineThickness = 4.0f;
    bool lineList = true;
    bool roundCaps = true;

    const std::vector<Vec2>& points() const { return _points; }
    // Replaces the points; false (and nothing changes) when they equal the current ones.
    bool SetPoints(const std::vector<Vec2>& points);

    void Draw(DrawList& drawList) override;

private:
    std::vector<Vec2> _points;
    std::vector<Vec2> _screen;   // scratch, kept to avoid a per-frame allocation
    std::vector<Vec2> _segment;  // the same, for one segment of a line list
    LineMesher::Replay _built;
    bool _builtAsList = false;
};

}  // namespace engine
