#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

struct LevelSubConfigData;
class TimeCounter;
class UIAnimationEffect;

// The screen after an ordinary sub-level: its name and its level's logo, and the way on — the
// next sub-level (through its advert gate), back to the sub-level list, or the level selection
// after a level's last sub-level. Its buttons answer only after two seconds, so a tap meant for
// the board does not skip it; until then they show dimmed, then pop once as they come alive.
class UIPinboardSingleClear : public engine::Component {
public:
    static constexpr float BUTTON_DELAY_MS = 2000.0f;
    // The pop of a button coming alive: up to this scale and back.
    static constexpr float READY_SCALE = 1.08f;
    static constexpr float READY_SEC = 0.12f;

    engine::Ref<engine::Button> btnReturn;
    engine::Ref<engine::Button> btnNext;
    engine::Ref<engine::Text> textLevel;
    engine::Ref<engine::Text> textClear;
    engine::Ref<engine::Image> imageLogo;
    engine::Ref<engine::GameObject> objAD;
    engine::Ref<UIAnimationEffect> effectAnim;

    // cfg is the solved sub-level; action the play flow's close action.
    void InitData(const LevelSubConfigData* cfg, std::function<void()> action);

    bool isBackToSelect() const { return _isBackToSelect; }
    bool buttonsReady() const { return _buttonsReady; }

    void Awake() override;
    void OnDestroy() override;

private:
    void ConnectButtons();
    // Dimmed and deaf, or alive (with their pop).
    void SetButtonsReady(bool ready);
    void SetButtons();
    void SetLogo();
    void OnClickReturn();
    void OnClickNext();
    void RunCloseAction() const;

    const LevelSubConfigData* _cfg = nullptr;
    std::function<void()> _closeAction;
    bool _isBackToSelect = false;
    // A button has been answered: the screen is on its way out and ignores further taps.
    bool _isLeaving = false;
    bool _buttonsReady = true;
    std::shared_ptr<TimeCounter> _tc;
};
