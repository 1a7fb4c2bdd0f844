#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Vec2.h"
#include "game/rules/PinboardConfigData.h"

class Pinboard;
struct LevelSubConfigData;

// A player's touches on the main game's board, as input script commands.
class BoardInput {
public:
    // "X Y": the window pixel (origin top-left) of a screen point (origin bottom-left).
    static std::string Pixel(engine::Vec2 screen);
    // Where the board's pin at a grid position is on the screen.
    static engine::Vec2 PinOnScreen(const Pinboard& board, int x, int y);
    // The drag that plays a move: from the rope between its two ports, near its middle but clear
    // of other ropes and pins, onto its corner, in 12 frames (the rope is let go in the 14th).
    static std::string MoveDrag(const Pinboard& board, const RopeChangeRecord& move);
    static constexpr int MOVE_FRAMES = 14;
    // The moves the puzzle's shipped file solves it with; none when the file cannot be read.
    static std::optional<std::vector<RopeChangeRecord>> StoredSolution(const LevelSubConfigData& puzzle);
};
