/*
 * Runs the screen that ends a stage: it shows the logos of the stage's levels and leads either
 * back to the sub-level list or to level selection. Awake connects the buttons at once, with no
 * delay. InitData stores the config and close action, then SetButtons shows one of the two buttons
 * and SetLogos fills the image places and hands the used ones to CenterRows. Both click handlers
 * share _isLeaving, so only the first tap counts.
 */
#include "game/pinboard/UIPinboardStageClear.h"

#include <map>

#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/config/LevelConfig.h"
#include "game/config/LevelSubConfigData.h"
#include "game/config/LocalizationConfig.h"
#include "game/framework/ModuleEventManager.h"
#include "game/framework/ModuleEvents.h"
#include "game/pinboard/PinboardResUtils.h"
#include "game/save/PlayerUtils.h"
#include "game/ui/UIProcessor.h"
#include "game/util/DisplayUtils.h"

namespace {

void Dispatch(const std::shared_ptr<ModuleEvent>& evt) {
    ModuleEventManager::instance().dispatchEvent(evt);
}

}  // namespace

void UIPinboardStageClear::Awake() {
    engine::Ref<UIPinboardStageClear> self(this);
    if (btnReturn) {
        btnReturn->onClick.AddListener([self] {
            if (self) self->OnClickReturn();
        });
    }
    if (btnToSelect) {
        btnToSelect->onClick.AddListener([self] {
            if (self) self->OnClickToSelect();
        });
    }
}

void UIPinboardStageClear::InitData(const LevelSubConfigData* cfg, std::function<void()> action) {
    _cfg = cfg;
    _closeAction = std::move(action);
    if (engine::Text* text = textLevel.get())
        text->text = cfg ? LocalizationConfig::Instance().GetStringWithSelf(cfg->name) : "";
    SetButtons();
    SetLogos();
}

void UIPinboardStageClear::SetButtons() {
    const LevelSubConfigData* next = nullptr;
    const bool passAll = PlayerUtils::TryGetNextLevelSubConfig(_cfg, next);
    // Level selection is offered when everything is passed or the next sub-level belongs to
    // another level; otherwise Return is shown. The two buttons are never switched on together.
    const bool toSelect = passAll || (next && _cfg && next->level != _cfg->level);
    if (btnToSelect) btnToSelect->gameObject()->SetActive(toSelect);
    if (btnReturn) btnReturn->gameObject()->SetActive(!toSelect);
}

void UIPinboardStageClear::SetLogos() {
    // The solved sub-level gives its level, and the level's stage gives the group of levels to
    // show. If either lookup fails, the images stay untouched.
    const LevelConfigData* level = _cfg ? LevelConfig::Instance().GetCfg(_cfg->level) : nullptr;
    const LevelConfig::Rows* stage = level ? LevelConfig::Instance().GetCfgGroup(level->stage) : nullptr;
    if (!stage) return;
    // A level without a usable scale keeps the logos' natural size rather than collapsing them.
    const float scale = level->scale > 0.0f ? level->scale : 1.0f;
    std::vector<engine::RectTransform*> shown;
    for (std::size_t i = 0; i < stage->size() && i < imageLogos.size(); ++i) {
        engine::Image* image = imageLogos[i].get();
        std::shared_ptr<engine::Sprite> logo = PinboardResUtils::GetLevelLogo((*stage)[i]);
        // A place skipped here is not added to shown, so CenterRows does not count it as filled.
        if (!image || !logo) continue;
        image->sprite = logo;
        image->SetNativeSize();
        TolkLib::Utils::DisplayUtils::ApplyImagePivotToSprite(image, logo);
        engine::RectTransform* rt = image->rectTransform();
        // Must follow SetNativeSize, which would overwrite it. The solved level's scale applies to
        // every logo: at 0.8 a 200 by 100 sprite becomes 160 by 80.
        rt->sizeDelta = rt->sizeDelta * scale;
        image->gameObject()->SetActive(true);
        shown.push_back(rt);
    }
    CenterRows(shown);
}

// Groups images by their exact anchored y, once for all places and once for the filled ones. Since
// shown holds images taken from imageLogos, each filled row finds its places under the same key.
void UIPinboardStageClear::CenterRows(const std::vector<engine::RectTransform*>& shown) const {
    // The places form rows; a row with fewer logos than places keeps its logos in the middle.
    std::map<float, std::vector<engine::RectTransform*>> places, filled;
    for (const auto& ref : imageLogos)
        if (engine::Image* image = ref.get()) places[image->rectTransform()->anchoredPosition().y].push_back(image->rectTransform());
    for (engine::RectTransform* rt : shown) filled[rt->anchoredPosition().y].push_back(rt);
    for (auto& [y, row] : filled) {
        const std::vector<engine::RectTransform*>& slots = places[y];
        // A row with a single place has no spacing to measure, and a full row already stands where
        // it should.
        if (slots.size() < 2 || row.size() == slots.size()) continue;
        // Spacing and middle are read before the loop moves anything, because the logos being
        // moved are themselves among the slots. The first two slots set the spacing for the whole
        // row.
        const float spacing = slots[1]->anchoredPosition().x - slots[0]->anchoredPosition().x;
        const float middle = (slots.front()->anchoredPosition().x + slots.back()->anchoredPosition().x) * 0.5f;
        for (std::size_t i = 0; i < row.size(); ++i) {
            // Offsets are symmetric around zero. With places at -200, 0 and 200 and two logos, the
            // offsets are -0.5 and 0.5, giving x -100 and 100; a single logo gets offset 0 and
            // lands in the middle.
            const float offset = static_cast<float>(i) - static_cast<float>(row.size() - 1) * 0.5f;
            row[i]->SetAnchoredPosition({middle + offset * spacing, y});
        }
    }
}

void UIPinboardStageClear::OnClickReturn() {
    if (_isLeaving) return;
    _isLeaving = true;
    // The close event is queued rather than dispatched, and goes in first so the list already
    // holds it when the resume event is sent. OnClickToSelect closes at once instead and does not
    // run the close action.
    UIProcessor::closeEvtList.push_back(std::make_shared<MEvent_PinboardUIStageClearClose>());
    Dispatch(std::make_shared<MEvent_LevelUIResume>());
    if (_closeAction) _closeAction();
}

void UIPinboardStageClear::OnClickToSelect() {
    if (_isLeaving) return;
    _isLeaving = true;
    Dispatch(std::make_shared<MEvent_PinboardUIStageClearClose>());
    Dispatch(std::make_shared<MEvent_LevelUIOpen>());
}
