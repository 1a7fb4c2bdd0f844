/*
 * Runs the screen shown after a sub-level: it displays the name and logo, offers the ways on and
 * sends the events that lead there. Awake dims the buttons and starts a timer, whose callback
 * connects and enables them, while InitData separately stores the config and close action and
 * chooses which buttons appear. That choice is kept in _isBackToSelect, which OnClickNext reads
 * later to pick between level selection and the next sub-level. Either click sets _isLeaving,
 * which blocks both handlers from then on.
 */
#include "game/pinboard/UIPinboardSingleClear.h"

#include "engine/anim/Tween.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ads/ADManager.h"
#include "game/config/LevelSubConfigData.h"
#include "game/config/LocalizationConfig.h"
#include "game/framework/ModuleEventManager.h"
#include "game/framework/ModuleEvents.h"
#include "game/framework/TimeCounter.h"
#include "game/pinboard/LevelUtils.h"
#include "game/pinboard/PinboardResUtils.h"
#include "game/save/PlayerUtils.h"
#include "game/ui/PanelAnimation.h"
#include "game/ui/UIAnimationEffect.h"
#include "game/ui/UIProcessor.h"
#include "game/util/DisplayUtils.h"

namespace {

void Dispatch(const std::shared_ptr<ModuleEvent>& evt) {
    ModuleEventManager::instance().dispatchEvent(evt);
}

void SetShown(engine::Component* component, bool shown) {
    if (component) component->gameObject()->SetActive(shown);
}

constexpr float DIMMED_LABEL_ALPHA = 0.45f;

// A button's label is the text on its child "Text".
engine::Text* LabelOf(const engine::Button* button) {
    engine::Transform* t = button->transform()->Find("Text");
    return t ? t->gameObject()->GetComponent<engine::Text>() : nullptr;
}

}  // namespace

void UIPinboardSingleClear::Awake() {
    // _buttonsReady starts as true, so this call gets past the equality check in SetButtonsReady
    // and really dims the buttons.
    SetButtonsReady(false);
    engine::Ref<UIPinboardSingleClear> self(this);
    // The callback holds a Ref and tests it before use, and OnDestroy disposes the counter, so a
    // screen destroyed during the delay is not called.
    _tc = TimeCounter::Create(
        BUTTON_DELAY_MS, true,
        [self] {
            if (UIPinboardSingleClear* screen = self.get()) screen->ConnectButtons();
        },
        "UIPinboardSingleClear");
    _tc->Start();
}

void UIPinboardSingleClear::OnDestroy() {
    if (_tc) _tc->dispose();
    _tc = nullptr;
}

void UIPinboardSingleClear::SetButtonsReady(bool ready) {
    if (ready == _buttonsReady) return;
    _buttonsReady = ready;
    for (const engine::Ref<engine::Button>* ref : {&btnNext, &btnReturn}) {
        engine::Button* button = ref->get();
        if (!button) continue;
        // The face takes the button's disabled tint; the label fades with it.
        button->SetInteractable(ready);
        if (engine::Text* label = LabelOf(button)) label->color.a = ready ? 1.0f : DIMMED_LABEL_ALPHA;
        // A button hidden by SetButtons is enabled without the pop. The two yoyo loops go up to
        // 1.08 and back, 0.12 seconds each way.
        if (ready && button->gameObject()->activeInHierarchy())
            engine::Tween::Scale(button->transform(), READY_SCALE, READY_SEC)
                .SetEase(engine::Ease::OutQuad)
                .SetLoops(2, engine::LoopType::Yoyo);
    }
}

// Listeners are added only once the delay is over, so an earlier tap has no handler to reach.
void UIPinboardSingleClear::ConnectButtons() {
    if (!btnReturn) return;
    SetButtonsReady(true);
    engine::Ref<UIPinboardSingleClear> self(this);
    btnReturn->onClick.AddListener([self] {
        if (self) self->OnClickReturn();
    });
    if (btnNext) {
        btnNext->onClick.AddListener([self] {
            if (self) self->OnClickNext();
        });
    }
}

void UIPinboardSingleClear::InitData(const LevelSubConfigData* cfg, std::function<void()> action) {
    _cfg = cfg;
    _closeAction = std::move(action);
    if (engine::Text* text = textLevel.get())
        text->text = cfg ? LocalizationConfig::Instance().GetStringWithSelf(cfg->name) : "";
    SetButtons();
    SetLogo();
}

void UIPinboardSingleClear::SetButtons() {
    if (engine::GameObject* marker = objAD.get()) marker->SetActive(false);
    const LevelSubConfigData* next = nullptr;
    // If the next sub-level is in the same level, both buttons show. If the solved one is in level
    // 3 and the next in level 4, or everything is passed, Next stands alone and leads to level
    // selection. With no next and not everything passed, only Return shows.
    const bool passAll = PlayerUtils::TryGetNextLevelSubConfig(_cfg, next);
    const bool otherLevel = next && _cfg && next->level != _cfg->level;
    _isBackToSelect = passAll || otherLevel;
    SetShown(btnNext.get(), passAll || next);
    SetShown(btnReturn.get(), !_isBackToSelect);
    // The advert marker was switched off above and returns only when Next would really start a
    // sub-level that has an advert.
    if (!_isBackToSelect && next && LevelUtils::LevelHasAD(next)) {
        if (engine::GameObject* marker = objAD.get()) marker->SetActive(true);
    }
}

void UIPinboardSingleClear::SetLogo() {
    engine::Image* image = imageLogo.get();
    std::shared_ptr<engine::Sprite> logo = PinboardResUtils::GetLevelLogo(_cfg);
    if (!image || !logo) return;
    image->sprite = logo;
    // The native size comes from the sprite, so it must follow the assignment. Without a logo the
    // image stays as it was.
    image->SetNativeSize();
    TolkLib::Utils::DisplayUtils::ApplyImagePivotToSprite(image, logo);
    image->gameObject()->SetActive(true);
}

void UIPinboardSingleClear::RunCloseAction() const {
    if (_closeAction) _closeAction();
}

void UIPinboardSingleClear::OnClickReturn() {
    if (_isLeaving) return;
    _isLeaving = true;
    // The callback captures a copy of the action rather than the screen, so it does not depend on
    // the screen still existing.
    std::function<void()> action = _closeAction;
    PanelAnimation::Close(effectAnim.get(), [action] {
        // Closed once the sub-level list has loaded, so the player never sees an empty screen.
        UIProcessor::closeEvtList.push_back(std::make_shared<MEvent_PinboardUIClearClose>());
        Dispatch(std::make_shared<MEvent_LevelUIResume>());
        if (action) action();
    });
}

void UIPinboardSingleClear::OnClickNext() {
    if (_isLeaving) return;
    _isLeaving = true;
    // On the way to level selection the close action is not run; the callback closes this screen
    // first and then opens the selection.
    if (_isBackToSelect) {
        PanelAnimation::Close(effectAnim.get(), [] {
            Dispatch(std::make_shared<MEvent_PinboardUIClearClose>());
            Dispatch(std::make_shared<MEvent_LevelUIOpen>());
        });
        return;
    }
    PanelAnimation::Close(effectAnim.get(),
                          [] { Dispatch(std::make_shared<MEvent_PinboardUIClearClose>()); });
    // Runs right after the closing animation is requested, outside its callback, and before the
    // next sub-level is looked up.
    RunCloseAction();
    const LevelSubConfigData* next = nullptr;
    PlayerUtils::TryGetNextLevelSubConfig(_cfg, next);
    if (!next) return;
    std::function<void()> action = _closeAction;
    // The first callback starts the next sub-level; the second goes back to the level UI and runs
    // the close action again, after its run above. NeedInterstitialAD is consulted only when
    // PlayNextLevel returns false.
    const bool asked = LevelUtils::PlayNextLevel(
        next,
        [next] {
            auto start = std::make_shared<MEvent_PinboardSingleGameStart>();
            start->subConfig = next;
            Dispatch(start);
        },
        [action] {
            Dispatch(std::make_shared<MEvent_LevelUIResume>());
            if (action) action();
        });
    if (!asked && LevelUtils::NeedInterstitialAD(next)) ADManager::Instance()->ShowInterstitial();
}
