#pragma once

#include <string>
#include <vector>

#include "game/rules/CustomVector2Int.h"

// One move: the rope port1-port2 (in the rope's own end order) is bent onto finalPort and
// becomes port1-finalPort and finalPort-port2.
class RopeChangeRecord {
public:
    CustomVector2Int port1;
    CustomVector2Int port2;
    CustomVector2Int finalPort;

    // "(1,1) | (3,1) | (2,2)"; the hint compares moves by this text.
    std::string ToString() const;
    std::vector<int> ToArray() const;
    // Reads 6 integers from `start`; returns the index behind them, or -1 (record left as it
    // was) when fewer remain.
    int CreateByArray(const std::vector<int>& list, int start);
};
