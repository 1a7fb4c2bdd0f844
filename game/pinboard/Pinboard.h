#pragma once

#include <memory>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vec2.h"
#include "engine/core/Vec3.h"
#include "game/rules/Line.h"
#include "game/rules/PinboardGrid.h"
#include "game/rules/RopeChangeRecord.h"
#include "game/rules/RopeRecord.h"
#include "game/rules/Vector2Int.h"

namespace engine {
class BoxCollider2D;
class GameObject;
class Material;
class Sprite;
class Transform;
}  // namespace engine

class PinObj;
class PinRope;

// The board on screen: a grid of positions (PinObj) and the ropes (PinRope) between pins.
// Every rule lives in the rule core (PinboardGrid), which this component owns: the grid places,
// refuses, splits and moves ropes, and its notifications create and dispose the rope objects
// and show or hide the pins. Board space is the local space of `transPins`; the scene keeps it,
// the ropes container's space and world space aligned for the board the player touches.
//
// Settings are scene values: build the object inactive, set them, then activate it (the
// positions are built at creation when a size is already set).
class Pinboard : public engine::Component {
public:
    // Boards larger than this are refused: a damaged level must not build millions of objects.
    static constexpr int MAX_SIDE = 32;

    float intervalX = 1.0f;
    float intervalY = 1.0f;
    float ropeWidth = 3.5f;  // half-width of a rope's touch area
    float ropeRendererWidth = 1.0f;
    // The pin art is drawn at this scale (its touch area is colliderSize).
    float pinArtScale = 1.0f;
    float colliderSize = 8.0f;  // radius of a position's touch area
    int sortNone = 20;
    int sortPinVfx = 40;
    int sortLine = 50;
    int sortCrossSymbol = 60;
    int sortPin = 100;
    int sortLinePart = 105;
    int sortCursor = 110;
    int sortSuccess = 120;
    std::shared_ptr<engine::Sprite> spPinNone;
    std::shared_ptr<engine::Sprite> spPin;
    std::shared_ptr<engine::Material> matRope;
    std::shared_ptr<engine::Material> matPin;
    std::shared_ptr<engine::Material> matPinNone;
    // Look of a held rope's halves: a tint over matRope, and the material of a half that would
    // cross another rope (matRope when none).
    engine::Color ropeHeldTint = engine::Color::white();
    std::shared_ptr<engine::Material> matRopeCross;
    engine::Ref<engine::GameObject> goCursor;
    engine::Ref<engine::Transform> transCross1;
    engine::Ref<engine::Transform> transCross2;
    engine::Ref<engine::Transform> transPins;
    engine::Ref<engine::Transform> transRopes;
    engine::Ref<engine::BoxCollider2D> boxRopes;

    engine::Vec2 currentTouchPos;           // screen
    engine::Vec2 currentRopeboardTouchPos;  // board space
    engine::Vec2 currentRopeboardHitPos;    // world space
    engine::Ref<PinObj> currentHeldPin;

    // All ropes, in order of creation (the rule core's order).
    std::vector<engine::Ref<PinRope>> ropeList;

    Pinboard();

    void Awake() override;

    void InitComponent();
    void SetSize(int width, int height);
    Vector2Int GetSize() const { return _grid.GetSize(); }
    void InitMap();
    engine::Vec3 GetPinPosition(int x, int y) const { return _grid.GetPinPosition(x, y); }
    engine::Vec3 GetPinPosition(Vector2Int pos) const { return _grid.GetPinPosition(pos.x, pos.y); }

    void SetPin(int x, int y, bool hasPin) { _grid.SetPin(x, y, hasPin); }
    void SetPinCollider(bool value);
    std::vector<Vector2Int> GetAllShowingPin() const { return _grid.GetAllShowingPin(); }

    // The rope's id, or -1 when refused (logged by the rule core).
    int SetRope(int pin1X, int pin1Y, int pin2X, int pin2Y) {
        return _grid.SetRope(pin1X, pin1Y, pin2X, pin2Y);
    }
    void DeleteRope(Vector2Int port1, Vector2Int port2) { _grid.DeleteRope(port1, port2); }
    PinRope* TryGetRope(Vector2Int port1, Vector2Int port2) const;
    PinRope* TryGetRope(const engine::GameObject* gameObject) const;
    PinObj* TryGetPin(const engine::GameObject* gameObject) const;
    PinObj* TryGetPin(Vector2Int pos) const;
    void OrderAllRopes() { _grid.OrderAllRopes(); }

    bool CanChangeRopeToPin(const PinRope* rope, const PinObj* pin) const;
    bool CanChangeRopeToPin(const PinRope* rope, const PinObj* pin, int& reason) const;
    bool IsCrossOtherRope(const TolkLib::Utils::Line& line, const PinRope* selfRope) const;

    void SetStartRopes(const std::vector<RopeRecord>& ropes) { _grid.SetStartRopes(ropes); }
    void SetRopeChange(const std::vector<RopeChangeRecord>& changes) { _grid.SetRopeChange(changes); }
    void SetSingleRopeChange(Vector2Int port1, Vector2Int port2, Vector2Int newPinPos) {
        _grid.SetSingleRopeChange(port1, port2, newPinPos);
    }
    void CheckRemovePin(Vector2Int port) { _grid.CheckRemovePin(port); }

    // The cursor's transform, made on first use.
    engine::Transform* GetCursorRenderer();

    void ReleaseAllLine();
    void ReleaseAllPin();
    void Release();

    // The rules' view of this board (rope pieces for matching, rope records).
    const PinboardGrid& grid() const { return _grid; }

private:
    void AddRopeObject(const GridRope& rope);
    void RemoveRopeObject(const GridRope& rope);
    engine::Transform* PinsParent() const;
    engine::Transform* RopesParent() const;

    PinboardGrid _grid;
    // Position (x, y) is at column x-1, entry y-1.
    std::vector<std::vector<engine::Ref<PinObj>>> _pinMap;
    engine::Ref<engine::Transform> _transCursor;
};
