#pragma once

#include <cstdint>
#include <ostream>
#include <random>
#include <set>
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
        double minScore = 0.0;
        uint64_t seed = 1;
        int count = 1;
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
    // Walks back from the shape: a pin where exactly two ropes end is taken out and the two
    // become one straight rope, when bending that rope onto the pin gives the board again.
    bool WalkBack(PinboardGrid& board, std::vector<RopeChangeRecord>& moves);
    // Start ropes and moves named as a replay from the start ropes sees them; false when the
    // moves do not replay.
    static bool Replayed(PinboardConfigData& level);
    bool Prove(PinboardConfigData& level, std::string& summary);

    Settings _settings;
    std::mt19937_64 _random;
    std::set<std::vector<int>> _made;
    bool _hasShape = false;
    PinboardGrid _shape;
    int _deepestBack = 0;  // most moves a walk back from the shape managed
};
