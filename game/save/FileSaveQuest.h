/*
 * A save quest holding its own path and bytes, fixed at construction, until the queue reaches it.
 */
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "game/framework/CoreTimeQuest.h"

// Writes bytes (or a text's UTF-8 bytes) through FileManager::Save in one Update.
class FileSaveQuest : public CoreTimeQuest {
public:
    FileSaveQuest(std::string path, const std::string& text);
    FileSaveQuest(std::string path, std::vector<std::uint8_t> bytes);

    void Update() override;
    // FileSaveManager asks this after each Update to decide whether the quest leaves the queue.
    bool IsCompleted() override { return _isCompleted; }
    bool IsNeedSave() override { return false; }

    // Optional; called once, at the end of the Update that writes.
    std::function<void(FileSaveQuest&)> onCompleted;

private:
    std::string _path;
    std::vector<std::uint8_t> _bytes;
    bool _isCompleted = false;
};
