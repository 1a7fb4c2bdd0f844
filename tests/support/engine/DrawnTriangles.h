#pragma once

#include <vector>

namespace engine {
class DrawList;
}

// Every vertex (x, y, r, g, b, a, u, v) and triangle of a draw list, command after command: what
// two lists must agree on to draw the same.
struct DrawnTriangles {
    std::vector<float> numbers;
    std::vector<int> indices;
    bool operator==(const DrawnTriangles&) const = default;
};

DrawnTriangles TrianglesOf(const engine::DrawList& list);
