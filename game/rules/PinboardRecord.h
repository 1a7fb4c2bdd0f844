#pragma once

#include <vector>

#include "game/rules/CustomVector2Int.h"

// The board size of a level: width in x, height in y.
class PinboardRecord {
public:
    CustomVector2Int size;

    std::vector<int> ToArray() const;
    // Reads 2 integers from `start`; returns the index behind them, or -1 (record left as it
    // was) when fewer remain.
    int CreateByArray(const std::vector<int>& list, int start);
};
