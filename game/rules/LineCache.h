#pragma once

#include "engine/core/Vec2.h"
#include "game/rules/Line.h"

// Segments are pure functions of their end points, and the rules build the same few hundred of
// them (between grid positions, their board-space copies, their trimmed versions) again and
// again. This keeps each one built once per thread; results are bit-identical to building anew.
class LineCache {
public:
    // Past this many entries the cache starts over, so arbitrary end points cannot grow it.
    static constexpr size_t MAX_ENTRIES = 1 << 16;

    // Line(p1, p2).
    static TolkLib::Utils::Line Full(engine::Vec2 p1, engine::Vec2 p2);
    // make(p1, p2) for a trimming function, kept apart from the full lines.
    static TolkLib::Utils::Line Trimmed(engine::Vec2 p1, engine::Vec2 p2,
                                        TolkLib::Utils::Line (*make)(engine::Vec2, engine::Vec2));
};
