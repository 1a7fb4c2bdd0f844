/*
 * Draws one rope with four lines that share its end points: the body, two halves and the twang
 * line. SetConnectPort stores the geometry and InitComponent builds or realigns the lines and the
 * touch polygon. StartSpring hides the body and scatters joints along a curve, Update redraws the
 * twang line through them, and StopSpring returns the joints to the pool and shows the body. The
 * display state runs beside this, with its own Update called first.
 */
#include "game/pinboard/PinRope.h"

#include <cmath>
#include <numbers>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/SpringJoint2D.h"
#include "engine/render/LineRenderer.h"
#include "game/framework/TimeUtil.h"
#include "game/pinboard/Pinboard.h"
#include "game/pinboard/RopeNormalStatus.h"
#include "game/util/DisplayUtils.h"
#include "game/util/ObjectPool.h"

using TolkLib::Utils::Line;

namespace {

void SetStraight(engine::LineRenderer* line, engine::Vec2 from, engine::Vec2 to) {
    if (line == nullptr) return;
    line->positions.assign({engine::Vec3(from), engine::Vec3(to)});
}

void SetVisible(engine::LineRenderer* line, bool visible) {
    if (line != nullptr) line->SetEnabled(visible);
}

// A line of slope k through the point, as an untrimmed copy of `like` (only k and b matter for
// an intersection without cut).
Line ThroughPoint(const Line& like, double k, double x, double y) {
    Line l = like;
    l.k = k;
    // Solves y = kx + b for b: slope 2 through (1, 5) gives b = 3.
    l.b = y - k * x;
    return l;
}

}  // namespace

void PinRope::Start() {
    GoStatus<RopeNormalStatus>();
    StartForCheckJoints();
}

void PinRope::Update() {
    if (status) {
        // The state may call GoStatus from its own Update, which replaces status; this copy keeps
        // the old state alive until the call returns.
        std::shared_ptr<RopeStatusBase> current = status;
        current->Update();
    }
    UpdateForCheckSpring();
}

void PinRope::SetConnectPort(const GridRope& rope) {
    port1 = rope.port1;
    port2 = rope.port2;
    worldPort1 = rope.worldSoulLine.p1;
    worldPort2 = rope.worldSoulLine.p2;
    soulLine = rope.soulLine;
    worldSoulLine = rope.worldSoulLine;
    // Last, because the lines and the polygon are built from the fields set above.
    InitComponent();
}

engine::LineRenderer* PinRope::CreateLine(const std::string& lineName) {
    auto* go = engine::GameObject::Create(lineName, gameObject());
    auto* line = go->AddComponent<engine::LineRenderer>();
    // pinBoard has to be set before the lines are first made: material and width are applied here
    // only, and a board assigned later would not supply them.
    const Pinboard* board = pinBoard.get();
    if (board != nullptr) {
        line->sharedMaterial = board->matRope;
        line->SetWidth(board->ropeRendererWidth);
    }
    line->textureMode = engine::LineRenderer::TextureMode::Tile;
    // Points are relative to the rope's object, so the lines follow it when it moves.
    line->useWorldSpace = false;
    line->numCornerVertices = 0;
    return line;
}

void PinRope::InitComponent() {
    // The lines are made once. Further calls, as after a change of ports, only lay them straight
    // between the new ends and leave their visibility alone.
    if (!rendererLineBody) {
        rendererLineBody = CreateLine("lineBody");
        rendererLineSpring = CreateLine("lineSpring");
        rendererLineParts[0] = CreateLine("lineParts1");
        rendererLineParts[1] = CreateLine("lineParts2");
        SetPartsVisible(false);
        SetVisible(rendererLineSpring.get(), false);
    }
    if (!collider) collider = gameObject()->AddComponent<engine::PolygonCollider2D>();
    const Pinboard* board = pinBoard.get();
    SetStraight(rendererLineBody.get(), worldPort1, worldPort2);
    SetStraight(rendererLineSpring.get(), worldPort1, worldPort2);
    for (auto& part : rendererLineParts) SetStraight(part.get(), worldPort1, worldPort2);
    if (board != nullptr) {
        rendererLineBody->sortingOrder = board->sortLine;
        rendererLineSpring->sortingOrder = board->sortLine;
        for (auto& part : rendererLineParts) part->sortingOrder = board->sortLinePart;
    }
    // Replaces path 0, so the touch area follows the ports on every call; without a board the path
    // is empty.
    collider->SetPath(0, CreateVerts());
}

std::vector<engine::Vec2> PinRope::CreateVerts() const {
    const Pinboard* board = pinBoard.get();
    if (board == nullptr) return {};
    // The ends come from the board's pin positions, while the case below is chosen by the slope of
    // the grid line, soulLine.
    const Line q(board->GetPinPosition(port1).xy(), board->GetPinPosition(port2).xy());
    const float w = board->ropeWidth;
    const double ks = soulLine.k;
    auto point = [](double x, double y) {
        return engine::Vec2(static_cast<float>(x), static_cast<float>(y));
    };
    // A vertical rope has no finite slope, so its box is written out directly. At x = 2 from y = 1
    // to 4 with w = 0.25 the corners are (1.75, 1), (1.75, 4), (2.25, 4) and (2.25, 1).
    if (std::isinf(ks)) {
        return {point(q.bigX - w, q.minY), point(q.bigX - w, q.bigY), point(q.minX + w, q.bigY),
                point(q.minX + w, q.minY)};
    }
    // A level rope is also written out, since the perpendicular used further down would have no
    // finite slope.
    if (ks == 0.0) {
        return {point(q.minX, q.bigY - w), point(q.bigX, q.bigY - w), point(q.bigX, q.minY + w),
                point(q.minX, q.minY + w)};
    }
    // Two parallels shifted vertically by the half-width, cut by perpendiculars at the ends.
    const float widthAlong = w * std::fabs(static_cast<float>(ks));
    // The tangent equals 1/k, so while both slopes agree d has the size of w and the sign of k.
    // With w = 0.2, slope 1 gives 0.2 and slope -1 gives -0.2, which puts t1 below a rising rope
    // but above a falling one.
    const double d = std::tan(std::numbers::pi / 2.0 - std::atan(q.k)) * static_cast<double>(widthAlong);
    Line t1 = q;
    t1.b = q.b - d;
    Line t2 = q;
    t2.b = q.b + d;
    // A quarter turn on from the rope, which is -1/k: slope 2 gives -0.5.
    const double kp = std::tan(std::atan(q.k) + std::numbers::pi / 2.0);
    // A rising rope runs from lower left to upper right, a falling one from upper left to lower
    // right, so the end points pair up differently. The corner order differs too, because t1 and
    // t2 change sides; both lists go counter-clockwise.
    if (ks > 0.0) {
        const Line e1 = ThroughPoint(q, kp, q.minX, q.minY);
        const Line e2 = ThroughPoint(q, kp, q.bigX, q.bigY);
        return {e1.GetItPoint(t1, false), e2.GetItPoint(t1, false), e2.GetItPoint(t2, false),
                e1.GetItPoint(t2, false)};
    }
    const Line e1 = ThroughPoint(q, kp, q.minX, q.bigY);
    const Line e2 = ThroughPoint(q, kp, q.bigX, q.minY);
    return {e2.GetItPoint(t1, false), e1.GetItPoint(t1, false), e1.GetItPoint(t2, false),
            e2.GetItPoint(t2, false)};
}

void PinRope::ResumePartLine() {
    for (auto& ref : rendererLineParts) {
        engine::LineRenderer* part = ref.get();
        if (part == nullptr) continue;
        // Undoes any corner rounding set on a half, back to the value CreateLine gives.
        part->numCornerVertices = 0;
        SetStraight(part, worldPort1, worldPort2);
    }
}

void PinRope::SetBodyVisible(bool visible) {
    SetVisible(rendererLineBody.get(), visible);
}

void PinRope::SetPartsVisible(bool visible) {
    for (auto& part : rendererLineParts) SetVisible(part.get(), visible);
}

void PinRope::StartForCheckJoints() {
    if (_isRunningSpring) SetBodyVisible(false);
}

void PinRope::CheckCreateJoints() {
    // A twang restarted before the last one ended keeps its joints; StartSpring just moves them
    // onto the new curve.
    if (_isInitJoints) return;
    _isInitJoints = true;
    _springList.clear();
    const Pinboard* board = pinBoard.get();
    const engine::Transform* ropes =
        board != nullptr && board->transRopes ? board->transRopes.get() : nullptr;
    TolkLib::ObjectPool* pool = TolkLib::ObjectPool::Instance();
    for (int i = 0; i < jointCount; ++i) {
        auto* joint = pool->Get<engine::SpringJoint2D>(SPRING_POOL_KEY);
        engine::GameObject* go = nullptr;
        if (joint == nullptr) {
            go = engine::GameObject::Create("joint" + std::to_string(i));
            auto* body = go->AddComponent<engine::Rigidbody2D>();
            // No gravity, so a joint does not sag away from the rope.
            body->gravityScale = 0.0f;
            joint = go->AddComponent<engine::SpringJoint2D>();
        } else {
            go = joint->gameObject();
            // StopSpring leaves bodies static before they go to the pool, so a reused one must be
            // made movable again.
            if (auto* body = go->GetComponent<engine::Rigidbody2D>())
                body->bodyType = engine::RigidbodyType2D::Dynamic;
        }
        joint->autoConfigureConnectedAnchor = false;
        joint->autoConfigureDistance = false;
        go->transform()->SetParent(transform(), false);
        // Spreads the anchors evenly from port to port. With 15 joints, number 0 sits on port 1,
        // number 7 at 7/14 = 0.5 in the middle and number 14 on port 2. A single joint takes 0,
        // which avoids a division by zero.
        const float a = jointCount > 1 ? static_cast<float>(i) / static_cast<float>(jointCount - 1) : 0.0f;
        const engine::Vec2 local = worldPort1 - (worldPort1 - worldPort2) * a;
        // The anchor is needed in world space, so the board-space point goes through the ropes'
        // parent when there is one.
        const engine::Vec3 world =
            ropes != nullptr ? ropes->TransformPoint(engine::Vec3(local)) : engine::Vec3(local);
        joint->connectedAnchor = world.xy();
        go->transform()->localPosition = world;
        // Zero rest length: the spring pulls the joint right onto its anchor.
        joint->distance = 0.0f;
        joint->frequency = springFrequency;
        _springList.emplace_back(joint);
    }
}

void PinRope::StartSpring(engine::Vec2 target) {
    CheckCreateJoints();
    const std::vector<engine::Vec3> curve = TolkLib::Utils::DisplayUtils::GetBezierList(
        jointCount, engine::Vec3(worldPort1), engine::Vec3(target), engine::Vec3(worldPort2));
    // Point i of the curve belongs to joint i; the shorter list sets the end.
    for (size_t i = 0; i < _springList.size() && i < curve.size(); ++i) {
        engine::SpringJoint2D* joint = _springList[i].get();
        if (joint == nullptr) continue;
        // The previous twang may have left the frequency raised, so each one starts from the base
        // value.
        joint->frequency = springFrequency;
        if (auto* body = joint->GetComponent<engine::Rigidbody2D>())
            body->bodyType = engine::RigidbodyType2D::Dynamic;
        joint->transform()->localPosition = curve[i];
    }
    SetBodyVisible(false);
    DrawSpringLine();
    SetVisible(rendererLineSpring.get(), true);
    _isRunningSpring = true;
    // A restart also resets the clock, giving the new twang its full springStopTime.
    _lastSpringTime = TimeUtil::shareRealTimeSincePlay;
}

void PinRope::DrawSpringLine() {
    engine::LineRenderer* line = rendererLineSpring.get();
    if (!_isRunningSpring || line == nullptr) return;
    line->positions.clear();
    // The line is rebuilt as port, joints, port, so both ends stay fixed while the points between
    // them wobble. Joints that are gone are skipped.
    line->positions.emplace_back(worldPort1);
    for (const auto& ref : _springList) {
        if (const engine::SpringJoint2D* joint = ref.get())
            line->positions.push_back(joint->transform()->localPosition);
    }
    line->positions.emplace_back(worldPort2);
}

void PinRope::UpdateForCheckSpring() {
    // -1 marks that no twang has been timed.
    if (_lastSpringTime == -1.0f || !_isRunningSpring) return;
    const float elapsed = TimeUtil::shareRealTimeSincePlay - _lastSpringTime;
    if (elapsed > springStopTime) {
        StopSpring();
        return;
    }
    DrawSpringLine();
    const float rampStart = 0.3f * springStopTime;
    if (elapsed > rampStart) {
        // Rises linearly from one to three times springFrequency over the last 70 percent of the
        // twang. With the defaults the ramp starts at 0.39 s with 4, reaches 8 at 0.845 s and 12
        // at 1.3 s.
        const float frequency =
            (elapsed - rampStart) / (0.7f * springStopTime) * (2.0f * springFrequency) + springFrequency;
        for (const auto& ref : _springList) {
            if (engine::SpringJoint2D* joint = ref.get()) joint->frequency = frequency;
        }
    }
}

void PinRope::StopSpring() {
    _isRunningSpring = false;
    _lastSpringTime = -1.0f;
    // With no joints out there is nothing to park, so a call without a twang just swaps the lines'
    // visibility.
    if (_isInitJoints) {
        for (const auto& ref : _springList) {
            engine::SpringJoint2D* joint = ref.get();
            if (joint == nullptr) continue;
            // Static first, so physics no longer moves a joint that is being put on its anchor and
            // handed to the pool.
            if (auto* body = joint->GetComponent<engine::Rigidbody2D>())
                body->bodyType = engine::RigidbodyType2D::Static;
            joint->transform()->SetPosition(engine::Vec3(joint->connectedAnchor));
        }
        RecycleSpring();
    }
    SetVisible(rendererLineSpring.get(), false);
    SetBodyVisible(true);
}

void PinRope::RecycleSpring() {
    if (!_isInitJoints) return;
    TolkLib::ObjectPool* pool = TolkLib::ObjectPool::Instance();
    for (const auto& ref : _springList) {
        if (engine::SpringJoint2D* joint = ref.get()) pool->Push(SPRING_POOL_KEY, joint);
    }
    // List and flag are cleared together; the next CheckCreateJoints then fetches a fresh set
    // instead of using joints another rope may have taken.
    _springList.clear();
    _isInitJoints = false;
}

std::vector<engine::SpringJoint2D*> PinRope::springJoints() const {
    std::vector<engine::SpringJoint2D*> joints;
    for (const auto& ref : _springList) {
        // Borrowed pointers: once the twang stops the joints belong to the pool again, so they
        // should not be kept.
        if (engine::SpringJoint2D* joint = ref.get()) joints.push_back(joint);
    }
    return joints;
}

void PinRope::Dispose() {
    if (status) {
        // Moved out first, so status is already empty while End runs and the local copy keeps the
        // state alive.
        std::shared_ptr<RopeStatusBase> current = std::move(status);
        current->End();
    }
    engine::Destroy(gameObject());
    pinBoard = nullptr;
}
