#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Vec3.h"
#include "game/rules/GridRope.h"
#include "game/rules/Line.h"
#include "game/rules/RopeChangeRecord.h"
#include "game/rules/RopeRecord.h"
#include "game/rules/Vector2Int.h"

// The rules of a board on plain data: a grid of positions that hold a pin or not, and the ropes
// between pins in creation order. It places ropes and refuses crossings, splits ropes that pass
// over pins, applies moves and answers whether a move is allowed. Crossings are decided in grid
// space on trimmed segments; board space (GetPinPosition) is only kept for the drag preview.
//
// A scene board mirrors it through the three notifications. They are called in the middle of an
// operation, so they must not change the grid; a notified rope reference is valid only during
// the call.
class PinboardGrid {
public:
    enum class ChangeResult {
        APPLIED,
        SKIPPED,      // the corner is one of the rope's own ends
        NOT_ALLOWED,  // a new half would cross a rope, or the halves overlap
        NOT_FOUND,    // no such rope or position
    };

    // Distance between neighbouring positions in board space; read by InitMap.
    float intervalX = 1.0f;
    float intervalY = 1.0f;

    std::function<void(const GridRope&)> onRopeAdded;    // after it is appended to ropeList
    std::function<void(const GridRope&)> onRopeRemoved;  // after it left ropeList
    std::function<void(Vector2Int pos, bool hasPin)> onPinChanged;

    void SetSize(int width, int height);
    Vector2Int GetSize() const { return {_width, _height}; }
    // Builds the positions (none holds a pin) for the current size and intervals, centred on the
    // board-space origin. Nothing for a size of 0 or less.
    void InitMap();
    engine::Vec3 GetPinPosition(int x, int y) const;

    // Outside the built positions: nothing.
    void SetPin(int x, int y, bool hasPin);
    bool GetHasPin(Vector2Int pos) const;
    // Whether the position exists (pin or not).
    bool TryGetPin(Vector2Int pos) const;
    // Positions holding a pin, column by column, bottom to top.
    std::vector<Vector2Int> GetAllShowingPin() const;

    // Places a rope unless an end is off the board or it would cross, overlap or repeat a rope
    // (logged); returns its id, or -1. Both ends get a pin.
    int SetRope(int pin1X, int pin1Y, int pin2X, int pin2Y);
    // Removes the rope with these ends (either order).
    void DeleteRope(Vector2Int port1, Vector2Int port2);
    // First rope with these ends, in either order; nullptr when none. Valid until the next change.
    const GridRope* TryGetRope(Vector2Int port1, Vector2Int port2) const;
    const GridRope* TryGetRopeByID(int ropeID) const;
    const std::vector<GridRope>& ropeList() const { return _ropeList; }
    // Splits every rope that passes over a pin.
    void OrderAllRopes();

    // May the rope be bent onto the position: neither new half may cross another rope, and the
    // halves may not overlap each other.
    bool CanChangeRopeToPin(const GridRope& rope, Vector2Int pin) const;
    // The same; reason is -1 when allowed, 0 when the halves overlap or the first crossing rope
    // crosses both, 1 when it crosses only port1-pin, 2 when only pin-port2.
    bool CanChangeRopeToPin(const GridRope& rope, Vector2Int pin, int& reason) const;
    // The halves a move makes of the rope port1-port2 around pin, trimmed as the crossing tests
    // see them. CanChangeRopeToPin is built from the tests below, so a search can ask them one
    // rope at a time.
    struct Bend {
        TolkLib::Utils::Line first;   // port1-pin
        TolkLib::Utils::Line second;  // pin-port2
    };
    static Bend MakeBend(Vector2Int port1, Vector2Int port2, Vector2Int pin);
    // The halves overlap each other.
    static bool BendFolds(const Bend& bend);
    // Which halves another rope crosses: -1 neither, 0 both, 1 only the first, 2 only the second.
    static int BendCrossing(const GridRope& other, const Bend& bend);
    // The trimmed grid segment a rope between these ends is tested with (GridRope::soulLine).
    static TolkLib::Utils::Line SoulLine(Vector2Int port1, Vector2Int port2);

    // Does a board-space line meet any rope's untrimmed board-space segment, that rope excepted.
    bool IsCrossOtherRope(const TolkLib::Utils::Line& line, int selfRopeID) const;

    // Places each rope (a refused one is logged and skipped), then splits at pins. Returns the
    // id of each, -1 where refused.
    std::vector<int> SetStartRopes(const std::vector<RopeRecord>& ropes);
    // Applies the moves in order with ApplyRopeChange.
    void SetRopeChange(const std::vector<RopeChangeRecord>& changes);
    // One recorded move, checked as the replay checks it; refusals are logged.
    ChangeResult ApplyRopeChange(const RopeChangeRecord& change);
    // Performs one move: the rope port1-port2 becomes port1-newPinPos and newPinPos-port2, then
    // ropes over pins are split.
    void SetSingleRopeChange(Vector2Int port1, Vector2Int port2, Vector2Int newPinPos);
    // Clears the pin when no rope ends there.
    void CheckRemovePin(Vector2Int port);

    void ReleaseAllLine();
    void ReleaseAllPin();
    void Release();

private:
    bool InMap(Vector2Int pos) const;
    GridRope MakeRope(Vector2Int port1, Vector2Int port2) const;

    int _width = 0;
    int _height = 0;
    // Built positions: column x-1, entry y-1; 1 where a pin stands.
    std::vector<std::vector<uint8_t>> _pinMap;
    float _pinStartOffsetX = 0.0f;
    float _pinStartOffsetY = 0.0f;
    std::vector<GridRope> _ropeList;
};
