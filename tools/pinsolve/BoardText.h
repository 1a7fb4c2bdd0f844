#pragma once

#include <string>

#include "game/rules/PinboardGrid.h"

// Draws a board as text: "o" a pin, "." an empty slot, "-", "|", "/" and "\" the unit pieces
// between neighbouring positions. Longer pieces cannot be drawn on the character grid and are
// listed below it, followed by the ropes in list order.
class BoardText {
public:
    static std::string Draw(const PinboardGrid& board);
};
