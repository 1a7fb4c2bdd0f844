#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "game/framework/Processor.h"

// Builds the player data from the save, copies it back into the save dictionary, spends undo and
// reset charges and refills them over real time (also the time the game was closed).
class PlayerProcessor : public Processor {
public:
    static constexpr std::string_view CLASS_NAME = "PlayerProcessor";
    static constexpr std::string_view PLAYER_SAVE_KEY = "Player";
    static constexpr float _CHECK_ONLINE_INTERVAL = 1.0f;

    // Once a second: refills undo, then reset charges.
    void Update() override;

protected:
    std::vector<Handler> handlers() override;

private:
    void HandleSaveRead();
    void HandleSendRedoCost();
    void HandleSendResetCost();
    void HandleGameSaveFlush();

    float _lastOnlineTime = -30.0f;
};
