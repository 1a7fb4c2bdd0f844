/*
 * Ticks a static list of shared objects each frame, passing over those that stop with the clock
 * while it is paused.
 */
#include "game/framework/WorldTimeManager.h"

#include <algorithm>
#include <utility>

void WorldTimeManager::Add(std::shared_ptr<ITimeFrame> frame) {
    if (!frame || std::find(_list.begin(), _list.end(), frame) != _list.end()) return;
    _list.push_back(std::move(frame));
}

void WorldTimeManager::Remove(const ITimeFrame* frame) {
    std::erase_if(_list, [frame](const auto& f) { return f.get() == frame; });
}

void WorldTimeManager::removeAll() {
    _list.clear();
}

void WorldTimeManager::SetIsPlaying(bool playing) {
    if (playing == _isPlaying) return;
    _isPlaying = playing;
    if (onTimeStatusChange) onTimeStatusChange(playing);
}

void WorldTimeManager::Update() {
    // A copy: an object may add or remove objects while it is ticked.
    const auto list = _list;
    // The copy also keeps a removed object alive for its tick. _isPlaying is read anew for each
    // object, so a pause takes effect within the frame.
    for (const auto& frame : list)
        if (_isPlaying || frame->keepPlaying()) frame->Update();
}
