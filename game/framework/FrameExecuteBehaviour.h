#pragma once

#include <deque>
#include <functional>
#include <vector>

#include "engine/core/Component.h"

using ExecuteCompleted = std::function<void()>;

// Spreads a batch of actions over consecutive frames, timesPerFrameDo per
// frame, and runs the completion handlers in the frame of the last action;
// then its object is destroyed. Made for one batch.
class FrameExecuteBehaviour : public engine::Component {
public:
    void AddCaller(std::function<void()> action);
    // Work begins at the next per-frame tick.
    void StartDo();

    int progress() const { return _progress; }
    int totalCount() const { return _totalCount; }

    std::vector<ExecuteCompleted> onCompleted;
    int timesPerFrameDo = 1;

    void Start() override;
    void Update() override;

private:
    std::deque<std::function<void()>> _actionList;
    int _progress = 0;
    int _totalCount = 0;
    bool _needStart = false;
};
