/*
 * Runs the base release handling first and only then compares the ropes of board and target, so
 * the comparison sees the board as the release left it.
 */
#include "game/pinboard/mode/ModePinboardGameControl.h"

#include "game/pinboard/Pinboard.h"
#include "game/rules/PinboardUtils.h"

namespace PinboardGame::Mode {

void ModePinboardGameControl::OnTriggerUp() {
    ModePinboardControl::OnTriggerUp();
    const Pinboard* board = pinboard.get();
    const Pinboard* target = pinboardTarget.get();
    if (board == nullptr || target == nullptr) return;
    const auto srcLines = PinboardUtils::GetBreakRope(target->grid().ropeList());
    // A target that yields no lines never counts as matched, even against an empty board.
    if (srcLines.empty()) return;
    const auto curLines = PinboardUtils::GetBreakRope(board->grid().ropeList());
    if (!changeRecords.empty() && PinboardUtils::IsMatch(srcLines, curLines) && OnMatched) OnMatched();
}

}  // namespace PinboardGame::Mode
