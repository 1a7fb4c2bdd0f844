/*
 * Runs queued write quests in order within a time budget per frame. A quest stays at the front
 * until it reports completion, so later ones wait for it.
 */
#include "game/save/FileSaveManager.h"

#include <algorithm>

#include "engine/core/WorkClock.h"

void FileSaveManager::Add(std::shared_ptr<CoreTimeQuest> quest) {
    if (!quest || std::find(_list.begin(), _list.end(), quest) != _list.end()) return;
    _list.push_back(std::move(quest));
}

void FileSaveManager::Remove(const CoreTimeQuest* quest) {
    const auto it =
        std::find_if(_list.begin(), _list.end(), [quest](const auto& q) { return q.get() == quest; });
    if (it != _list.end()) _list.erase(it);
}

void FileSaveManager::removeFromList(const std::vector<std::shared_ptr<CoreTimeQuest>>& quests) {
    for (const auto& quest : quests) Remove(quest.get());
}

void FileSaveManager::Update() {
    const double start = engine::WorkClock::Now();
    const double budget = _TIME_LIMIT_PER_FRAME / 1000.0;
    // The budget is tested before each quest step, not during it.
    while (!_list.empty() && engine::WorkClock::Now() - start < budget) {
        // This copy keeps the quest alive if its own callback removes it from the list.
        const std::shared_ptr<CoreTimeQuest> quest = _list.front();
        quest->Update();
        if (quest->IsCompleted()) Remove(quest.get());
    }
}
