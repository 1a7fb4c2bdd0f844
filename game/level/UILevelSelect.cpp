#include "game/level/UILevelSelect.h"

#include <regex>
#include <string>

#include "engine/core/Transform.h"
#include "engine/render/Sprite.h"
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

void Listen(const engine::Ref<engine::Button>& button, UILevelSelect* screen,
            void (UILevelSelect::*handler)()) {
    if (engine::Button* b = button.get()) {
        engine::Ref<UILevelSelect> self(screen);
        b->onClick.AddListener([self, handler] {
            if (UILevelSelect* s = self.get()) (s->*handler)();
        });
    }
}

std::string ReplaceAll(std::string text, const std::string& key, const std::string& value) {
    for (std::size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + value.size()))
        text.replace(at, key.size(), value);
    return text;
}

// A side panel whose root carries T goes to the pop-up layer once loaded.
template <class T>
void OpenSidePanel() {
    CommonUI::LoadUI(
        std::string(T::UI_PATH),
        [](engine::GameObject* go) {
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

void UILevelSelect::InitCells() {
    if (_isCellInited) return;
    _isCellInited = true;
    _cellList.assign(_configs.size(), engine::Ref<UILevelSelectCell>());
    engine::GameObject* root = objCellRoot.get();
    const LevelSubConfigData* unlocked = LevelUnlock::unlockCfg;
    static const std::regex NON_DIGITS("[^0-9]+");
    for (int i = 0; root && i < root->transform()->childCount(); ++i) {
        engine::Transform* child = root->transform()->GetChild(i);
        auto* cell = child->gameObject()->GetComponent<UILevelSelectCell>();
        if (!cell) continue;
        const std::string digits = std::regex_replace(child->gameObject()->name, NON_DIGITS, "");
        if (digits.empty() || digits.size() > 9) continue;
        const int n = std::stoi(digits);
        if (n < 1 || static_cast<std::size_t>(n) > _configs.size()) continue;
        _cellList[n - 1] = engine::Ref<UILevelSelectCell>(cell);
        cell->SetData(_configs[n - 1], n - 1);
        if (unlocked && unlocked->level == _configs[n - 1]->index) {
            ScrollToCell(cell);
            cell->PlayUnlockAnimation();
        }
    }
    // The unlock plays once.
    LevelUnlock::unlockCfg = nullptr;
}

void UILevelSelect::RefreshCells() {
    for (std::size_t i = 0; i < _cellList.size(); ++i)
        if (UILevelSelectCell* cell = _cellList[i].get()) cell->SetData(_configs[i], static_cast<int>(i));
    const PlayerData* player = PlayerData::Instance();
    int collected = 0;
    for (const LevelConfigData* level : _configs)
        if (level->index < player->level) ++collected;
    if (player->isPass) ++collected;
    if (engine::Text* text = textProgress.get()) {
        std::string format = LocalizationConfig::Instance().GetStringWithSelf(std::string(PROGRESS_FORMAT));
        format = ReplaceAll(std::move(format), "{0}", std::to_string(collected));
        text->text = ReplaceAll(std::move(format), "{1}", std::to_string(_configs.size()));
    }
}

UILevelSelectCell* UILevelSelect::CellAt(int i) const {
    return i >= 0 && static_cast<std::size_t>(i) < _cellList.size() ? _cellList[i].get() : nullptr;
}

UILevelSelectCell* UILevelSelect::GetFirstCell() const {
    return CellAt(0);
}

void UILevelSelect::ScrollToCell(const UILevelSelectCell* cell) {
    engine::RectTransform* content = transScroll.get();
    if (!cell || !content) return;
    // The view is the content's parent; its height is in canvas units, like the cell's place.
    auto* view = dynamic_cast<engine::RectTransform*>(content->parent());
    const float viewHeight = view ? view->rect().height : 0.0f;
    const float cellY = content->InverseTransformPoint(cell->transform()->position()).y;
    content->SetAnchoredPosition({content->anchoredPosition().x, -cellY - viewHeight / 2.0f});
}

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
