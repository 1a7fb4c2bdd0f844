/*
 * Turns a rope into text or four integers and reads it back.
 */
#include "game/rules/RopeRecord.h"

std::string RopeRecord::ToString() const {
    return firstPos.ToString() + " | " + secondPos.ToString();
}

std::vector<int> RopeRecord::ToArray() const {
    return {firstPos.x, firstPos.y, secondPos.x, secondPos.y};
}

int RopeRecord::CreateByArray(const std::vector<int>& list, int start) {
    if (start < 0 || static_cast<size_t>(start) > list.size() || list.size() - start < 4) return -1;
    firstPos = {list[start], list[start + 1]};
    secondPos = {list[start + 2], list[start + 3]};
    // With 8 integers and start 4 this returns 8, where a following record would begin.
    return start + 4;
}
