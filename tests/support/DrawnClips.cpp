/*
 * Finds a picture's draw commands by the bounding box of their vertices and collects the clip of
 * each, in drawing order.
 */
#include "tests/support/DrawnClips.h"

#include <algorithm>
#include <cmath>

#include "engine/render/DrawList.h"

std::vector<std::optional<SDL_Rect>> DrawnClips(const engine::DrawList& dl, const std::vector<engine::Rect>& pictures) {
    std::vector<std::optional<SDL_Rect>> clips;
    for (const engine::DrawList::Command& c : dl.commands()) {
        if (c.vertexCount == 0) continue;
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
        for (const SDL_Vertex& v : dl.VerticesOf(c)) {
            const SDL_FPoint p = v.position;
            x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
        }
        // Only x, width and height are compared, each to within a pixel. y is left out because
        // pictures measure it from the bottom and SDL vertices from the top.
        const bool isPicture = std::any_of(pictures.begin(), pictures.end(), [&](const engine::Rect& r) {
            return std::abs(r.width - (x1 - x0)) < 1.0f && std::abs(r.height - (y1 - y0)) < 1.0f &&
                   std::abs(r.x - x0) < 1.0f;
        });
        if (!isPicture) continue;
        clips.push_back(c.clip >= 0 ? std::optional<SDL_Rect>(dl.clips()[c.clip]) : std::nullopt);
    }
    return clips;
}
