#pragma once

#include <cstddef>
#include <functional>
#include <vector>

#include "game/framework/CoreTimeQuest.h"

// Runs one step per frame; reports completion one frame after its last step.
class CoreTimeEventsQuest : public CoreTimeQuest {
public:
    void AddStep(std::function<void()> step);

    void Update() override;
    bool IsCompleted() override { return _isCompleted; }
    bool IsNeedSave() override { return false; }

private:
    bool _isCompleted = false;
    std::vector<std::function<void()>> _stepList;
    std::size_t _index = 0;
};
