/*
 * Guides the player through the forced sub-levels, driven by module events that GuideProcessor
 * passes on. A puzzle that is ready leads through CheckIsPlaying to HandleStartPlay, which picks a
 * tip by sub-level and asks for the overlay by event. Separately, the level list opening on the
 * first sub-level loads a pointer at its first cell, and the list closing removes it. Dispose must
 * run before the object is destroyed, since it takes the pointer and the overlay off the screen.
 */
#include "game/level/GuideForceHintStep.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "game/config/GuideConfig.h"
#include "game/config/LevelSubConfig.h"
#include "game/config/LocalizationConfig.h"
#include "game/level/GuideHighlightMask.h"
#include "game/level/UILevelSelect.h"
#include "game/level/UILevelSelectCell.h"
#include "game/pinboard/PinboardProcessor.h"
#include "game/save/PlayerData.h"
#include "game/ui/CommonUI.h"
#include "game/ui/LayerManager.h"

namespace {

// Tip 1006 is the one about crossing ropes, taught on the third puzzle.
constexpr int TIP_CROSSING = 1006;

std::string Localised(const std::string& source) {
    return LocalizationConfig::Instance().GetStringWithSelf(source);
}

std::string Tip(int index) {
    return Localised(GuideConfig::Instance().GetDesc(index));
}

template <class T>
void Dispatch() {
    ModuleEventManager::instance().dispatchEvent(std::make_shared<T>());
}

}  // namespace

void GuideForceHintStep::Start() {
    CheckIsPlaying();
}

// The pointer follows the level list whether or not a puzzle is running. The end of a game clears
// isPlaying, so the next ready event shows the tip again; a ready event during play is ignored.
void GuideForceHintStep::OnModuleEvent(const std::shared_ptr<ModuleEvent>& evt) {
    if (evt->Is<MEvent_LevelUIOpened>() &&
        PlayerData::Instance()->subLevel == LevelSubConfig::FIRST_SUB_LEVEL_ID)
        LoadGuideMask();
    if (evt->Is<MEvent_LevelUIClose>()) RemoveGuideMask();
    if (isPlaying) {
        if (evt->Is<MEvent_PinboardSingleGameEnd>()) isPlaying = false;
    } else if (evt->Is<MEvent_PinboardSingleGameReady>()) {
        CheckIsPlaying();
    }
}

// Start calls this too, so a step created while a puzzle is already running still begins. The
// isPlaying check keeps a later ready event from showing the tip twice.
void GuideForceHintStep::CheckIsPlaying() {
    if (isPlaying || !PinboardProcessor::isPlaying) return;
    isPlaying = true;
    HandleStartPlay();
}

void GuideForceHintStep::Dispose() {
    RemoveGuideMask();
    SetHUDTips("");
    Dispatch<MEvent_GuideSingleGameHide>();
}

void GuideForceHintStep::LoadGuideMask() {
    // The level list can announce itself again while the pointer is up: one pointer is enough.
    if (_isMaskLoading || _guideMask) return;
    // Set before the request, because the callback accepts the object only while this flag is up.
    _isMaskLoading = true;
    engine::Ref<GuideForceHintStep> self(this);
    CommonUI::LoadUI(
        std::string(GUIDE_MASK_PATH),
        [self](engine::GameObject* go) {
            // The object is destroyed if the step is gone or the list has closed. If the list
            // closes and reopens during a load, two requests are out: the first to arrive is kept
            // and lowers the flag, and the second is destroyed.
            if (GuideForceHintStep* step = self.get(); step && step->_isMaskLoading)
                step->OnGuideMaskLoaded(go);
            else
                engine::Destroy(go);
        },
        true, false);
}

void GuideForceHintStep::OnGuideMaskLoaded(engine::GameObject* go) {
    _isMaskLoading = false;
    auto* mask = go->GetComponent<UIGuideMask>();
    if (!mask) {
        // Nothing could ever take it off the screen again.
        engine::Log::Write("LoadUI : " + std::string(GUIDE_MASK_PATH) + " has no UIGuideMask");
        engine::Destroy(go);
        return;
    }
    UIContainer* container = LayerManager::instance().uiContainer();
    engine::GameObject* popUp = container ? container->GetPopUpLayer() : nullptr;
    UILevelSelect* levelSelect = popUp ? popUp->GetComponentInChildren<UILevelSelect>(true) : nullptr;
    if (levelSelect) {
        UILevelSelectCell* cell = levelSelect->GetFirstCell();
        // A list without cells leaves the pointer with no target.
        mask->SetTarget(cell ? dynamic_cast<engine::RectTransform*>(cell->transform()) : nullptr);
        // With its object inactive the highlight neither dims the screen nor catches touches, so
        // the list stays usable around the pointer.
        if (GuideHighlightMask* highlight = mask->mask.get()) highlight->gameObject()->SetActive(false);
        mask->arrowOffsetX = ARROW_OFFSET_X;
        mask->arrowOffsetY = ARROW_OFFSET_Y;
        // The pointer passes under the list's top bar with its cell.
        mask->SetClipArea(levelSelect->transListArea.get());
    }
    if (container) container->AddPopUp(go);
    _guideMask = engine::Ref<UIGuideMask>(mask);
}

void GuideForceHintStep::RemoveGuideMask() {
    // Lowering the flag makes a load still under way destroy its object on arrival.
    _isMaskLoading = false;
    UIGuideMask* mask = _guideMask.get();
    _guideMask.Reset();
    if (!mask) return;
    engine::GameObject* go = mask->gameObject();
    if (UIContainer* container = LayerManager::instance().uiContainer()) container->RemovePopUp(go, false);
    engine::Destroy(go);
}

// The first four sub-levels open a tip, and the first two also put it on the HUD. Any other
// sub-level gets the hint at once, with no tip to close first.
void GuideForceHintStep::HandleStartPlay() {
    const int frontier = PlayerData::Instance()->subLevel;
    std::string content;
    switch (frontier) {
        case LevelSubConfig::FIRST_SUB_LEVEL_ID:
        case LevelSubConfig::SECOND_SUB_LEVEL_ID:
            // For these two the sub-level id is also the index of the tip.
            content = Tip(frontier);
            SetHUDTips(content);
            break;
        case LevelSubConfig::THIRD_SUB_LEVEL_ID:
            content = Tip(TIP_CROSSING);
            break;
        case LevelSubConfig::FOUTH_SUB_LEVEL_ID:
            content = Localised(std::string(END_TEXT));
            break;
        default:
            Dispatch<MEvent_PinboardHint>();
            Dispatch<MEvent_GuideSingleGameShow>();
            return;
    }
    auto open = std::make_shared<MEvent_GuideForceTipsOpen>();
    open->content = content;
    open->levelIndex = frontier;
    // Captures nothing, so it can outlive this step. The sub-level is read when the tip closes,
    // and the fourth one, whose tip ends the tutorial, gets no hint.
    open->closeCall = [] {
        if (PlayerData::Instance()->subLevel != LevelSubConfig::FOUTH_SUB_LEVEL_ID)
            Dispatch<MEvent_PinboardHint>();
    };
    ModuleEventManager::instance().dispatchEvent(open);
    Dispatch<MEvent_GuideSingleGameShow>();
}
