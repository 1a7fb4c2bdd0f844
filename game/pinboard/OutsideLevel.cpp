/*
 * Runs a level text through length, decode, board size and rope checks in turn; the first failure
 * fills reason, which success leaves untouched.
 */
#include "game/pinboard/OutsideLevel.h"

#include "game/pinboard/Pinboard.h"

namespace OutsideLevel {

std::optional<PinboardConfigData> Decode(std::string_view text, std::string& reason) {
    // Tested before decoding, so an oversized text is never parsed; exactly 1048576 bytes still
    // pass.
    if (text.size() > MAX_BYTES) {
        reason = "larger than " + std::to_string(MAX_BYTES) + " bytes";
        return std::nullopt;
    }
    RuleText error;
    std::optional<PinboardConfigData> level = PinboardConfigData::Decode(text, &error);
    if (!level) {
        reason = error.English();
        return std::nullopt;
    }
    const CustomVector2Int size = level->pinboardData.size;
    if (size.x < 1 || size.y < 1 || size.x > Pinboard::MAX_SIDE || size.y > Pinboard::MAX_SIDE) {
        reason = "board size " + size.ToString();
        return std::nullopt;
    }
    if (level->ropes.empty()) {
        reason = "no start ropes";
        return std::nullopt;
    }
    return level;
}

}  // namespace OutsideLevel
