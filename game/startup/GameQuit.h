#pragma once

#include <string_view>

#include "engine/core/Component.h"

// Leaving by the back key: a first press shows a toast, a second press within two seconds saves
// (once the save is ready) and quits.
class GameQuit : public engine::Component {
public:
    static constexpr std::string_view CLASS_NAME = "GameQuit";
    static constexpr std::string_view QUIT_TIP = "Click one more times to quit";
    // Seconds a first press stays pending.
    static constexpr float PRESS_WINDOW = 2.0f;
    static constexpr float TOAST_TIME = 1.2f;
    static constexpr float TOAST_FADE_TIME = 1.0f;

    void Update() override { ExitDetection(); }
    void ExitDetection();

private:
    bool _isFirstPress = false;
    // Game time of the pending first press; 0 when none.
    float _lastDownTime = 0.0f;
};
