#pragma once

#include <memory>
#include <string_view>

#include "engine/assets/Prefab.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

struct LevelConfigData;
class TimeCounter;

// One level on the level list: locked or unlocked look, the marker of the current level, and the
// unlock animation of a level just opened. A click opens the level's sub-level list.
class UILevelSelectCell : public engine::Component {
public:
    static constexpr std::string_view UNLOCK_ANIM_PATH = "UI/anim/cell_anim_unlock";
    static constexpr std::string_view UNLOCK_ANIM_NAME = "cell_anim_unlock";
    static constexpr std::string_view UNLOCK_VFX_PATH = "vfx/vfx_unlock_01";
    // Touches count only where the cell's picture is at least this opaque.
    static constexpr float HIT_ALPHA = 0.05f;
    static constexpr float UNLOCK_VFX_MS = 3000.0f;

    engine::Ref<engine::Text> textLv;
    engine::Ref<engine::Button> btnSelf;
    engine::Ref<engine::Transform> transLock;
    engine::Ref<engine::Transform> transPlay;
    std::shared_ptr<engine::Prefab> currentVfxTemplate;
    std::shared_ptr<engine::Sprite> spCurrentVfx;

    void Start() override;
    void OnDestroy() override;

    void SetData(const LevelConfigData* cfg, int index);
    void RefreshStatus();
    // Adds the current-level effect and its bouncing marker, once per cell.
    void PlayCurrent();
    void OnClickSelf();
    void PlayUnlockAnimation();

    const LevelConfigData* cfg() const { return _cfg; }
    int index() const { return _index; }
    engine::GameObject* unlockEffect() const { return _objUnlock.get(); }

private:
    void DisposeTimer();

    const LevelConfigData* _cfg = nullptr;
    int _index = -1;
    engine::Ref<engine::GameObject> _objCurrent;
    engine::Ref<engine::GameObject> _objUnlock;
    std::shared_ptr<TimeCounter> _tc;
};
