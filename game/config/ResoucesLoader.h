#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/config/ResourceLoadTask.h"
#include "game/framework/MonoSingleton.h"

// Asynchronous asset loads for the whole game: at most three in flight, one load per path however
// many ask for it, and about 5 ms of completion callbacks per frame, so that a burst of requests
// never stalls a frame.
class ResoucesLoader : public MonoSingleton<ResoucesLoader> {
public:
    static constexpr std::string_view CLASS_NAME = "ResoucesLoader";
    static constexpr size_t MAX_BUFFER_COUNT = 3;
    // Seconds of real time per frame for completion callbacks.
    static constexpr double LOAD_FRAME_TIME = 0.005;

    // `callback` runs in a later frame with the asset (nullptr if the path does not exist).
    void AddTask(const std::string& path, ResourceLoadTask::Callback callback);
    // True when some pending path starts with subStr and does not contain ignoreStr (an empty
    // ignoreStr excludes nothing).
    bool HasStartWithLoadingPath(const std::string& subStr, const std::string& ignoreStr) const;

    void Update() override;

    // Pending tasks as of the end of the last frame.
    int taskCount = 0;

private:
    using TaskPtr = std::shared_ptr<ResourceLoadTask>;

    // Every pending task in request order; _reqBuffer is always its head.
    std::vector<TaskPtr> _reqList;
    std::vector<TaskPtr> _reqBuffer;
    bool _isRunning = false;
};
