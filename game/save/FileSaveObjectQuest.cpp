/*
 * Saves the held object once and then tells the listener; further updates do nothing.
 */
#include "game/save/FileSaveObjectQuest.h"

#include "game/config/FileManager.h"

FileSaveObjectQuest::FileSaveObjectQuest(std::string path, nlohmann::json object)
    : _path(std::move(path)), _object(std::move(object)) {}

void FileSaveObjectQuest::Update() {
    if (_isCompleted) return;
    FileManager::Instance().SaveObject(_path, _object);
    // Set before the callback, so the listener already sees a completed quest.
    _isCompleted = true;
    if (onCompleted) onCompleted(*this);
}
