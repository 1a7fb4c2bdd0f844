/*
 * Turns a move into text or six integers, the rope's ends first and the new position last, and
 * reads it back.
 */
#include "game/rules/RopeChangeRecord.h"

std::string RopeChangeRecord::ToString() const {
    return port1.ToString() + " | " + port2.ToString() + " | " + finalPort.ToString();
}

std::vector<int> RopeChangeRecord::ToArray() const {
    return {port1.x, port1.y, port2.x, port2.y, finalPort.x, finalPort.y};
}

int RopeChangeRecord::CreateByArray(const std::vector<int>& list, int start) {
    // Testing start first matters: the unsigned subtraction would wrap if start passed the size.
    if (start < 0 || static_cast<size_t>(start) > list.size() || list.size() - start < 6) return -1;
    port1 = {list[start], list[start + 1]};
    port2 = {list[start + 2], list[start + 3]};
    finalPort = {list[start + 4], list[start + 5]};
    return start + 6;
}
