/*
 * A save quest that owns its path and JSON object, so the caller's copies need not outlive the
 * queueing.
 */
#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "game/framework/CoreTimeQuest.h"

// Writes an object through FileManager::SaveObject in one Update.
class FileSaveObjectQuest : public CoreTimeQuest {
public:
    FileSaveObjectQuest(std::string path, nlohmann::json object);

    void Update() override;
    // True after the first Update, which lets FileSaveManager drop the quest.
    bool IsCompleted() override { return _isCompleted; }
    bool IsNeedSave() override { return false; }

    std::function<void(FileSaveObjectQuest&)> onCompleted;

private:
    std::string _path;
    nlohmann::json _object;
    bool _isCompleted = false;
};
