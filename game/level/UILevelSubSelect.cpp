/*
 * Lists the sub-levels of one level in a recycling scroll list, dresses the screen in that level's
 * pictures and leads back to the level list. InitData supplies the rows, and the scroll list is
 * set up as soon as both the rows and the widget are there, whether Start or InitData runs first.
 * A "ScrollToLast" animation event starts a short timer whose callback scrolls to the player's
 * sub-level. That timer belongs to the screen and is disposed of with it.
 */
#include "game/level/UILevelSubSelect.h"

#include <string>

#include "engine/ui/RectTransform.h"
#include "game/config/LevelConfig.h"
#include "game/config/LevelSubConfig.h"
#include "game/config/LocalizationConfig.h"
#include "game/framework/ModuleEventManager.h"
#include "game/framework/ModuleEvents.h"
#include "game/framework/TimeCounter.h"
#include "game/level/LoopLevelSubCfgDataSource.h"
#include "game/pinboard/PinboardResUtils.h"
#include "game/save/PlayerData.h"
#include "game/ui/UIProcessor.h"
#include "game/util/DisplayUtils.h"

void UILevelSubSelect::Start() {
    if (engine::Button* back = btnReturn.get()) {
        engine::Ref<UILevelSubSelect> self(this);
        back->onClick.AddListener([self] {
            if (UILevelSubSelect* screen = self.get()) screen->OnClickReturn();
        });
    }
    InitScroll();
}

void UILevelSubSelect::OnDestroy() {
    if (_timeCounter) _timeCounter->dispose();
    _timeCounter = nullptr;
}

// The return value tells whether the event was handled here; events with other names are left
// alone.
bool UILevelSubSelect::OnAnimationEvent(const engine::AnimationEvent& event) {
    if (event.functionName != SCROLL_TO_LAST_EVENT) return false;
    ScrollToLast();
    return true;
}

void UILevelSubSelect::InitData(const LevelConfigData* level) {
    if (!level) return;
    if (engine::Text* title = textTitle.get())
        title->text = LocalizationConfig::Instance().GetStringWithSelf(level->name);
    const LevelSubConfig::Rows* rows = LevelSubConfig::Instance().GetGroupCfgs(level->index);
    // A level without rows gives an empty list, which InitScroll and RefreshImageLogo both skip.
    _configs = rows ? *rows : std::vector<const LevelSubConfigData*>();
    InitScroll();
    if (engine::LoopVerticalScrollRect* scroll = scrollRect.get()) scroll->RefreshCells();
    RefreshImageLogo();
}

// The early return leaves the flag unset, so a call made before the rows or the widget exist does
// not use up the one setup.
void UILevelSubSelect::InitScroll() {
    engine::LoopVerticalScrollRect* scroll = scrollRect.get();
    if (_isScrollInited || _configs.empty() || !scroll) return;
    _isScrollInited = true;
    _dataSource = std::make_shared<LoopLevelSubCfgDataSource>(_configs);
    // The source and the count have to be in place before RefillCells, which builds the visible
    // rows from them.
    scroll->dataSource = _dataSource;
    scroll->totalCount = static_cast<int>(_configs.size());
    scroll->RefillCells();
}

void UILevelSubSelect::RefreshImageLogo() {
    if (_configs.empty()) return;
    // The level is found through its first row, so the logo and the stage pictures come from the
    // same sub-level data.
    const LevelSubConfigData* first = _configs.front();
    const LevelConfigData* level = LevelConfig::Instance().GetCfg(first->level);
    if (!level) return;
    if (engine::Image* logo = imageLevelLogo.get()) {
        if (auto sprite = PinboardResUtils::GetLevelLogo(level)) {
            logo->gameObject()->SetActive(true);
            logo->sprite = sprite;
            logo->SetNativeSize();
            TolkLib::Utils::DisplayUtils::ApplyImagePivotToSprite(logo, sprite);
            // The scale is applied to the native size set just above, so repeated calls do not add
            // up: a 400 by 200 logo at scale 0.5 comes out as 200 by 100 each time.
            logo->rectTransform()->sizeDelta = logo->rectTransform()->sizeDelta * level->scale;
        } else {
            // A level without a logo hides the image, so the logo of the level shown before does
            // not remain.
            logo->gameObject()->SetActive(false);
        }
    }
    if (engine::Image* bg = imageBg.get())
        if (auto sprite = PinboardResUtils::GetStageBg(first)) bg->sprite = sprite;
    if (engine::Image* back = imageBackButton.get())
        if (auto sprite = PinboardResUtils::GetStageBackButton(first)) back->sprite = sprite;
}

void UILevelSubSelect::ScrollToLast() {
    // A new request replaces one still waiting, so the list scrolls once and the delay starts
    // again.
    if (_timeCounter) _timeCounter->dispose();
    engine::Ref<UILevelSubSelect> self(this);
    _timeCounter = TimeCounter::Create(
        SCROLL_DELAY_MS, true,
        [self] {
            UILevelSubSelect* screen = self.get();
            if (!screen) return;
            screen->_timeCounter = nullptr;
            // Progress is read when the timer fires, not when the scroll was asked for.
            const int frontier = PlayerData::Instance()->subLevel;
            engine::LoopVerticalScrollRect* scroll = screen->scrollRect.get();
            for (std::size_t i = 0; scroll && i < screen->_configs.size(); ++i) {
                // The list scrolls by row position, not by sub-level index: with rows indexed 41
                // to 60 and the player at 45, it goes to row 4. If no row matches, the list stays
                // where it is.
                if (screen->_configs[i]->index == frontier) {
                    scroll->ScrollToCell(static_cast<int>(i), SCROLL_SPEED);
                    break;
                }
            }
        },
        "UILevelSubSelect");
    _timeCounter->Start();
}

// The close events already queued are called first. This screen's own is pushed after that, so it
// is not among them, and it is in the list before the level list is told to open.
void UILevelSubSelect::OnClickReturn() {
    UIProcessor::CallAllCloseEvt();
    UIProcessor::closeEvtList.push_back(std::make_shared<MEvent_LevelUISubCloseImmediately>());
    ModuleEventManager::instance().dispatchEvent(std::make_shared<MEvent_LevelUIOpen>());
}
