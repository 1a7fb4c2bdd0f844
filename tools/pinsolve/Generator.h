#pragma once

#include <cstdint>
#include <ostream>
#include <random>
#include <map>
#include <string>
#include <vector>

#include "game/rules/PinboardConfigData.h"
#include "game/rules/PinboardGrid.h"

// `pinsolve generate`: puzzles made by the game's own rules and proven by the prover. Each one
// is a start board and a solution whose length is the proven par; none equals another of the
// same run up to rotation and mirror. The same settings and seed give the same files.
class Generator {
public:
    struct Settings {
        int width = 0;
        int height = 0;
        int ropes = 0;
        int moves = 0;
        bool unique = false;
        bool oneBend = false;  // with a shape: every start rope bends once, onto one of its corners
        double minScore = 0.0;
        uint64_t seed = 1;
        int count = 1;
        int tries = 0;  // start boards tried at most; 0: 400 for each puzzle asked for
        std::string shape;  // a shape file, or empty
        std::string out;
        size_t memoryBytes = 0;
    };

    // Why the settings cannot give a puzzle, or empty.
    static std::string Refusal(const Settings& settings);

    // With a shape, its target board (see ShapeText) must be given.
    explicit Generator(const Settings& settings, const PinboardGrid* shape = nullptr);
    // Writes the puzzles; one line per file to `log`. Returns 0, or 1 with a line on `err`
    // when not all could be made.
    int Run(std::ostream& log, std::ostream& err);

    // One puzzle from the random stream, proven; nothing when this try failed.
    bool Next(PinboardConfigData& level, std::string& summary);

private:
    bool RandomStart(PinboardGrid& board, std::vector<RopeRecord>& ropes);
    bool RandomWalk(PinboardGrid& board, std::vector<RopeChangeRecord>& moves);
    // One step back from the board: two ropes that end on one pin become one straight rope,
    // when bending that rope onto the pin gives the board again (the pin stays where other
    // ropes still end on it, and the move bends onto a pin already standing). The move goes to
    // the front of `moves`. With `oneBend` only two of the shape's own ropes join.
    bool StepBack(PinboardGrid& board, std::vector<RopeChangeRecord>& moves);
    bool IsShapeRope(const GridRope& rope) const;
    // Start ropes and moves named as a replay from the start ropes sees them; false when the
    // moves do not replay.
    static bool Replayed(PinboardConfigData& level);
    // 0 when the level is a puzzle to keep (its solution then a shortest one); else its par, or
    // -1 when it is no puzzle at all or was kept before.
    int Prove(PinboardConfigData& level, std::string& summary);

    Settings _settings;
    std::mt19937_64 _random;
    std::map<std::vector<int>, int> _seen;  // every puzzle met, with its par (-1 unproven)
    bool _hasShape = false;
    PinboardGrid _shape;
    int _deepestBack = 0;  // most moves a walk back from the shape managed
};
