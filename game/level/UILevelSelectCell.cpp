/*
 * Shows one level of the level list as locked or unlocked, marks the level the player is on and
 * opens the level's sub-level list on a click. SetData stores the level and refreshes the look
 * from PlayerData, and it may be called repeatedly on the same cell. The marker and the unlock
 * effect are created on first need and kept in Refs. The unlock effect is switched off again by a
 * timer, which has to be disposed of with the cell.
 */
#include "game/level/UILevelSelectCell.h"

#include <string>

#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/config/GameLoader.h"
#include "game/config/LevelConfigData.h"
#include "game/config/LocalizationConfig.h"
#include "game/framework/ModuleEventManager.h"
#include "game/framework/ModuleEvents.h"
#include "game/framework/TimeCounter.h"
#include "game/level/LockedTap.h"
#include "game/save/PlayerData.h"
#include "game/ui/UIProcessor.h"

namespace {

constexpr float MARKER_Y = 80.0f;
constexpr float MARKER_BOUNCE_Y = 100.0f;
constexpr float MARKER_BOUNCE_SEC = 0.3f;

}  // namespace

void UILevelSelectCell::Start() {
    engine::Button* button = btnSelf.get();
    if (!button) return;
    // The button's target graphic is preferred; the image on the button's own object is the
    // fallback when that graphic is not an Image.
    if (auto* image = dynamic_cast<engine::Image*>(button->targetGraphic.get()))
        image->alphaHitTestMinimumThreshold = HIT_ALPHA;
    else if (auto* own = button->GetComponent<engine::Image>())
        own->alphaHitTestMinimumThreshold = HIT_ALPHA;
    engine::Ref<UILevelSelectCell> self(this);
    button->onClick.AddListener([self] {
        if (UILevelSelectCell* cell = self.get()) cell->OnClickSelf();
    });
}

void UILevelSelectCell::OnDestroy() {
    DisposeTimer();
}

// A null level leaves the old text and look in place, because RefreshStatus returns early without
// a level.
void UILevelSelectCell::SetData(const LevelConfigData* cfg, int index) {
    _cfg = cfg;
    _index = index;
    if (engine::Text* text = textLv.get(); text && cfg)
        text->text = LocalizationConfig::Instance().GetStringWithSelf(cfg->name);
    RefreshStatus();
}

void UILevelSelectCell::RefreshStatus() {
    if (!_cfg) return;
    const PlayerData* player = PlayerData::Instance();
    // The player's own level counts as unlocked: at level 5, cells with index 5 or less are open
    // and 6 is locked.
    const bool unlocked = player->level >= _cfg->index;
    if (engine::Transform* play = transPlay.get()) play->gameObject()->SetActive(unlocked);
    if (engine::Transform* lock = transLock.get()) lock->gameObject()->SetActive(!unlocked);
    if (player->level == _cfg->index && !player->isPass) PlayCurrent();
}

void UILevelSelectCell::PlayCurrent() {
    // RefreshStatus gets here on each refresh of the current level, so without this check effects
    // and markers would pile up on the cell.
    if (_objCurrent) return;
    if (currentVfxTemplate) currentVfxTemplate->Instantiate(gameObject());
    engine::RectTransform* marker = engine::RectTransform::Create("imageCurrent", transform());
    auto* image = marker->gameObject()->AddComponent<engine::Image>();
    image->sprite = spCurrentVfx;
    // The marker lies over the cell and must not take the clicks meant for the button.
    image->raycastTarget = false;
    if (spCurrentVfx) image->SetNativeSize();
    marker->localPosition = {0.0f, MARKER_Y, 0.0f};
    // The bounce runs from the position set above, 80, up to 100 in 0.3 seconds and back in the
    // same time, without end.
    engine::Tween::LocalMoveY(marker, MARKER_BOUNCE_Y, MARKER_BOUNCE_SEC)
        .SetEase(engine::Ease::Linear)
        .SetLoops(-1, engine::LoopType::Yoyo);
    _objCurrent = engine::Ref<engine::GameObject>(marker->gameObject());
}

void UILevelSelectCell::OnClickSelf() {
    if (!_cfg) return;
    // A locked level opens too (its puzzles all show as locked); the cell says what opens it.
    if (PlayerData::Instance()->level < _cfg->index) LockedTap::Answer(transform(), LockedTap::LEVEL_TEXT);
    // The level list's close event is queued before the open event is dispatched, so it is already
    // in the list when the open event's handlers run.
    UIProcessor::closeEvtList.push_back(std::make_shared<MEvent_LevelUIClose>());
    auto open = std::make_shared<MEvent_LevelUISubOpen>();
    open->level = _cfg;
    ModuleEventManager::instance().dispatchEvent(open);
}

// The clip and the effect are independent: if one cannot be loaded, the other still plays.
void UILevelSelectCell::PlayUnlockAnimation() {
    auto* anim = GetComponent<engine::Animation>();
    if (!anim) {
        anim = gameObject()->AddComponent<engine::Animation>();
        anim->playAutomatically = false;
    }
    const std::string clipName(UNLOCK_ANIM_NAME);
    auto clip = std::dynamic_pointer_cast<engine::AnimationClip>(
        GameLoader::Instance()->LoadObjectSync(std::string(UNLOCK_ANIM_PATH)));
    if (clip) {
        anim->AddClip(clip, clipName);
        anim->clip = clip;
        anim->Play(clipName);
    }
    // The effect is created once; a replay switches the existing object on again.
    if (!_objUnlock) {
        auto prefab = std::dynamic_pointer_cast<engine::Prefab>(
            GameLoader::Instance()->LoadObjectSync(std::string(UNLOCK_VFX_PATH)));
        if (engine::GameObject* vfx = prefab ? prefab->Instantiate(gameObject()) : nullptr)
            _objUnlock = engine::Ref<engine::GameObject>(vfx);
    }
    if (engine::GameObject* vfx = _objUnlock.get()) {
        vfx->SetActive(true);
        vfx->transform()->SetParent(transform(), false);
    }
    // A timer left from an earlier play would hide the effect too soon in the new one.
    DisposeTimer();
    engine::Ref<UILevelSelectCell> self(this);
    _tc = TimeCounter::Create(
        UNLOCK_VFX_MS, true,
        [self] {
            UILevelSelectCell* cell = self.get();
            if (!cell) return;
            // The effect is hidden after 3000 ms rather than destroyed, so that the next play can
            // reuse it.
            if (engine::GameObject* vfx = cell->_objUnlock.get()) vfx->SetActive(false);
            cell->_tc = nullptr;
        },
        "UILevelSelectCell");
    _tc->Start();
}

// Clearing the pointer makes a second call harmless, and the cell may be destroyed without the
// timer ever having been made.
void UILevelSelectCell::DisposeTimer() {
    if (_tc) _tc->dispose();
    _tc = nullptr;
}
