/*
 * Holds tasks until their endTime is reached: Add lists and starts a task, and Update removes the
 * due ones and then notifies them.
 */
#include "game/framework/RealTimeTaskManager.h"

#include <algorithm>
#include <utility>

#include "game/framework/TimeUtil.h"

void RealTimeTaskManager::Add(std::shared_ptr<BaseRealTimeTask> task) {
    if (!task) return;
    // Listed before StartNotify, so HasTask already finds the task from inside that call.
    _taskList.push_back(task);
    task->StartNotify();
}

bool RealTimeTaskManager::HasTask(const BaseRealTimeTask* task) const {
    return std::any_of(_taskList.begin(), _taskList.end(), [task](const auto& t) { return t.get() == task; });
}

void RealTimeTaskManager::Update() {
    const float now = TimeUtil::shareRealTimeSincePlay;
    // -1 means no check has run yet, so the first Update checks at once. After a check at 10.0,
    // one at 10.5 is still skipped.
    if (_lastTime != -1.0f && now - _lastTime <= _UPDATE_INTERVAL) return;
    _lastTime = now;
    const std::int64_t sec = TimeUtil::GetCurrentSec2019();
    std::vector<std::shared_ptr<BaseRealTimeTask>> ended;
    for (const auto& task : _taskList)
        if (sec >= task->endTime) ended.push_back(task);
    if (ended.empty()) return;
    // Due tasks leave the list before any EndNotify runs, so a notification can Add tasks without
    // disturbing a loop over _taskList.
    std::erase_if(_taskList, [sec](const auto& task) { return sec >= task->endTime; });
    for (const auto& task : ended) task->EndNotify();
}
