#pragma once

#include <string>
#include <vector>

#include "game/rules/CustomVector2Int.h"

// One rope of a level file, between two pins.
class RopeRecord {
public:
    CustomVector2Int firstPos;
    CustomVector2Int secondPos;

    // "(1,1) | (3,1)"
    std::string ToString() const;
    std::vector<int> ToArray() const;
    // Reads 4 integers from `start`; returns the index behind them, or -1 (record left as it
    // was) when fewer remain.
    int CreateByArray(const std::vector<int>& list, int start);
};
