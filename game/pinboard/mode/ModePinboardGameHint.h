#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Vec3.h"
#include "game/pinboard/mode/ModePinboardControl.h"
#include "game/rules/RopeChangeRecord.h"

namespace engine {
class GameObject;
class Material;
class Prefab;
class Transform;
}  // namespace engine

namespace PinboardGame::Mode {

// Guided play: shows the next move of the stored solution (the rope marked, a symbol travelling
// from the rope to the corner, a marker on the corner) and follows the player through it move
// by move; any other move breaks the hint.
class ModePinboardGameHint : public ModePinboardControl {
public:
    using ModePinboardControl::ModePinboardControl;

    std::vector<RopeChangeRecord> resultList;
    size_t currentIndex = 0;
    engine::Ref<Pinboard> pinboardTarget;
    std::function<void()> OnMatched;
    std::function<void()> OnBreakHint;
    std::shared_ptr<engine::Material> matHint;
    engine::Ref<engine::Transform> transSymbol;
    std::shared_ptr<engine::Prefab> hintPinTemplate;
    engine::Ref<PinRope> currentHintRope;

    void End() override;
    void OnTriggerDown() override;
    void OnTriggerUp() override;

    void ShowHintNext();
    void HideHint();

    // The marker on the hinted corner, once made.
    engine::GameObject* hintPin() const { return _goHintPin.get(); }

private:
    void RestoreHintRope();
    // The symbol's art stands up and right of the point it travels; beside a pin of the
    // board's right column or top row it goes to the left or below, so it stays on the board.
    void TurnSymbolInward(const Pinboard& board, engine::Vec3 corner);

    engine::Ref<engine::GameObject> _goHintPin;
    std::shared_ptr<engine::Material> _originMat;
};

}  // namespace PinboardGame::Mode
