#pragma once

#include <string>
#include <vector>

#include "game/rules/Line.h"
#include "game/rules/PinboardConfigData.h"
#include "game/rules/PinboardGrid.h"
#include "game/rules/RuleText.h"

// Checks one level file the way the game will use it: decode, build the start board, replay
// the solution move by move (each must be legal and name its rope in the rope's own end order,
// or the hint cannot follow it), cut both boards into unit pieces, and compare the editor's end
// ropes with the replayed board.
class LevelCheck {
public:
    static constexpr int MAX_BOARD_SIZE = 50;
    static constexpr size_t MAX_FILE_BYTES = 1 << 20;

    static LevelCheck FromFile(const std::string& path);
    static LevelCheck FromText(const std::string& text);

    bool ok() const { return problem.empty(); }
    // "3x2, 1 start rope, 1 move"
    std::string Summary() const;

    RuleText problem;  // the first problem found (LevelProblems); empty when the level passes
    PinboardConfigData config;
    PinboardGrid start;
    PinboardGrid target;
    std::vector<TolkLib::Utils::Line> targetPieces;

private:
    void Check(const std::string& text);
    bool CheckPositions();
    bool Replay();
    bool CheckEndRopes();
};
