/*
 * Undo and hints work on the move list kept by the current mode, and the board is recomputed from
 * it instead of having a move reversed on it. An undo shortens the list and replays it; the first
 * hint replays nothing, then hands the level's solution to the hint mode, which later calls only
 * advance.
 */
#include "game/pinboard/PinboardReplay.h"

#include <optional>

#include "game/pinboard/Pinboard.h"
#include "game/pinboard/PinboardSingleGame.h"
#include "game/pinboard/mode/ModePinboardGameControl.h"
#include "game/pinboard/mode/ModePinboardGameHint.h"

using PinboardGame::Mode::ModePinboardGameControl;
using PinboardGame::Mode::ModePinboardGameHint;

void PinboardReplay::Rebuild(Pinboard& board, const std::vector<RopeRecord>& startRopes,
                             const std::vector<RopeChangeRecord>& moves) {
    board.Release();
    board.InitMap();
    board.SetStartRopes(startRopes);
    if (!moves.empty()) board.SetRopeChange(moves);
}

void PinboardReplay::UndoLastMove(PinboardSingleGame& game, const std::vector<RopeRecord>& startRopes) {
    // The switch copies the hint's moves into a new play mode; without it the cast below would
    // give null and nothing would be undone.
    if (dynamic_cast<const ModePinboardGameHint*>(game.modeControl.get())) game.ChangeToModeStart();
    auto* play = dynamic_cast<ModePinboardGameControl*>(game.modeControl.get());
    if (!play) return;
    std::optional<RopeChangeRecord> removed;
    if (!play->changeRecords.empty()) {
        removed = play->changeRecords.back();
        play->changeRecords.pop_back();
    }
    if (Pinboard* board = game.pinboardGame.get()) Rebuild(*board, startRopes, play->changeRecords);
    // Runs after the rebuild because the rope is looked up on the board by its ports; with no move
    // removed it does nothing.
    game.PlayRedoSpring(removed);
}

bool PinboardReplay::StepHint(PinboardSingleGame& game, const PinboardConfigData& level) {
    if (auto* hint = dynamic_cast<ModePinboardGameHint*>(game.modeControl.get())) {
        hint->ShowHintNext();
        return false;
    }
    if (Pinboard* board = game.pinboardGame.get()) Rebuild(*board, level.ropes, {});
    game.SetModeHint();
    if (auto* hint = dynamic_cast<ModePinboardGameHint*>(game.modeControl.get())) {
        // SetModeHint has already started the mode, so the solution goes in here, before the first
        // step is asked for.
        hint->resultList = level.changeRopes;
        hint->ShowHintNext();
    }
    return true;
}
