/*
 * Runs a first-in, first-out queue of read tasks against a time budget per frame. Update keeps
 * reading the front task until it completes, then calls its callback and drops it.
 */
#include "game/save/FileReadManager.h"

#include <algorithm>

#include "engine/core/WorkClock.h"

void FileReadManager::Add(std::shared_ptr<FileReadTask> task) {
    if (!task || std::find(_list.begin(), _list.end(), task) != _list.end()) return;
    _list.push_back(std::move(task));
}

void FileReadManager::Remove(const FileReadTask* task) {
    const auto it =
        std::find_if(_list.begin(), _list.end(), [task](const auto& t) { return t.get() == task; });
    if (it != _list.end()) _list.erase(it);
}

void FileReadManager::removeFromList(const std::vector<std::shared_ptr<FileReadTask>>& tasks) {
    for (const auto& task : tasks) Remove(task.get());
}

void FileReadManager::Update() {
    const double start = engine::WorkClock::Now();
    const double budget = _TIME_LIMIT_PER_FRAME / 1000.0;
    // The clock is checked only between slices, so one long Read can overrun the budget.
    while (!_list.empty() && engine::WorkClock::Now() - start < budget) {
        // Held here: a callback may remove the task or queue others.
        const std::shared_ptr<FileReadTask> task = _list.front();
        task->Read();
        // An unfinished task stays at the front and gets the next slice.
        if (!task->IsCompleted()) continue;
        task->Finish();
        // Removed by pointer, not by position, because the callback may have changed the list.
        Remove(task.get());
    }
}
