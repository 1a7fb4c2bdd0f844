/*
 * Writes a grid position as text, with a minus sign where needed: "(-1,0)".
 */
#include "game/rules/CustomVector2Int.h"

std::string CustomVector2Int::ToString() const {
    return "(" + std::to_string(x) + "," + std::to_string(y) + ")";
}
