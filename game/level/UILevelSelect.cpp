/*
 * Fills the level list from the configuration and the player's progress, scrolls it to the right
 * level and answers the screen's buttons. Start and InitData both load the levels, match cells to
 * them once and then refresh texts and states, so either may come first. _configs and _cellList
 * run in parallel: slot i of both is the same level, and a level without a cell keeps an empty
 * slot. A scroll request waits in _scrollTarget until LateUpdate finds the screen laid out.
 */
#include "game/level/UILevelSelect.h"

#include <algorithm>
#include <regex>
#include <string>

#include "engine/core/Transform.h"
#include "engine/render/Sprite.h"
#include "engine/ui/ScrollRect.h"
#include "game/config/GameLoader.h"
#include "game/config/LevelConfig.h"
#include "game/config/LevelSubConfigData.h"
#include "game/config/LocalizationConfig.h"
#include "game/level/UICheat.h"
#include "game/level/UICredits.h"
#include "game/level/UILevelSelectCell.h"
#include "game/pinboard/LevelUnlock.h"
#include "game/save/PlayerData.h"
#include "game/ui/CommonUI.h"
#include "game/ui/LayerManager.h"

namespace {

// The click handler keeps a Ref rather than the bare pointer and looks the screen up again at each
// click, so a click that outlives the screen does nothing.
void Listen(const engine::Ref<engine::Button>& button, UILevelSelect* screen,
            void (UILevelSelect::*handler)()) {
    if (engine::Button* b = button.get()) {
        engine::Ref<UILevelSelect> self(screen);
        b->onClick.AddListener([self, handler] {
            if (UILevelSelect* s = self.get()) (s->*handler)();
        });
    }
}

// A side panel whose root carries T goes to the pop-up layer once loaded.
template <class T>
void OpenSidePanel() {
    CommonUI::LoadUI(
        std::string(T::UI_PATH),
        [](engine::GameObject* go) {
            // The container is looked up when the load finishes, not when it is requested. Without
            // a container, or without T on the root, the loaded object is not added to the pop-up
            // layer.
            UIContainer* container = LayerManager::instance().uiContainer();
            if (go->GetComponent<T>() && container) container->AddPopUp(go);
        },
        false, true);
}

}  // namespace

void UILevelSelect::Start() {
    LoadConfigs();
    InitCells();
    RefreshCells();
    RefreshMute();
    if (engine::Button* cheat = btnCheat.get()) cheat->gameObject()->SetActive(false);
    Listen(btnVolumn, this, &UILevelSelect::OnClickVolumn);
    Listen(btnRateUs, this, &UILevelSelect::OnClickRateUs);
    Listen(btnCredits, this, &UILevelSelect::OnClickCredits);
}

void UILevelSelect::InitData() {
    LoadConfigs();
    InitCells();
    RefreshCells();
}

void UILevelSelect::LoadConfigs() {
    _configs = LevelConfig::Instance().levelCfgs();
}

// The flag is set before the matching, so later calls leave the cells as they are and new data
// reaches them through RefreshCells. _cellList gets its size here once. RefreshCells uses that
// size to index _configs, so the list of levels must not shrink afterwards.
void UILevelSelect::InitCells() {
    if (_isCellInited) return;
    _isCellInited = true;
    _cellList.assign(_configs.size(), engine::Ref<UILevelSelectCell>());
    engine::GameObject* root = objCellRoot.get();
    const LevelSubConfigData* unlocked = LevelUnlock::unlockCfg;
    static const std::regex NON_DIGITS("[^0-9]+");
    bool scrolled = false;
    for (int i = 0; root && i < root->transform()->childCount(); ++i) {
        engine::Transform* child = root->transform()->GetChild(i);
        auto* cell = child->gameObject()->GetComponent<UILevelSelectCell>();
        if (!cell) continue;
        // All digits of the name are joined: "cell_12" gives 12 and goes to slot 11, while
        // "cell1_2" would give 12 as well. Of two children with the same number, the later one
        // keeps the slot.
        const std::string digits = std::regex_replace(child->gameObject()->name, NON_DIGITS, "");
        // Nine digits are at most 999999999, which fits a 32-bit int, so std::stoi cannot throw
        // here.
        if (digits.empty() || digits.size() > 9) continue;
        const int n = std::stoi(digits);
        if (n < 1 || static_cast<std::size_t>(n) > _configs.size()) continue;
        _cellList[n - 1] = engine::Ref<UILevelSelectCell>(cell);
        cell->SetData(_configs[n - 1], n - 1);
        // The unlock is matched by the level's index from the configuration, not by the number in
        // the cell's name.
        if (unlocked && unlocked->level == _configs[n - 1]->index) {
            ScrollToCell(cell);
            scrolled = true;
            cell->PlayUnlockAnimation();
        }
    }
    // Otherwise the list opens at the player's level.
    if (!scrolled) {
        const int current = PlayerData::Instance()->level;
        for (std::size_t i = 0; i < _configs.size(); ++i)
            if (_configs[i]->index == current) ScrollToCell(_cellList[i].get());
    }
    // The unlock plays once.
    LevelUnlock::unlockCfg = nullptr;
}

// With the player at level 4 of levels indexed 1 to 10, three levels count as collected. The
// player's own level is added once isPass is set, so a finished game at level 10 shows 9 + 1 = 10
// of 10.
void UILevelSelect::RefreshCells() {
    for (std::size_t i = 0; i < _cellList.size(); ++i)
        if (UILevelSelectCell* cell = _cellList[i].get()) cell->SetData(_configs[i], static_cast<int>(i));
    const PlayerData* player = PlayerData::Instance();
    int collected = 0;
    for (const LevelConfigData* level : _configs)
        if (level->index < player->level) ++collected;
    if (player->isPass) ++collected;
    if (engine::Text* text = textProgress.get()) {
        text->text = LocalizationConfig::Instance().GetFormatted(
            std::string(PROGRESS_FORMAT), {std::to_string(collected), std::to_string(_configs.size())});
    }
}

// An index out of range and a level that no cell was matched to both give nullptr, so callers need
// one check.
UILevelSelectCell* UILevelSelect::CellAt(int i) const {
    return i >= 0 && static_cast<std::size_t>(i) < _cellList.size() ? _cellList[i].get() : nullptr;
}

UILevelSelectCell* UILevelSelect::GetFirstCell() const {
    return CellAt(0);
}

// The target is stored first because ApplyScroll reads it from there. If the layout is not ready
// it stays stored for LateUpdate, and a newer request replaces it.
void UILevelSelect::ScrollToCell(const UILevelSelectCell* cell) {
    if (!cell) return;
    _scrollTarget = engine::Ref<const UILevelSelectCell>(cell);
    // The list is filled before it joins the canvas; until then it has no size to scroll in.
    if (ApplyScroll()) _scrollTarget = nullptr;
}

void UILevelSelect::LateUpdate() {
    if (_scrollTarget && ApplyScroll()) _scrollTarget = nullptr;
}

engine::Rect UILevelSelect::VisibleArea() const {
    if (const engine::RectTransform* area = transListArea.get()) return area->worldRect();
    const engine::RectTransform* content = transScroll.get();
    if (const auto* view = content ? dynamic_cast<const engine::RectTransform*>(content->parent()) : nullptr)
        return view->worldRect();
    return {};
}

// True means the request is finished with, which includes having nothing to scroll; false asks for
// another try on a later frame.
bool UILevelSelect::ApplyScroll() {
    engine::RectTransform* content = transScroll.get();
    const UILevelSelectCell* cell = _scrollTarget.get();
    auto* view = content ? dynamic_cast<engine::RectTransform*>(content->parent()) : nullptr;
    // A cell that has gone or a missing view will not be cured by waiting, so the request is
    // dropped instead of being retried each frame.
    if (!cell || !view) return true;
    // Screen pixels throughout: the content's scale on screen is the canvas's.
    const engine::Rect viewRect = view->worldRect();
    const engine::Rect area = VisibleArea();
    const engine::Rect contentRect = content->worldRect();
    const float scale = content->lossyScale().y;
    // This also keeps the division by scale below from dividing by zero.
    if (viewRect.height <= 0.0f || area.height <= 0.0f || scale <= 0.0f) return false;
    const auto* cellRt = dynamic_cast<const engine::RectTransform*>(cell->transform());
    const float cellCentre = cellRt ? cellRt->worldRect().center().y : cell->transform()->position().y;
    // Raising the content by `rise` pixels: centre the cell in the area, then keep the content
    // within the range the list scrolls back to (its top no lower than the view's top, its
    // bottom no higher than the view's bottom).
    float rise = area.center().y - cellCentre;
    // With the view from 0 to 1000 and the content from -1500 to 1000, lowest is 0 and highest is
    // 1500. A cell centred at -200 in an area centred at 450 gives a rise of 650, which is in
    // range and stays as it is.
    const float lowest = viewRect.yMax() - contentRect.yMax();
    const float highest = viewRect.y - contentRect.y;
    // The lower limit is applied last, so it wins when the content is shorter than the view and
    // the limits cross: the content's top then lines up with the view's top.
    rise = std::max(lowest, std::min(rise, highest));
    const engine::Vec2 at = content->anchoredPosition();
    // The rise is in screen pixels and the anchored position in canvas units, so 650 pixels at a
    // scale of 0.5 move the content by 1300.
    content->SetAnchoredPosition({at.x, at.y + rise / scale});
    // Speed left over from a drag would otherwise carry the list away from the position just set.
    if (auto* scroll = view->GetComponent<engine::ScrollRect>()) scroll->StopMovement();
    return true;
}

// The music volume alone decides the direction, and both volumes are then set alike. A music
// volume of 0.4 becomes 0 on the first click and 1 on the next.
void UILevelSelect::OnClickVolumn() {
    PlayerData* player = PlayerData::Instance();
    const float volume = player->bgmVolumn() != 0.0f ? 0.0f : 1.0f;
    player->SetBgmVolumn(volume);
    player->SetSfxVolumn(volume);
    RefreshMute();
}

void UILevelSelect::RefreshMute() {
    engine::Image* image = imageVolumn.get();
    if (!image) return;
    const std::string_view path =
        PlayerData::Instance()->bgmVolumn() != 0.0f ? IMAGE_NO_MUTE_ICON : IMAGE_MUTE_ICON;
    // If the sprite cannot be loaded, the button keeps the picture it had.
    if (auto sprite = GameLoader::Instance()->LoadSpriteSync(std::string(path))) image->sprite = sprite;
}

void UILevelSelect::OnClickRateUs() {
    CommonUI::ShowRate();
}

void UILevelSelect::OnClickCredits() {
    OpenSidePanel<UICredits>();
}

void UILevelSelect::OnClickCheat() {
    OpenSidePanel<UICheat>();
}
