/*
 * Keeps a board of pins and the ropes between them, and applies moves that bend a rope around a
 * new corner. SetSize and InitMap come before any rope, since the pin map and the world positions
 * stored in ropes depend on them. A move is checked against the other ropes, then the rope is
 * replaced by two halves, and OrderAllRopes splits whatever now runs through a pin. The callbacks
 * report ropes and pins as they change, so a listener can follow the board without polling it.
 */
#include "game/rules/PinboardGrid.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "game/rules/LineCache.h"
#include "game/rules/PinboardUtils.h"

using TolkLib::Utils::Line;

namespace {

engine::Vec2 ToPoint(Vector2Int pos) {
    return {static_cast<float>(pos.x), static_cast<float>(pos.y)};
}

Vector2Int ToPos(engine::Vec2 point) {
    return {static_cast<int>(point.x), static_cast<int>(point.y)};
}

std::string PosText(Vector2Int pos) {
    return "(" + std::to_string(pos.x) + "," + std::to_string(pos.y) + ")";
}

}  // namespace

void PinboardGrid::SetSize(int width, int height) {
    _width = width;
    _height = height;
}

void PinboardGrid::InitMap() {
    if (_width <= 0 || _height <= 0) return;
    // Centres the board on the origin: with a width of 5 the offset is -2 intervals, so x = 1 lies
    // at -2, x = 3 at 0 and x = 5 at +2.
    _pinStartOffsetX = static_cast<float>(1 - _width) * 0.5f * intervalX;
    _pinStartOffsetY = intervalY * (static_cast<float>(1 - _height) * 0.5f);
    _pinMap.assign(_width, std::vector<uint8_t>(_height, 0));
}

engine::Vec3 PinboardGrid::GetPinPosition(int x, int y) const {
    return {intervalX * static_cast<float>(x - 1) + _pinStartOffsetX,
            intervalY * static_cast<float>(y - 1) + _pinStartOffsetY, 0.0f};
}

bool PinboardGrid::InMap(Vector2Int pos) const {
    // Positions count from 1. The lower bound is tested before the cast, as a negative value would
    // turn into a huge size_t. Measuring the map itself makes every position fall outside until
    // InitMap has filled it.
    return pos.x >= 1 && static_cast<size_t>(pos.x) <= _pinMap.size() && pos.y >= 1 &&
           static_cast<size_t>(pos.y) <= _pinMap[pos.x - 1].size();
}

void PinboardGrid::SetPin(int x, int y, bool hasPin) {
    if (x < 1 || x > _width || y < 1 || y > _height || !InMap({x, y})) return;
    uint8_t& flag = _pinMap[x - 1][y - 1];
    // An unchanged pin returns early, so onPinChanged fires just for real changes, even when
    // several ropes share an end.
    if ((flag != 0) == hasPin) return;
    flag = hasPin ? 1 : 0;
    if (onPinChanged) onPinChanged({x, y}, hasPin);
}

bool PinboardGrid::GetHasPin(Vector2Int pos) const {
    return InMap(pos) && _pinMap[pos.x - 1][pos.y - 1] != 0;
}

bool PinboardGrid::TryGetPin(Vector2Int pos) const {
    return InMap(pos);
}

std::vector<Vector2Int> PinboardGrid::GetAllShowingPin() const {
    std::vector<Vector2Int> pins;
    for (size_t x = 0; x < _pinMap.size(); ++x) {
        for (size_t y = 0; y < _pinMap[x].size(); ++y) {
            if (_pinMap[x][y] != 0) pins.push_back({static_cast<int>(x) + 1, static_cast<int>(y) + 1});
        }
    }
    return pins;
}

GridRope PinboardGrid::MakeRope(Vector2Int port1, Vector2Int port2) const {
    GridRope rope;
    rope.port1 = port1;
    rope.port2 = port2;
    rope.soulLine = SoulLine(port1, port2);
    // Fixed at creation from the current offsets, so a later InitMap with another size does not
    // move it.
    rope.worldSoulLine =
        LineCache::Full(GetPinPosition(port1.x, port1.y).xy(), GetPinPosition(port2.x, port2.y).xy());
    return rope;
}

int PinboardGrid::SetRope(int pin1X, int pin1Y, int pin2X, int pin2Y) {
    auto outside = [this](int x, int y) { return x < 1 || x > _width || y < 1 || y > _height; };
    if (outside(pin1X, pin1Y) || outside(pin2X, pin2Y)) return -1;
    GridRope rope = MakeRope({pin1X, pin1Y}, {pin2X, pin2Y});
    std::string crossed;
    // All ropes are checked before giving up, so that the log names each one in the way. A refused
    // rope changes neither the list nor the pins and uses up no ID.
    for (const GridRope& other : _ropeList) {
        if (other.IsCrossLine(rope.soulLine)) {
            crossed += "Cross rope : " + std::to_string(other.ropeID) + " (" + PosText(other.port1) + "," +
                       PosText(other.port2) + ")\n";
        }
    }
    if (!crossed.empty()) {
        engine::Log::Write("Cross rope ! result = " + crossed);
        return -1;
    }
    rope.ropeID = GridRope::MAX_ID++;
    _ropeList.push_back(rope);
    // Listeners hear of the rope before its end pins are set, so a pin may still be missing during
    // this call.
    if (onRopeAdded) onRopeAdded(_ropeList.back());
    SetPin(pin1X, pin1Y, true);
    SetPin(pin2X, pin2Y, true);
    return rope.ropeID;
}

void PinboardGrid::DeleteRope(Vector2Int port1, Vector2Int port2) {
    auto it = std::find_if(_ropeList.begin(), _ropeList.end(), [&](const GridRope& r) {
        return (r.port1 == port1 && r.port2 == port2) || (r.port1 == port2 && r.port2 == port1);
    });
    if (it == _ropeList.end()) return;
    // Copied before the erase, because the callback needs the rope after it has left the list. The
    // end pins stay on the board; CheckRemovePin is the separate step that clears them.
    GridRope removed = *it;
    _ropeList.erase(it);
    if (onRopeRemoved) onRopeRemoved(removed);
}

const GridRope* PinboardGrid::TryGetRope(Vector2Int port1, Vector2Int port2) const {
    for (const GridRope& r : _ropeList) {
        if ((r.port1 == port1 && r.port2 == port2) || (r.port1 == port2 && r.port2 == port1)) return &r;
    }
    return nullptr;
}

const GridRope* PinboardGrid::TryGetRopeByID(int ropeID) const {
    for (const GridRope& r : _ropeList) {
        if (r.ropeID == ropeID) return &r;
    }
    return nullptr;
}

void PinboardGrid::OrderAllRopes() {
    std::vector<Line> segments;
    segments.reserve(_ropeList.size());
    // The loop below deletes and adds ropes, which would invalidate iterators into _ropeList, so
    // it works from a copy of the segments.
    for (const GridRope& r : _ropeList)
        segments.push_back(LineCache::Full(ToPoint(r.port1), ToPoint(r.port2)));
    const std::vector<Vector2Int> pins = GetAllShowingPin();
    for (const Line& segment : segments) {
        std::vector<Line> pieces = PinboardUtils::GetBreakRopeByPins(pins, segment);
        // Fewer than two pieces means no pin divides the rope, and it keeps its ID. A divided rope
        // is deleted before its pieces are added, as SetRope tests them against everything still
        // listed. The pieces get new IDs.
        if (pieces.size() < 2) continue;
        DeleteRope(ToPos(segment.p1), ToPos(segment.p2));
        for (const Line& piece : pieces) {
            Vector2Int a = ToPos(piece.p1);
            Vector2Int b = ToPos(piece.p2);
            SetRope(a.x, a.y, b.x, b.y);
        }
    }
}

bool PinboardGrid::CanChangeRopeToPin(const GridRope& rope, Vector2Int pin) const {
    int reason = -1;
    return CanChangeRopeToPin(rope, pin, reason);
}

bool PinboardGrid::CanChangeRopeToPin(const GridRope& rope, Vector2Int pin, int& reason) const {
    // On refusal, reason is 0 when the bend folds onto itself or one rope crosses both halves, 1
    // when just the first half is crossed and 2 when just the second is. It is -1 when the move is
    // allowed. The first rope in the way decides.
    const Bend bend = MakeBend(rope.port1, rope.port2, pin);
    if (BendFolds(bend)) {
        reason = 0;
        return false;
    }
    for (const GridRope& other : _ropeList) {
        // The rope being moved is skipped, since its old course disappears with the move.
        if (other.ropeID == rope.ropeID) continue;
        reason = BendCrossing(other, bend);
        if (reason != -1) return false;
    }
    reason = -1;
    return true;
}

PinboardGrid::Bend PinboardGrid::MakeBend(Vector2Int port1, Vector2Int port2, Vector2Int pin) {
    // The first half runs from port1 to the corner and the second from there to port2: rope
    // (1,1)-(3,1) bent to (2,3) gives (1,1)-(2,3) and (2,3)-(3,1). Swapping the ports therefore
    // swaps reasons 1 and 2.
    return {PinboardUtils::GetTrimLine(ToPoint(port1), ToPoint(pin)),
            PinboardUtils::GetTrimLine(ToPoint(pin), ToPoint(port2))};
}

bool PinboardGrid::BendFolds(const Bend& bend) {
    return !Line::CheckInvalid(bend.first.GetItPoint(bend.second));
}

int PinboardGrid::BendCrossing(const GridRope& other, const Bend& bend) {
    const bool crossFirst = other.IsCrossLine(bend.first);
    const bool crossSecond = other.IsCrossLine(bend.second);
    if (!crossFirst && !crossSecond) return -1;
    return crossFirst && crossSecond ? 0 : (crossFirst ? 1 : 2);
}

Line PinboardGrid::SoulLine(Vector2Int port1, Vector2Int port2) {
    return PinboardUtils::GetTrimLine(ToPoint(port1), ToPoint(port2));
}

bool PinboardGrid::IsCrossOtherRope(const Line& line, int selfRopeID) const {
    for (const GridRope& other : _ropeList) {
        if (other.ropeID == selfRopeID) continue;
        // The line must be in world coordinates, like worldSoulLine, and not in grid positions.
        if (!Line::CheckInvalid(other.worldSoulLine.GetItPoint(line))) return true;
    }
    return false;
}

std::vector<int> PinboardGrid::SetStartRopes(const std::vector<RopeRecord>& ropes) {
    std::vector<int> ids;
    ids.reserve(ropes.size());
    for (const RopeRecord& r : ropes) {
        int id = SetRope(r.firstPos.x, r.firstPos.y, r.secondPos.x, r.secondPos.y);
        if (id == -1) {
            engine::Log::Write("error start rope : " + std::to_string(r.firstPos.x) + ", " +
                               std::to_string(r.firstPos.y) + ", " + std::to_string(r.secondPos.x) + ", " +
                               std::to_string(r.secondPos.y));
        }
        // A refused rope still adds its -1, so each result stays at the index of its record. The
        // split that follows can replace ropes, after which their IDs from here no longer find
        // anything.
        ids.push_back(id);
    }
    OrderAllRopes();
    return ids;
}

void PinboardGrid::SetRopeChange(const std::vector<RopeChangeRecord>& changes) {
    for (const RopeChangeRecord& change : changes) ApplyRopeChange(change);
}

PinboardGrid::ChangeResult PinboardGrid::ApplyRopeChange(const RopeChangeRecord& change) {
    const Vector2Int port1 = change.port1.ToVecInt();
    const Vector2Int port2 = change.port2.ToVecInt();
    const Vector2Int corner = change.finalPort.ToVecInt();
    // A corner on one of the rope's own ends would make a half of zero length, so the record is
    // passed over without a log entry.
    if (corner == port1 || corner == port2) return ChangeResult::SKIPPED;
    const GridRope* rope = TryGetRope(port1, port2);
    if (rope == nullptr || !TryGetPin(corner)) {
        engine::Log::Write("error change rope  can't find : " + change.ToString());
        return ChangeResult::NOT_FOUND;
    }
    if (!CanChangeRopeToPin(*rope, corner)) {
        engine::Log::Write("error change rope  insert : " + change.ToString());
        return ChangeResult::NOT_ALLOWED;
    }
    // The rope's own end order, which may be the reverse of the record's.
    const Vector2Int ropePort1 = rope->port1;
    // Both ends are copied because rope points into _ropeList, and the deletion that starts the
    // change would leave it dangling.
    const Vector2Int ropePort2 = rope->port2;
    SetSingleRopeChange(ropePort1, ropePort2, corner);
    return ChangeResult::APPLIED;
}

void PinboardGrid::SetSingleRopeChange(Vector2Int port1, Vector2Int port2, Vector2Int newPinPos) {
    // The old rope goes first so that the halves are not tested against it. Adding them sets the
    // corner pin, which the final split needs in order to divide other ropes passing through that
    // point.
    DeleteRope(port1, port2);
    SetRope(port1.x, port1.y, newPinPos.x, newPinPos.y);
    SetRope(newPinPos.x, newPinPos.y, port2.x, port2.y);
    OrderAllRopes();
}

void PinboardGrid::CheckRemovePin(Vector2Int port) {
    bool used = std::any_of(_ropeList.begin(), _ropeList.end(),
                            [&](const GridRope& r) { return r.port1 == port || r.port2 == port; });
    if (!used) SetPin(port.x, port.y, false);
}

void PinboardGrid::ReleaseAllLine() {
    std::vector<GridRope> removed;
    // The list is emptied before the callbacks run, so a listener that looks at the board sees no
    // ropes left.
    removed.swap(_ropeList);
    if (!onRopeRemoved) return;
    for (const GridRope& r : removed) onRopeRemoved(r);
}

void PinboardGrid::ReleaseAllPin() {
    // No onPinChanged is sent here. With the map gone SetPin does nothing, so InitMap must run
    // again before the board is reused.
    _pinMap.clear();
}

void PinboardGrid::Release() {
    ReleaseAllLine();
    ReleaseAllPin();
}
