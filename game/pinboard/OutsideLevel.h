#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "game/rules/PinboardConfigData.h"

// A level from outside the shipped tables: a level file given to the board scene, or the text
// the editor reads from the clipboard. Both pass the same limits before a board is built.
namespace OutsideLevel {

constexpr std::size_t MAX_BYTES = 1 << 20;

// The level when the text is at most MAX_BYTES, decodes, has a board of 1 to Pinboard::MAX_SIDE
// positions a side and at least one start rope; none with the reason otherwise.
std::optional<PinboardConfigData> Decode(std::string_view text, std::string& reason);

}  // namespace OutsideLevel
