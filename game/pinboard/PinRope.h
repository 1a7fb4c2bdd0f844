#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vec2.h"
#include "game/pinboard/RopeStatusBase.h"
#include "game/rules/GridRope.h"
#include "game/rules/Line.h"
#include "game/rules/Vector2Int.h"

namespace engine {
class LineRenderer;
class PolygonCollider2D;
class SpringJoint2D;
}  // namespace engine

class Pinboard;

// One straight rope of a board on screen: its body, the two halves drawn while it is held, the
// twang line, its touch polygon and its display state. The rule core decides everything about
// crossings; this component only draws the rope and plays the twang.
//
// The twang is a chain of spring joints to fixed points on the straight rope. The joints start
// on the curve through the release point and are pulled back by the physics engine; the springs
// stiffen over the second part of the twang so the wobble dies out quickly, like a plucked
// elastic. Idle joints wait in the shared object pool between twangs.
class PinRope : public engine::Component {
public:
    static constexpr const char* SPRING_POOL_KEY = "SPRINT_POOL";

    int ropeID = 0;
    int jointCount = 15;
    float springFrequency = 4.0f;
    float springStopTime = 1.3f;
    engine::Ref<Pinboard> pinBoard;
    Vector2Int port1;
    Vector2Int port2;
    engine::Vec2 worldPort1;  // board space
    engine::Vec2 worldPort2;
    TolkLib::Utils::Line soulLine;       // trimmed grid segment: the crossing tests use it
    TolkLib::Utils::Line worldSoulLine;  // untrimmed board-space segment
    engine::Ref<engine::LineRenderer> rendererLineBody;
    std::array<engine::Ref<engine::LineRenderer>, 2> rendererLineParts;
    engine::Ref<engine::LineRenderer> rendererLineSpring;
    engine::Ref<engine::PolygonCollider2D> collider;
    std::shared_ptr<RopeStatusBase> status;

    void Start() override;
    void Update() override;

    // Takes the ends and both lines from the rule core's rope, then builds the drawing.
    void SetConnectPort(const GridRope& rope);
    void InitComponent();

    // Ends the current state (unless it has ended) and starts a new T.
    template <class T>
    void GoStatus() {
        if (status && !status->isEnd) status->End();
        // The new state may switch again from its Start; this copy keeps it alive until then.
        auto next = std::make_shared<T>();
        next->rope = engine::Ref<PinRope>(this);
        status = next;
        next->Start();
    }

    // Both halves back to the straight rope.
    void ResumePartLine();
    void SetBodyVisible(bool visible);
    void SetPartsVisible(bool visible);

    // Hides the body when a twang is already running (one started in the frame of creation).
    void StartForCheckJoints();
    void CheckCreateJoints();
    // Twangs from the curve through `target` (board space).
    void StartSpring(engine::Vec2 target);
    void DrawSpringLine();
    void StopSpring();
    void RecycleSpring();
    void UpdateForCheckSpring();
    bool isRunningSpring() const { return _isRunningSpring; }
    // The joints of the running twang (those still alive).
    std::vector<engine::SpringJoint2D*> springJoints() const;

    engine::LineRenderer* CreateLine(const std::string& name);
    // The touch polygon around the rope, in board space.
    std::vector<engine::Vec2> CreateVerts() const;

    // Ends the display state and destroys the rope with its children.
    void Dispose();

private:
    std::vector<engine::Ref<engine::SpringJoint2D>> _springList;
    bool _isInitJoints = false;
    bool _isRunningSpring = false;
    float _lastSpringTime = -1.0f;
};
