#pragma once

#include <vector>

#include "game/rules/PinboardConfigData.h"

class Pinboard;
class PinboardSingleGame;

// Undo and hint both put the player's board back to its start ropes and replay what is left:
// the moves that remain after an undo, none before a hint.
class PinboardReplay {
public:
    // The board rebuilt from the start ropes with `moves` replayed.
    static void Rebuild(Pinboard& board, const std::vector<RopeRecord>& startRopes,
                        const std::vector<RopeChangeRecord>& moves);
    // Leaves the hint, takes back the last move and springs its rope back; nothing outside play.
    static void UndoLastMove(PinboardSingleGame& game, const std::vector<RopeRecord>& startRopes);
    // The next hint step. The first one starts the hint over the start ropes with the level's
    // solution and returns true; a later one only shows the next move.
    static bool StepHint(PinboardSingleGame& game, const PinboardConfigData& level);
};
