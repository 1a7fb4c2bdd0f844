/*
 * Both constructors end in one byte vector, so Update has a single write path and runs it once.
 */
#include "game/save/FileSaveQuest.h"

#include "game/config/FileManager.h"

FileSaveQuest::FileSaveQuest(std::string path, const std::string& text)
    : _path(std::move(path)), _bytes(text.begin(), text.end()) {}

FileSaveQuest::FileSaveQuest(std::string path, std::vector<std::uint8_t> bytes)
    : _path(std::move(path)), _bytes(std::move(bytes)) {}

void FileSaveQuest::Update() {
    if (_isCompleted) return;
    FileManager::Instance().Save(_path, _bytes);
    // Set before the callback, so the listener finds the quest completed.
    _isCompleted = true;
    if (onCompleted) onCompleted(*this);
}
