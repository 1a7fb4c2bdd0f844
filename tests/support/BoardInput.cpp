#include "tests/support/BoardInput.h"

#include <cmath>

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

std::string BoardInput::MoveDrag(const Pinboard& board, const RopeChangeRecord& move) {
    const engine::Vec2 a = PinOnScreen(board, move.port1.x, move.port1.y);
    const engine::Vec2 b = PinOnScreen(board, move.port2.x, move.port2.y);
    const engine::Vec2 to = PinOnScreen(board, move.finalPort.x, move.finalPort.y);
    return "drag " + Pixel((a + b) * 0.5f) + " " + Pixel(to) + " 12";
}

std::optional<std::vector<RopeChangeRecord>> BoardInput::StoredSolution(const LevelSubConfigData& puzzle) {
    auto file = engine::Resources::Load<engine::TextAsset>("level_byte/" + puzzle.path);
    if (!file) return std::nullopt;
    std::optional<PinboardConfigData> data = PinboardConfigData::Decode(file->text());
    if (!data) return std::nullopt;
    return data->changeRopes;
}
