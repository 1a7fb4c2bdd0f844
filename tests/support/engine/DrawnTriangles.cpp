/*
 * Flattens a draw list into plain numbers, so that two lists can be compared with ==.
 */
#include "tests/support/engine/DrawnTriangles.h"

#include "engine/render/DrawList.h"

DrawnTriangles TrianglesOf(const engine::DrawList& list) {
    DrawnTriangles drawn;
    for (const engine::DrawList::Command& c : list.commands()) {
        // Eight numbers a vertex, so vertex n starts at 8n; colours stay in their 0 to 255 range.
        for (const SDL_Vertex& v : list.VerticesOf(c))
            drawn.numbers.insert(drawn.numbers.end(),
                                 {v.position.x, v.position.y, float(v.color.r), float(v.color.g), float(v.color.b),
                                  float(v.color.a), v.tex_coord.x, v.tex_coord.y});
        const auto indices = list.IndicesOf(c);
        // Indices are copied as the command holds them, with no offset for the vertices of earlier
        // commands.
        drawn.indices.insert(drawn.indices.end(), indices.begin(), indices.end());
    }
    return drawn;
}
