/*
 * Adds the click sound to the button on its own object, if there is one.
 */
#include "game/ui/UIButtonEffect.h"

#include "game/audio/SfxUtils.h"

void UIButtonEffect::Start() {
    _btn = engine::Ref<engine::Button>(GetComponent<engine::Button>());
    if (engine::Button* button = _btn.get()) button->onClick.AddListener(&SfxUtils::PlayButtonClick);
}
