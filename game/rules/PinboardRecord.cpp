/*
 * Flattens a board size to two integers, width first, and reads one back from inside a longer
 * list.
 */
#include "game/rules/PinboardRecord.h"

std::vector<int> PinboardRecord::ToArray() const {
    return {size.x, size.y};
}

int PinboardRecord::CreateByArray(const std::vector<int>& list, int start) {
    if (start < 0 || static_cast<size_t>(start) > list.size() || list.size() - start < 2) return -1;
    size = {list[start], list[start + 1]};
    return start + 2;
}
