/*
 * Keeps quests in a queue and advances only the front one, so later ones wait for it.
 */
#include "game/framework/CoreTimeManager.h"

#include <algorithm>
#include <utility>

void CoreTimeManager::Add(std::shared_ptr<CoreTimeQuest> quest) {
    if (!quest || std::find(_list.begin(), _list.end(), quest) != _list.end()) return;
    _list.push_back(std::move(quest));
}

void CoreTimeManager::Remove(const CoreTimeQuest* quest) {
    std::erase_if(_list, [quest](const auto& q) { return q.get() == quest; });
}

void CoreTimeManager::Update() {
    if (_list.empty()) return;
    // Held by copy, as the quest may remove itself while it updates.
    const std::shared_ptr<CoreTimeQuest> first = _list.front();
    first->Update();
    if (first->IsCompleted()) Remove(first.get());
}
