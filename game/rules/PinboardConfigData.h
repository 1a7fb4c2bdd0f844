#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/rules/PinboardRecord.h"
#include "game/rules/RopeChangeRecord.h"
#include "game/rules/RopeRecord.h"
#include "game/rules/RuleText.h"

// One puzzle as a level file holds it: the board size, the start ropes, the solution moves in
// order, and the ropes of the solved board as the editor saw them (used for thumbnails only; the
// target is rebuilt by replaying the moves). Lists the decoding did not reach stay empty.
class PinboardConfigData {
public:
    PinboardRecord pinboardData;
    std::vector<RopeRecord> ropes;
    std::vector<RopeChangeRecord> changeRopes;
    std::vector<RopeRecord> endRopes;

    // Width, height, then each list as its count followed by its records.
    std::vector<int> ToArray() const;
    // The reverse of ToArray. A record cut short stops decoding and keeps what was read; a list
    // that ends where the size or a count is expected fails (false, with the reason in `error`).
    bool CreateByArray(const std::vector<int>& list, RuleText* error = nullptr);

    // The level file text: a JSON array of integers, written without blanks.
    std::string ToText() const;
    // The integers of level file text; false (with the reason) when it is not a JSON array of
    // 32-bit integers.
    static bool ParseArray(std::string_view text, std::vector<int>& list, RuleText* error = nullptr);
    // Parses level file text; nothing (with the reason in `error`) when the text is not a JSON
    // array of 32-bit integers or CreateByArray fails.
    static std::optional<PinboardConfigData> Decode(std::string_view text, RuleText* error = nullptr);
};
