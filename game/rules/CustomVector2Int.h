#pragma once

#include <cstdint>
#include <string>

#include "game/rules/Vector2Int.h"

// A grid position as stored in level files. Absent values are modelled with
// std::optional<CustomVector2Int>, whose comparisons already give "two absent values are equal,
// an absent one differs from a present one".
class CustomVector2Int {
public:
    int32_t x = 0;
    int32_t y = 0;

    static CustomVector2Int Create(Vector2Int pos) { return {pos.x, pos.y}; }
    static Vector2Int CreatePos(const CustomVector2Int& pos) { return {pos.x, pos.y}; }
    Vector2Int ToVecInt() const { return {x, y}; }
    // "(2,3)": no blank.
    std::string ToString() const;
    bool Equals(const CustomVector2Int& other) const { return *this == other; }

    bool operator==(const CustomVector2Int&) const = default;
};
