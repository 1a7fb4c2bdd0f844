#pragma once

// The smallest whole puzzle: a 3x2 board, one start rope, one move.
inline constexpr const char* WORKED_EXAMPLE = "[3,2,1,1,1,3,1,1,1,1,3,1,2,2,2,1,1,2,2,2,2,3,1]";
