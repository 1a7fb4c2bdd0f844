#pragma once

#include <memory>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/level/IGuideStep.h"
#include "game/level/UIGuideMask.h"

// The step of the tutorial sub-levels: when a puzzle is ready, a forced tip (closing it shows
// the puzzle's hint) and the overlay over the board; on the very first run, a pointer at the
// first level of the level list.
class GuideForceHintStep : public engine::Component, public IGuideStep {
public:
    static constexpr std::string_view GUIDE_MASK_PATH = "UI/guide/GuideUIMask";
    static constexpr std::string_view END_TEXT = "指引结束，接下来请享受游戏吧";
    // Where the arrow and the finger sit from the first level cell's centre, in canvas units.
    static constexpr float ARROW_OFFSET_X = 43.0f;
    static constexpr float ARROW_OFFSET_Y = -78.0f;

    bool isPlaying = false;

    void Start() override;

    engine::GameObject* GetStepObject() override { return gameObject(); }
    void OnModuleEvent(const std::shared_ptr<ModuleEvent>& evt) override;
    void Dispose() override;

    void CheckIsPlaying();
    UIGuideMask* guideMask() const { return _guideMask.get(); }

private:
    void LoadGuideMask();
    void OnGuideMaskLoaded(engine::GameObject* go);
    void RemoveGuideMask();
    void HandleStartPlay();

    engine::Ref<UIGuideMask> _guideMask;
    // The mask template has been asked for; a close before it arrives cancels it.
    bool _isMaskLoading = false;
};
