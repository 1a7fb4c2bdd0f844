#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "game/framework/IFrame.h"

// The objects ticked once per frame, in the order added, each at most once.
// The list shares ownership: a running timer needs no other holder.
class EnterFrame {
public:
    static EnterFrame& instance();

    // Ignores null and objects already listed.
    void add(std::shared_ptr<IFrame> frame);
    // Ignores objects not listed.
    void remove(const IFrame* frame);
    void removeAll();
    bool contains(const IFrame* frame) const;
    std::size_t count() const { return _list.size(); }

    // With isSafe, ticks over a copy: an object removed during the tick is
    // skipped, one added during the tick first runs next frame. Without it,
    // walks the live list by index.
    void Update();

    bool isSafe = true;

private:
    std::vector<std::shared_ptr<IFrame>> _list;
    // Reused copy for the safe tick, so a steady frame allocates nothing.
    std::vector<std::shared_ptr<IFrame>> _tickCopy;
    // Counts removals, so the membership check runs only after one happened.
    std::uint64_t _removals = 0;
};
