#pragma once

// An integer pair: a grid position (x = column from 1 at the left, y = row from 1 at the bottom).
struct Vector2Int {
    int x = 0;
    int y = 0;

    constexpr bool operator==(const Vector2Int&) const = default;
};
