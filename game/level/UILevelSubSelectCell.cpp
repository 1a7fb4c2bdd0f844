/*
 * Shows one sub-level as a row with its name, its state and a small drawing of its finished
 * pattern, and starts the puzzle on a click. SetData fills in the name and state at once and
 * requests the puzzle data, and OnLoadGameData draws the lines when that arrives. Rows are reused
 * for other sub-levels, so a result is accepted only if its path is still the row's own. Clicks
 * likewise carry the sub-level's data onward rather than the row.
 */
#include "game/level/UILevelSubSelectCell.h"

#include <vector>

#include "engine/ui/RectTransform.h"
#include "game/config/LevelSubConfigData.h"
#include "game/config/LocalizationConfig.h"
#include "game/framework/ModuleEventManager.h"
#include "game/framework/ModuleEvents.h"
#include "game/level/LockedTap.h"
#include "game/pinboard/LevelUtils.h"
#include "game/pinboard/PinboardDataLoadManager.h"
#include "game/pinboard/PinboardProcessor.h"
#include "game/pinboard/PinboardResUtils.h"
#include "game/rules/PinboardConfigData.h"
#include "game/save/PlayerData.h"
#include "game/save/PlayerUtils.h"

namespace {

void SetShown(const engine::Ref<engine::Transform>& t, bool shown) {
    if (engine::Transform* transform = t.get()) transform->gameObject()->SetActive(shown);
}

// Pin n of count along one side of a widget `size` long, less `bound`, centred on 0.
float PinAt(int n, int count, float size, int bound) {
    // A single pin sits in the centre; this also avoids dividing by zero below.
    if (count <= 1) return 0.0f;
    const float step = (size - static_cast<float>(bound)) / static_cast<float>(count - 1);
    // Pins count from 1. With 5 pins, a size of 440 and a bound of 40, the step is 100: pin 1 lies
    // at -200, pin 3 at 0 and pin 5 at 200.
    return -step * static_cast<float>(count - 1) / 2.0f + step * static_cast<float>(n - 1);
}

}  // namespace

// A finished game makes each sub-level Cleared, so isPass is tested first. Otherwise, with the
// player at level 3, sub-level 25, that one is Current, 26 in level 3 and everything in level 4 is
// Locked, and 24 in level 3 and all of level 2 are Cleared.
UILevelSubSelectCell::State UILevelSubSelectCell::GetState(const LevelSubConfigData& cfg) {
    const PlayerData* player = PlayerData::Instance();
    if (player->isPass) return State::Cleared;
    if (player->level == cfg.level && player->subLevel == cfg.index) return State::Current;
    if (player->level < cfg.level || (player->level == cfg.level && cfg.index > player->subLevel))
        return State::Locked;
    return State::Cleared;
}

// Unlike GetState, this does not look at isPass, and it compares the sub-level index for earlier
// levels too.
bool UILevelSubSelectCell::IsBehindFrontier(const LevelSubConfigData& cfg) {
    const PlayerData* player = PlayerData::Instance();
    return player->level >= cfg.level && cfg.index < player->subLevel;
}

void UILevelSubSelectCell::Start() {
    engine::Ref<UILevelSubSelectCell> self(this);
    // Both buttons lead to the same handler, so the row and its play button act alike.
    for (const engine::Ref<engine::Button>* button : {&btnSelf, &btnPlay}) {
        if (engine::Button* b = button->get()) {
            b->onClick.AddListener([self] {
                if (UILevelSubSelectCell* cell = self.get()) cell->OnClickSelf();
            });
        }
    }
    if (engine::Button* locked = btnLocked.get()) {
        locked->onClick.AddListener([self] {
            if (UILevelSubSelectCell* cell = self.get()) cell->OnClickLocked();
        });
    }
}

void UILevelSubSelectCell::SetData(const LevelSubConfigData* cfg, int index) {
    _cfg = cfg;
    _index = index;
    if (!cfg) return;
    if (engine::Text* text = textName.get())
        text->text = LocalizationConfig::Instance().GetStringWithSelf(cfg->name);
    // The path is stored before the load is requested because OnLoadGameData compares against it,
    // even if the callback should come at once.
    _currentFullPath = PinboardProcessor::GetResPath(cfg->path);
    // Without this, RefreshLine could draw the previous sub-level's pattern under the new name.
    _gameData = nullptr;
    // The old pattern must not stay on a recycled row while the new one loads.
    if (engine::UILineRenderer* widget = line.get()) widget->SetPoints({});
    engine::Ref<UILevelSubSelectCell> self(this);
    PinboardDataLoadManager::instance().Add(
        _currentFullPath, [self](const std::string& path, std::shared_ptr<PinboardConfigData> data) {
            if (UILevelSubSelectCell* cell = self.get()) cell->OnLoadGameData(path, std::move(data));
        });
    RefreshStatus();
}

// Works from PlayerData and the row's sub-level alone, so it does not have to wait for the puzzle
// data.
void UILevelSubSelectCell::RefreshStatus() {
    if (!_cfg) return;
    const State state = GetState(*_cfg);
    const bool locked = state == State::Locked;
    SetShown(transLock, locked);
    SetShown(transPlay, state == State::Current);
    SetShown(transAlready, state == State::Cleared);
    if (engine::GameObject* ad = objHasAD.get()) ad->SetActive(!locked && LevelUtils::LevelHasAD(_cfg));
    // A locked row turns off both entry buttons but leaves btnLocked alone, which is the one that
    // answers a tap on a locked puzzle.
    for (const engine::Ref<engine::Button>* button : {&btnSelf, &btnPlay})
        if (engine::Button* b = button->get()) b->SetInteractable(!locked);
}

void UILevelSubSelectCell::OnLoadGameData(const std::string& path, std::shared_ptr<PinboardConfigData> data) {
    // If the row passes from one sub-level to another while the first is still loading, the first
    // result arrives with the old path and is dropped here.
    if (path != _currentFullPath) return;
    _gameData = std::move(data);
    RefreshLine();
}

void UILevelSubSelectCell::RefreshLine() {
    engine::UILineRenderer* widget = line.get();
    if (!widget || !_gameData) return;
    const engine::Rect rect = widget->rectTransform()->rect();
    const int a = _gameData->pinboardData.size.x;
    const int b = _gameData->pinboardData.size.y;
    std::vector<engine::Vec2> points;
    points.reserve(_gameData->endRopes.size() * 2);
    // Each rope adds two neighbouring points, its first pin and then its second, so the points
    // must stay in pairs: 3 ropes give 6 points.
    for (const RopeRecord& rope : _gameData->endRopes) {
        for (const CustomVector2Int& pin : {rope.firstPos, rope.secondPos})
            points.emplace_back(PinAt(pin.x, a, rect.width, boundWidth),
                                PinAt(pin.y, b, rect.height, boundHeight));
    }
    widget->color = PinboardResUtils::GetUILineColor(_cfg);
    widget->SetPoints(points);
}

void UILevelSubSelectCell::OnClickSelf() {
    const LevelSubConfigData* cfg = _cfg;
    if (!cfg) return;
    const PlayerData* player = PlayerData::Instance();
    // The row may be recycled or gone by the time an advert has played: the actions keep the row's
    // sub-level, not the row.
    std::function<void()> enter = [cfg] { EnterGame(cfg); };
    std::function<void()> action = enter;
    // The reset check comes in when no challenge is recorded (-1), the game is not finished and
    // the sub-level is not behind the player's. With the player at 25, a click on 25 goes through
    // the check, while one on 24 of the same level enters directly.
    if (player->currentChallenge == -1 && !player->isPass && !IsBehindFrontier(*cfg))
        action = [enter] { PlayerUtils::CheckPopupReset(enter, false); };
    // The action is handed over instead of being run here, so nothing after this line may assume
    // that the puzzle has started.
    LevelUtils::PlayNextLevel(cfg, action, nullptr);
}

void UILevelSubSelectCell::OnClickLocked() {
    // The state is worked out afresh at the tap, so a row that has been unlocked since its last
    // refresh gives no locked answer.
    if (!_cfg || GetState(*_cfg) != State::Locked) return;
    LockedTap::Answer(transLock.get(), LockedTap::PUZZLE_TEXT);
}

void UILevelSubSelectCell::EnterGame(const LevelSubConfigData* cfg) {
    if (!cfg) return;
    // The challenge is recorded before either event goes out, so their handlers already see the
    // new value. The list's close event is sent ahead of the game's start event.
    PlayerData::Instance()->currentChallenge = cfg->index;
    ModuleEventManager& bus = ModuleEventManager::instance();
    bus.dispatchEvent(std::make_shared<MEvent_LevelUISubClose>());
    auto start = std::make_shared<MEvent_PinboardSingleGameStart>();
    start->subConfig = cfg;
    bus.dispatchEvent(start);
}
