/*
 * Starts a play mode on the playable board, with the other board as its target, and hands it to
 * the inherited driver, which feeds it touches.
 */
#include "game/editor/PinboardTestGame.h"

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "game/pinboard/mode/ModePinboardGameControl.h"

using PinboardGame::Mode::ModePinboardGameControl;

void PinboardTestGame::Start() {
    ClearTouch();
    SetMode();
}

ModePinboardGameControl* PinboardTestGame::SetMode() {
    auto mode = std::make_shared<ModePinboardGameControl>(pinboardGame.get());
    mode->pinboardTarget = pinboardLoad;
    engine::Ref<engine::SpriteRenderer> success = rendererSuccess;
    mode->OnMatched = [success] {
        if (engine::SpriteRenderer* sprite = success.get()) sprite->gameObject()->SetActive(true);
    };
    ModePinboardGameControl* raw = mode.get();
    // The target and callback are set by now, as SwitchMode calls the mode's Start.
    SwitchMode(std::move(mode));
    return raw;
}
