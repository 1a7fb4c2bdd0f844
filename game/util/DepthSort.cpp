/*
 * Drops dead sprites from the creator's list, sorts the rest in place by local position and
 * numbers them. start registers the sorter through shared_from_this, so a shared_ptr must already
 * own it.
 */
#include "game/util/DepthSort.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "game/framework/EnterFrame.h"

namespace TolkLib::Utils {

void DepthSort::start() {
    EnterFrame::instance().add(shared_from_this());
}

void DepthSort::dispose() {
    EnterFrame::instance().remove(this);
}

void DepthSort::Update() {
    // Sprites that are gone have no place in the order.
    std::erase_if(_list, [](const engine::Ref<engine::SpriteRenderer>& sprite) { return !sprite; });
    if (_list.size() < 2) return;
    // A stable sort keeps sprites at equal positions in their previous order, so they do not swap
    // from frame to frame.
    std::stable_sort(_list.begin(), _list.end(), [](const auto& a, const auto& b) {
        const engine::Vec3 pa = a->transform()->localPosition;
        const engine::Vec3 pb = b->transform()->localPosition;
        if (pa.y != pb.y) return pa.y > pb.y;
        return pa.x > pb.x;
    });
    int order = 1;
    for (const auto& sprite : _list) sprite->sortingOrder = order++;
}

}  // namespace TolkLib::Utils
