/*
 * Keeps one shared list of frame objects and ticks them in order. Removals bump a counter that the
 * safe tick compares with its value at the start, so the search through the list is skipped while
 * nothing has been removed.
 */
#include "game/framework/EnterFrame.h"

#include <algorithm>
#include <utility>

EnterFrame& EnterFrame::instance() {
    static EnterFrame enterFrame;
    return enterFrame;
}

void EnterFrame::add(std::shared_ptr<IFrame> frame) {
    if (!frame || contains(frame.get())) return;
    _list.push_back(std::move(frame));
}

void EnterFrame::remove(const IFrame* frame) {
    auto found =
        std::find_if(_list.begin(), _list.end(), [frame](const auto& f) { return f.get() == frame; });
    if (found == _list.end()) return;
    _list.erase(found);
    ++_removals;
}

void EnterFrame::removeAll() {
    _list.clear();
    ++_removals;
}

bool EnterFrame::contains(const IFrame* frame) const {
    return std::any_of(_list.begin(), _list.end(), [frame](const auto& f) { return f.get() == frame; });
}

void EnterFrame::Update() {
    if (!isSafe) {
        // The size is read on each pass, so an object added during this tick also runs in it.
        for (std::size_t i = 0; i < _list.size(); ++i) {
            const std::shared_ptr<IFrame> frame = _list[i];  // may remove itself
            frame->Update();
        }
        return;
    }
    // The copy's buffer is reused from frame to frame; a nested tick finds it
    // taken and uses a fresh one.
    std::vector<std::shared_ptr<IFrame>> copy;
    copy.swap(_tickCopy);
    copy.assign(_list.begin(), _list.end());

    const std::uint64_t removalsAtStart = _removals;
    for (const auto& frame : copy) {
        // An object removed and added back during the tick is found again and still runs.
        if (_removals != removalsAtStart && !contains(frame.get())) continue;
        frame->Update();
    }
    // Drops the copy's ownership but keeps its capacity for the next tick.
    copy.clear();
    _tickCopy.swap(copy);
}
