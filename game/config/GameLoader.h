#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/core/AsyncOperation.h"
#include "engine/render/Sprite.h"
#include "game/config/ResourceLoadTask.h"
#include "game/framework/MonoSingleton.h"

// The one facade features load through: assets by path (asynchronously through ResoucesLoader, or
// at once), configuration text, and the scene change.
class GameLoader : public MonoSingleton<GameLoader> {
public:
    static constexpr std::string_view CLASS_NAME = "GameLoader";

    using TextCallback = std::function<void(const std::string& text)>;

    // `callback` runs in a later frame with the asset (nullptr if the path does not exist).
    void LoadObject(const std::string& path, ResourceLoadTask::Callback callback);
    std::shared_ptr<engine::Asset> LoadObjectSync(const std::string& path);
    // nullptr when the path names no sprite.
    std::shared_ptr<engine::Sprite> LoadSpriteSync(const std::string& path);
    // Logs path + " load completed" and calls back with the text before returning; a missing
    // resource is logged ("error : " + path + " not found") and never calls back.
    void LoadConfig(const std::string& path, const TextCallback& callback);
    // Replaces the current scene with the one registered under sceneName; `callback` runs once,
    // in the first frame of the new scene. A second call before that replaces the first.
    void LoadScene(const std::string& sceneName, std::function<void()> callback);
    bool HasStartWithLoadingPath(const std::string& subStr, const std::string& ignoreStr) const;
    // The lines of a file in private storage (split at "\r\n", empty ones dropped), at once.
    void LoadCSV(const std::string& path,
                 const std::function<void(const std::vector<std::string>& lines)>& callback);

    void Update() override;

private:
    std::shared_ptr<engine::AsyncOperation> _tempSceneAsync;
    std::function<void()> _tempSceneLoadedCallback;
};
