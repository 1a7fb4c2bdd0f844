/*
 * Passes loading requests on: asynchronous ones to ResoucesLoader, immediate ones to
 * engine::Resources, private files to FileManager. Only the scene change keeps state here:
 * LoadScene stores the callback and the running operation, and Update polls them, so the callback
 * depends on Update being called each frame.
 */
#include "game/config/GameLoader.h"

#include "engine/assets/Resources.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "game/config/CSVInit.h"
#include "game/config/FileManager.h"
#include "game/config/ResoucesLoader.h"

void GameLoader::LoadObject(const std::string& path, ResourceLoadTask::Callback callback) {
    ResoucesLoader::Instance()->AddTask(path, std::move(callback));
}

std::shared_ptr<engine::Asset> GameLoader::LoadObjectSync(const std::string& path) {
    return engine::Resources::Load(path);
}

std::shared_ptr<engine::Sprite> GameLoader::LoadSpriteSync(const std::string& path) {
    return engine::Resources::Load<engine::Sprite>(path);
}

void GameLoader::LoadConfig(const std::string& path, const TextCallback& callback) {
    // The store logs a missing path itself, with the line the configuration expects.
    std::shared_ptr<engine::TextAsset> asset = engine::Resources::Load<engine::TextAsset>(path);
    if (!asset) return;
    engine::Log::Write(path + " load completed");
    callback(asset->text());
}

void GameLoader::LoadScene(const std::string& sceneName, std::function<void()> callback) {
    _tempSceneLoadedCallback = std::move(callback);
    _tempSceneAsync = engine::SceneManager::LoadSceneAsync(sceneName);
}

bool GameLoader::HasStartWithLoadingPath(const std::string& subStr, const std::string& ignoreStr) const {
    return ResoucesLoader::Instance()->HasStartWithLoadingPath(subStr, ignoreStr);
}

void GameLoader::LoadCSV(const std::string& path,
                         const std::function<void(const std::vector<std::string>& lines)>& callback) {
    // Unlike LoadConfig, this calls back even when the file is missing, then with no lines.
    callback(TolkLib::Utils::CSVInit::SplitLines(FileManager::Instance().GetFileString(path)));
}

void GameLoader::Update() {
    // The finished operation is kept, so the test for a callback is what prevents a second run.
    if (_tempSceneAsync && _tempSceneAsync->isDone && _tempSceneLoadedCallback) {
        // Moved out and cleared before the call, so that a callback which calls LoadScene itself
        // does not have its new callback wiped.
        std::function<void()> callback = std::move(_tempSceneLoadedCallback);
        _tempSceneLoadedCallback = nullptr;
        callback();
    }
}
