#include "game/config/ResoucesLoader.h"

#include <algorithm>

#include "engine/assets/Resources.h"
#include "engine/core/WorkClock.h"

void ResoucesLoader::AddTask(const std::string& path, ResourceLoadTask::Callback callback) {
    auto it =
        std::find_if(_reqList.begin(), _reqList.end(), [&](const TaskPtr& t) { return t->path == path; });
    if (it == _reqList.end()) {
        auto task = std::make_shared<ResourceLoadTask>();
        task->path = path;
        task->callbackList.push_back(std::move(callback));
        _reqList.push_back(std::move(task));
    } else {
        (*it)->callbackList.push_back(std::move(callback));
    }
    _isRunning = true;
}

bool ResoucesLoader::HasStartWithLoadingPath(const std::string& subStr, const std::string& ignoreStr) const {
    return std::any_of(_reqList.begin(), _reqList.end(), [&](const TaskPtr& t) {
        return t->path.starts_with(subStr) &&
               (ignoreStr.empty() || t->path.find(ignoreStr) == std::string::npos);
    });
}

void ResoucesLoader::Update() {
    if (_isRunning) {
        while (_reqBuffer.size() < MAX_BUFFER_COUNT && _reqBuffer.size() < _reqList.size()) {
            _reqBuffer.push_back(_reqList[_reqBuffer.size()]);
        }
        for (const TaskPtr& task : _reqBuffer) {
            if (!task->req) task->req = engine::Resources::LoadAsync(task->path);
        }
        // Finishing a load (waiting for its bytes, making the asset) is the store's work, not a
        // callback's: it happens before the callback budget starts.
        for (const TaskPtr& task : _reqBuffer) task->req->isDone();

        // The budget is checked between callbacks: one runs whenever a load is done, and a slow
        // one may overrun it. A callback that throws leaves the rest for later frames.
        const double t0 = engine::WorkClock::Now();
        auto overBudget = [t0] { return engine::WorkClock::Now() - t0 >= LOAD_FRAME_TIME; };
        for (const TaskPtr& task : _reqBuffer) {
            if (task->req->isDone()) {
                while (!overBudget() && !task->callbackList.empty()) {
                    ResourceLoadTask::Callback callback = std::move(task->callbackList.back());
                    task->callbackList.pop_back();
                    callback(task->req->asset(), task->path);
                }
            }
            if (overBudget()) break;
        }

        std::vector<TaskPtr> removeList;
        for (const TaskPtr& task : _reqBuffer) {
            if (task->isCompleted()) removeList.push_back(task);
        }
        for (const TaskPtr& task : removeList) {
            std::erase(_reqBuffer, task);
            std::erase(_reqList, task);
        }
        if (_reqList.empty()) _isRunning = false;
    }
    taskCount = static_cast<int>(_reqList.size());
}
