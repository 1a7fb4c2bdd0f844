#pragma once

#include <vector>

#include "game/rules/GridRope.h"
#include "game/rules/Line.h"
#include "game/rules/Vector2Int.h"

// Static rope helpers: the trimmed crossing segment, splitting at pins, cutting into unit
// pieces and comparing two boards.
class PinboardUtils {
public:
    // Ropes stop this far (along x, or y when vertical) short of their pins for crossing tests,
    // so ropes that only share an end pin do not cross.
    static constexpr float TRIM = 0.01f;

    // The segment pos1-pos2 shortened by TRIM at both ends; it always runs from its smaller-x
    // end (smaller-y when vertical).
    static TolkLib::Utils::Line GetTrimLine(engine::Vec2 pos1, engine::Vec2 pos2);

    // Splits ropeLine at every pin lying exactly on it (at most 200 pieces examined). Pieces come
    // out in the order they are popped from the work stack.
    static std::vector<TolkLib::Utils::Line> GetBreakRopeByPins(const std::vector<Vector2Int>& pins,
                                                                const TolkLib::Utils::Line& ropeLine);

    // The ropes cut into pieces between neighbouring grid points lying exactly on them.
    static std::vector<TolkLib::Utils::Line> GetBreakRope(const std::vector<GridRope>& ropes);
    // The same for segments given directly (end points are taken through integers when cut).
    static std::vector<TolkLib::Utils::Line> GetBreakRope(std::vector<TolkLib::Utils::Line> lines);

    // Same number of pieces, and every piece of curLines has one in srcLines with the same ends
    // (either order, within the point tolerance).
    static bool IsMatch(const std::vector<TolkLib::Utils::Line>& srcLines,
                        const std::vector<TolkLib::Utils::Line>& curLines);
};
