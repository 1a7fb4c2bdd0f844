#include "game/framework/CoreTimeEventsQuest.h"

#include <utility>

void CoreTimeEventsQuest::AddStep(std::function<void()> step) {
    _stepList.push_back(std::move(step));
}

void CoreTimeEventsQuest::Update() {
    if (!_isCompleted && _index < _stepList.size()) {
        // Copied: a step may add steps, which can move the list.
        const auto step = _stepList[_index++];
        if (step) step();
    } else {
        _isCompleted = true;
    }
}
