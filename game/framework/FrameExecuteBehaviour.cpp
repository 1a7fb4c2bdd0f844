/*
 * Queues actions and, once StartDo has set the flag, runs a few from the front each frame. When
 * the queue is empty and there are handlers, it calls them and destroys its object; without
 * handlers the object stays.
 */
#include "game/framework/FrameExecuteBehaviour.h"

#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

void FrameExecuteBehaviour::AddCaller(std::function<void()> action) {
    _actionList.push_back(std::move(action));
    ++_totalCount;
}

void FrameExecuteBehaviour::StartDo() {
    _needStart = true;
}

void FrameExecuteBehaviour::Start() {
    gameObject()->name = "FrameExecuteBehaviour start";
    engine::DontDestroyOnLoad(gameObject());
}

void FrameExecuteBehaviour::Update() {
    if (!_needStart) return;
    // Counts actions taken before this frame: 5 actions at 2 per frame show 0, 2, then 4.
    _progress = _totalCount - static_cast<int>(_actionList.size());
    gameObject()->name =
        "FrameExecuteBehaviour doing (" + std::to_string(_progress) + "/" + std::to_string(_totalCount) + ")";
    for (int i = 0; i < timesPerFrameDo && !_actionList.empty(); ++i) {
        // Dequeued before it runs: a failing action is not retried.
        auto action = std::move(_actionList.front());
        _actionList.pop_front();
        if (action) action();
    }
    if (!_actionList.empty() || onCompleted.empty()) return;
    // Moved out first, so a handler that changes onCompleted does not disturb the loop.
    auto handlers = std::move(onCompleted);
    onCompleted.clear();
    for (auto& handler : handlers)
        if (handler) handler();
    engine::Destroy(gameObject());
}
