#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/rules/RopeChangeRecord.h"
#include "game/rules/Vector2Int.h"

namespace engine {
class Material;
class Prefab;
class SpriteRenderer;
class Transform;
}  // namespace engine

namespace PinboardGame::Mode {
class ModeControlBase;
}

class AnimeOncePlayer;
class EffectColor;
class Pinboard;

// Plays one puzzle: the player's board, the target board, and the current interaction mode.
// Each frame (while enabled) it turns the first touch into trigger down, held and trigger up
// for the mode, and shows the cross symbols over the halves of a held rope that would cross
// another rope. It reports what happens through the five callbacks its owner sets.
class PinboardSingleGame : public engine::Component {
public:
    engine::Ref<Pinboard> pinboardGame;
    engine::Ref<Pinboard> pinboardLoad;
    std::shared_ptr<PinboardGame::Mode::ModeControlBase> modeControl;

    std::function<void()> OnMatchGame;
    std::function<void(Vector2Int port1, Vector2Int port2, bool isRedo)> OnRopeSpring;
    std::function<void(Vector2Int port1, Vector2Int port2)> OnDragRope;
    std::function<void(const RopeChangeRecord& record)> OnRopeSetPin;
    std::function<void()> OnBreakHint;

    engine::Ref<engine::Transform> transHint;
    std::shared_ptr<engine::Material> matHint;
    std::shared_ptr<engine::Prefab> hintPinTemplate;
    engine::Ref<engine::SpriteRenderer> srBackground;
    engine::Ref<engine::SpriteRenderer> srBackgroundTop;
    // Pin effects played by the owner: rings on a held rope's end pins, a press on a new corner.
    engine::Ref<AnimeOncePlayer> pin1Anim;
    engine::Ref<AnimeOncePlayer> pin2Anim;
    engine::Ref<AnimeOncePlayer> pinSetAnim;
    // Takes the colour of the level's rope.
    engine::Ref<EffectColor> effectColor;

    void Awake() override;
    void Update() override;

    void SetModeStart();
    void SetModeHint();
    // Back to free play; coming from the hint mode, its moves are kept.
    void ChangeToModeStart();
    void SetModeDisable();
    // Twangs the rope of an undone move toward its former corner.
    void PlayRedoSpring(const std::optional<RopeChangeRecord>& record);

    bool isTouchDown() const { return _isTouchDown; }

private:
    void UpdateForCheckTouch();
    void UpdateForHeld();
    void UpdateForShowRopeCross();
    void SwitchMode(std::shared_ptr<PinboardGame::Mode::ModeControlBase> next);
    template <class T>
    std::shared_ptr<T> NewPlayMode();

    bool _isTouchDown = false;
};
