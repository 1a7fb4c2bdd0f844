/*
 * Turns the four HUD buttons into puzzle events and writes what the HUD processor passes in: tips,
 * charges, level title and button state. The clicks change nothing here; whoever handles the
 * events does the work. Button listeners are attached in Start, while the setters skip references
 * that are not set.
 */
#include "game/level/UIHUD.h"

#include <memory>

#include "engine/render/Material.h"
#include "game/config/LevelConfig.h"
#include "game/config/LevelSubConfigData.h"
#include "game/config/LocalizationConfig.h"
#include "game/framework/ModuleEventManager.h"
#include "game/framework/ModuleEvents.h"
#include "game/pinboard/PinboardResUtils.h"

namespace {

template <class T>
void DispatchNew() {
    ModuleEventManager::instance().dispatchEvent(std::make_shared<T>());
}

// The handler is a member pointer, so one helper serves all four buttons. The listener holds a Ref
// and a click after the HUD is gone does nothing.
void Listen(const engine::Ref<engine::Button>& button, UIHUD* hud, void (UIHUD::*handler)()) {
    if (engine::Button* b = button.get()) {
        engine::Ref<UIHUD> self(hud);
        b->onClick.AddListener([self, handler] {
            if (UIHUD* h = self.get()) (h->*handler)();
        });
    }
}

}  // namespace

void UIHUD::Start() {
    Listen(btnExit, this, &UIHUD::OnClickExit);
    Listen(btnCancelOneStep, this, &UIHUD::OnClickCancelOntStep);
    Listen(btnAgain, this, &UIHUD::OnClickAgain);
    Listen(btnHint, this, &UIHUD::OnClickHint);
}

void UIHUD::RefreshPoint() {
    if (UIRedoShow* redo = componentRedo.get()) redo->RefreshUI();
    if (UIResetShow* reset = componentReset.get()) reset->RefreshUI();
}

void UIHUD::SetTipsDesc(const std::string& content) {
    if (engine::Text* text = textTips.get()) text->text = content;
}

void UIHUD::RefreshSubLevel(const LevelSubConfigData* cfg) {
    engine::Image* exit = imageExit.get();
    if (!exit) return;
    // Without a stage sprite the button keeps its current one.
    if (auto sprite = PinboardResUtils::GetStageBackButton(cfg)) exit->sprite = sprite;
    engine::Text* text = textLevel.get();
    if (!text) return;
    const LevelConfigData* level = cfg ? LevelConfig::Instance().GetCfg(cfg->level) : nullptr;
    // A null sub-level or an unknown level clears the title, so the previous puzzle's name does
    // not linger.
    if (!level) {
        text->text.clear();
        return;
    }
    const LocalizationConfig& loc = LocalizationConfig::Instance();
    // Two lines: the sub-level's name above its level's name, both localised.
    text->text = loc.GetStringWithSelf(cfg->name) + "\n" + loc.GetStringWithSelf(level->name);
    // The title takes its colour from the stage's pin material; without one the last colour stays.
    if (auto material = PinboardResUtils::GetPinNoneLoadMaterial(cfg)) text->color = material->color;
}

void UIHUD::SetUIButtons(bool enable) {
    // The list holds pointers to the members, so no Ref is copied, and an unset button is skipped
    // without stopping the rest.
    for (const engine::Ref<engine::Button>* button : {&btnExit, &btnCancelOneStep, &btnAgain, &btnHint})
        if (engine::Button* b = button->get()) b->SetInteractable(enable);
}

void UIHUD::OnClickExit() {
    DispatchNew<MEvent_PinboardExit>();
}

void UIHUD::OnClickCancelOntStep() {
    DispatchNew<MEvent_PinboardCancelOneStep>();
}

void UIHUD::OnClickAgain() {
    DispatchNew<MEvent_PinboardAgain>();
}

void UIHUD::OnClickHint() {
    DispatchNew<MEvent_PinboardHint>();
}
