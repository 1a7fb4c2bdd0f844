#include "game/save/FileSaveManager.h"

#include <algorithm>
#include <chrono>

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
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    const auto budget = std::chrono::duration<double, std::milli>(_TIME_LIMIT_PER_FRAME);
    while (!_list.empty() && Clock::now() - start < budget) {
        const std::shared_ptr<CoreTimeQuest> quest = _list.front();
        quest->Update();
        if (quest->IsCompleted()) Remove(quest.get());
    }
}
