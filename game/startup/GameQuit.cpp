/*
 * Turns two presses of Escape into a quit, checked once per frame. A non-zero _lastDownTime marks
 * a pending first press, and it is cleared together with _isFirstPress.
 */
#include "game/startup/GameQuit.h"

#include <string>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "game/config/LocalizationConfig.h"
#include "game/save/SaveProcessor.h"
#include "game/startup/GameInit.h"
#include "game/ui/CommonUI.h"

void GameQuit::ExitDetection() {
    const float now = engine::Time::time;
    if (engine::Input::GetKeyDown(engine::KeyCode::Escape)) {
        if (_lastDownTime != 0.0f) {
            engine::Log::Write("call quit");
            // Saves before asking to quit, and skips it while the save is not yet initialised.
            if (SaveProcessor::IsInited) GameInit::SaveImmediately();
            engine::Application::Quit();
            _lastDownTime = 0.0f;
            _isFirstPress = false;
            return;
        }
        _isFirstPress = true;
        _lastDownTime = now;
        CommonUI::ShowToast(LocalizationConfig::Instance().GetStringWithSelf(std::string(QUIT_TIP)),
                            TOAST_TIME, TOAST_FADE_TIME);
    }
    // Forgets a lone press: made at 10.0, it is still pending at 12.0 and dropped in the first
    // frame after that.
    if (_isFirstPress && now - _lastDownTime > PRESS_WINDOW) {
        _lastDownTime = 0.0f;
        _isFirstPress = false;
    }
}
