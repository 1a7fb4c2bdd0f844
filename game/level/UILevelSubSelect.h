#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/anim/IAnimationEventReceiver.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LoopVerticalScrollRect.h"
#include "engine/ui/Text.h"
#include "game/ui/UIAnimationEffect.h"

struct LevelConfigData;
struct LevelSubConfigData;
class LoopLevelSubCfgDataSource;
class TimeCounter;

// The sub-level list of one level: a recycled row per sub-level in play order, the level's
// name, logo and stage pictures, and the way back to the level list. Its opening clip may call
// "ScrollToLast" to bring the frontier row into view.
class UILevelSubSelect : public engine::Component, public engine::IAnimationEventReceiver {
public:
    static constexpr std::string_view SCROLL_TO_LAST_EVENT = "ScrollToLast";
    static constexpr float SCROLL_DELAY_MS = 100.0f;
    static constexpr float SCROLL_SPEED = 3000.0f;

    engine::Ref<engine::Image> imageBg;
    engine::Ref<engine::Button> btnReturn;
    engine::Ref<engine::Text> textTitle;
    engine::Ref<engine::LoopVerticalScrollRect> scrollRect;
    engine::Ref<engine::Image> imageLevelLogo;
    engine::Ref<engine::Image> imageBackButton;
    engine::Ref<UIAnimationEffect> effectAnim;

    void Start() override;
    void OnDestroy() override;
    bool OnAnimationEvent(const engine::AnimationEvent& event) override;

    void InitData(const LevelConfigData* level);
    // Scrolls to the frontier row a moment later.
    void ScrollToLast();
    void OnClickReturn();
    void RefreshImageLogo();

private:
    void InitScroll();

    std::shared_ptr<LoopLevelSubCfgDataSource> _dataSource;
    std::vector<const LevelSubConfigData*> _configs;
    bool _isScrollInited = false;
    std::shared_ptr<TimeCounter> _timeCounter;
};
