#pragma once

#include <string_view>

namespace engine {
class Transform;
}

// The answer to a tap on a locked level or puzzle: its lock shakes and a toast says what opens
// it. One toast at a time: a tap while one shows only shakes.
class LockedTap {
public:
    static constexpr std::string_view PUZZLE_TEXT = "先通过上一关，才能打开这一关";
    static constexpr std::string_view LEVEL_TEXT = "先完成上一个关卡，才能打开这个关卡";
    static constexpr float TOAST_SEC = 1.4f;
    static constexpr float FADE_SEC = 0.6f;

    // Shakes `shaken` and shows the localised text.
    static void Answer(engine::Transform* shaken, std::string_view textSource);

private:
    static inline float _toastUntil = -1.0f;
};
