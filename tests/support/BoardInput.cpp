#include "tests/support/BoardInput.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/assets/Resources.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "game/config/LevelSubConfigData.h"
#include "game/pinboard/Pinboard.h"

std::string BoardInput::Pixel(engine::Vec2 screen) {
    return std::to_string(static_cast<int>(std::lround(screen.x))) + " " +
           std::to_string(static_cast<int>(std::lround(engine::Screen::height() - screen.y)));
}

engine::Vec2 BoardInput::PinOnScreen(const Pinboard& board, int x, int y) {
    const engine::Vec3 world = board.transPins->TransformPoint(board.GetPinPosition(x, y));
    return engine::Camera::main()->WorldToScreenPoint(world).xy();
}

namespace {

// Grid distance from p to the segment a-b (a point when a is b).
float Distance(engine::Vec2 p, Vector2Int a, Vector2Int b) {
    const engine::Vec2 from{static_cast<float>(a.x), static_cast<float>(a.y)};
    const engine::Vec2 along{static_cast<float>(b.x - a.x), static_cast<float>(b.y - a.y)};
    const float length2 = along.x * along.x + along.y * along.y;
    const float t =
        length2 > 0.0f ? std::clamp(((p - from).x * along.x + (p - from).y * along.y) / length2, 0.0f, 1.0f) : 0.0f;
    const engine::Vec2 d = p - (from + along * t);
    return std::sqrt(d.x * d.x + d.y * d.y);
}

// Where along the rope p1-p2 a player takes hold of it: the point nearest its middle among
// those farthest from every other rope and pin, so the touch finds this rope (its middle may
// lie on another rope or on a pin).
float HoldAt(const PinboardGrid& grid, Vector2Int p1, Vector2Int p2) {
    float best = 0.5f;
    float widest = -1.0f;
    for (const float t : {0.5f, 0.45f, 0.55f, 0.4f, 0.6f, 0.35f, 0.65f, 0.3f, 0.7f, 0.25f, 0.75f, 0.2f, 0.8f}) {
        const engine::Vec2 p{p1.x + (p2.x - p1.x) * t, p1.y + (p2.y - p1.y) * t};
        float gap = std::numeric_limits<float>::max();
        for (const GridRope& r : grid.ropeList()) {
            if ((r.port1 == p1 && r.port2 == p2) || (r.port1 == p2 && r.port2 == p1)) continue;
            gap = std::min(gap, Distance(p, r.port1, r.port2));
        }
        for (const Vector2Int pin : grid.GetAllShowingPin()) gap = std::min(gap, Distance(p, pin, pin));
        // Only a clearly wider gap moves the hold away from the middle.
        if (gap > widest + 0.05f) {
            widest = gap;
            best = t;
        }
    }
    return best;
}

}  // namespace

std::string BoardInput::MoveDrag(const Pinboard& board, const RopeChangeRecord& move) {
    const engine::Vec2 a = PinOnScreen(board, move.port1.x, move.port1.y);
    const engine::Vec2 b = PinOnScreen(board, move.port2.x, move.port2.y);
    const engine::Vec2 to = PinOnScreen(board, move.finalPort.x, move.finalPort.y);
    const float t = HoldAt(board.grid(), move.port1.ToVecInt(), move.port2.ToVecInt());
    return "drag " + Pixel(a + (b - a) * t) + " " + Pixel(to) + " 12";
}

std::optional<std::vector<RopeChangeRecord>> BoardInput::StoredSolution(const LevelSubConfigData& puzzle) {
    auto file = engine::Resources::Load<engine::TextAsset>("level_byte/" + puzzle.path);
    if (!file) return std::nullopt;
    std::optional<PinboardConfigData> data = PinboardConfigData::Decode(file->text());
    if (!data) return std::nullopt;
    return data->changeRopes;
}
