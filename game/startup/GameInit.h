#pragma once

#include <string>
#include <string_view>

#include "engine/core/Component.h"

// The start-up object of the first scene. Its first frame sets up the process (frame rate,
// language, random seed, UI layers, modules, adverts); every frame it refreshes the shared
// real-time clock; at quit and at pause it forces the save to disk.
class GameInit : public engine::Component {
public:
    static constexpr std::string_view CLASS_NAME = "GameInit";
    static constexpr int TARGET_FRAME_RATE = 60;

    // The stored "language" whatever it holds; otherwise "Chinese" for a device in Chinese or
    // Simplified Chinese and "English" for any other.
    static std::string ChooseLanguage();
    // Copies the player record into the save dictionary and writes the save, now.
    static void SaveImmediately();

    void Start() override;
    void Update() override;
    void OnApplicationQuit() override;
    void OnApplicationPause(bool pause) override;

private:
    // Quitting in the middle of a puzzle at or beyond the player's progress gives up the
    // challenge, unless the player stands on a tutorial sub-level.
    static void ClearProgressOfUnfinishedPuzzle();
};
