/*
 * Makes puzzles by trial: each try builds a start board with a list of moves, has the solver prove
 * its shortest solution, and is thrown away unless that length and the other settings fit. Without
 * a shape, Next places random ropes and bends them forwards; with one, it starts at the finished
 * board and undoes bends until the proof fits. Run repeats this until enough files are written or
 * the tries run out. The random stream and the record of boards met carry over from one try to the
 * next, so the order of draws decides the output.
 */
#include "tools/pinsolve/Generator.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "game/rules/Difficulty.h"
#include "game/rules/LevelCheck.h"
#include "game/rules/PinSolver.h"
#include "game/rules/PinboardUtils.h"
#include "tools/pinsolve/PuzzleShape.h"

namespace {

constexpr int TRIES_PER_PUZZLE = 400;
constexpr int PLACE_TRIES = 200;
constexpr int REACH = 3;  // start ropes and corners stay this close to their rope
constexpr int WALK_FACTOR = 2;  // a walk back from a shape goes at most this many times the moves

RopeRecord Record(Vector2Int a, Vector2Int b) {
    RopeRecord r;
    r.firstPos = CustomVector2Int::Create(a);
    r.secondPos = CustomVector2Int::Create(b);
    return r;
}

PinboardGrid EmptyBoard(int w, int h) {
    PinboardGrid g;
    g.SetSize(w, h);
    g.InitMap();
    return g;
}

}  // namespace

// With a shape the size and rope checks are skipped: the constructor takes the size from the
// shape, and a rope count of 0 then means that any number will do.
std::string Generator::Refusal(const Settings& s) {
    if (s.moves < 1) return "a puzzle needs at least one move";
    if (s.count < 1) return "the count must be at least 1";
    if (s.out.empty()) return "no output folder (--out DIR)";
    if (!s.shape.empty()) return {};
    if (s.oneBend) return "--one-bend walks back from a shape: it needs --shape FILE";
    if (s.width < 2 || s.height < 2 || s.width > LevelCheck::MAX_BOARD_SIZE || s.height > LevelCheck::MAX_BOARD_SIZE)
        return "board size " + std::to_string(s.width) + "x" + std::to_string(s.height) + " is out of range (2 to " +
               std::to_string(LevelCheck::MAX_BOARD_SIZE) + ")";
    if (s.ropes < 1) return "a puzzle needs at least one rope";
    // A rope needs two positions for its ends, so a 3 by 3 board takes at most 4 ropes here, and
    // at most 7 moves by the limit below.
    const int positions = s.width * s.height;
    if (s.ropes * 2 > positions)
        return std::to_string(s.ropes) + " ropes do not fit on the " + std::to_string(positions) + " positions of a " +
               std::to_string(s.width) + "x" + std::to_string(s.height) + " board";
    // Every move of a shortest solution puts its corner on a position no other move of it uses.
    if (s.moves > positions - 2)
        return std::to_string(s.moves) + " moves are more than a " + std::to_string(s.width) + "x" +
               std::to_string(s.height) + " board can hold";
    return {};
}

Generator::Generator(const Settings& settings, const PinboardGrid* shape)
    : _settings(settings), _random(settings.seed) {
    if (shape != nullptr) {
        _hasShape = true;
        _shape = *shape;
        _settings.width = shape->GetSize().x;
        _settings.height = shape->GetSize().y;
    }
}

// Draws ropes until enough fit on a trial board, then places the whole list at once on a clean
// one, as Replayed does later. Both must accept every rope. The caller passes an empty list, and
// false means the try is over.
bool Generator::RandomStart(PinboardGrid& board, std::vector<RopeRecord>& ropes) {
    const int w = _settings.width;
    const int h = _settings.height;
    PinboardGrid trial = EmptyBoard(w, h);
    for (int tries = 0; static_cast<int>(ropes.size()) < _settings.ropes && tries < PLACE_TRIES; ++tries) {
        Vector2Int a{static_cast<int>(_random() % w) + 1, static_cast<int>(_random() % h) + 1};
        // The remainder of 7 less 3 gives offsets from -3 to 3. Draws inside braces run left to
        // right, which fixes their order and so what a seed produces.
        Vector2Int b{a.x + static_cast<int>(_random() % (2 * REACH + 1)) - REACH,
                     a.y + static_cast<int>(_random() % (2 * REACH + 1)) - REACH};
        if (b.x < 1 || b.x > w || b.y < 1 || b.y > h || a == b) continue;
        if (trial.SetRope(a.x, a.y, b.x, b.y) == -1) continue;
        ropes.push_back(Record(a, b));
    }
    if (static_cast<int>(ropes.size()) < _settings.ropes) return false;
    board = EmptyBoard(w, h);
    for (int id : board.SetStartRopes(ropes)) {
        if (id == -1) return false;
    }
    return true;
}

// Plays random bends on the board and records them in playing order. Corners go only onto free
// positions without a pin, and the walk gives up when one step finds no allowed bend within
// PLACE_TRIES draws.
bool Generator::RandomWalk(PinboardGrid& board, std::vector<RopeChangeRecord>& moves) {
    const int w = _settings.width;
    const int h = _settings.height;
    while (static_cast<int>(moves.size()) < _settings.moves) {
        bool moved = false;
        for (int tries = 0; tries < PLACE_TRIES && !moved; ++tries) {
            const std::vector<GridRope>& list = board.ropeList();
            // This is a copy because ApplyRopeChange alters the list the rope comes from.
            const GridRope rope = list[_random() % list.size()];
            // The corner is drawn from the box around the rope, widened by REACH and clipped to
            // the board: for a rope (2,2)-(4,2) on a 6 by 5 board, x runs from 1 to 6 and y from 1
            // to 5.
            const int x0 = std::max(1, std::min(rope.port1.x, rope.port2.x) - REACH);
            const int x1 = std::min(w, std::max(rope.port1.x, rope.port2.x) + REACH);
            const int y0 = std::max(1, std::min(rope.port1.y, rope.port2.y) - REACH);
            const int y1 = std::min(h, std::max(rope.port1.y, rope.port2.y) + REACH);
            Vector2Int c{x0 + static_cast<int>(_random() % (x1 - x0 + 1)),
                         y0 + static_cast<int>(_random() % (y1 - y0 + 1))};
            if (c == rope.port1 || c == rope.port2 || board.GetHasPin(c)) continue;
            if (!board.CanChangeRopeToPin(rope, c)) continue;
            RopeChangeRecord m;
            m.port1 = CustomVector2Int::Create(rope.port1);
            m.port2 = CustomVector2Int::Create(rope.port2);
            m.finalPort = CustomVector2Int::Create(c);
            if (board.ApplyRopeChange(m) != PinboardGrid::ChangeResult::APPLIED) return false;
            moves.push_back(m);
            moved = true;
        }
        if (!moved) return false;
    }
    return true;
}

// Builds the earlier board for each candidate bend, replays the bend on it and accepts the first
// that gives the present board again. Until then the board and the moves stay untouched, so false
// leaves both as they were.
bool Generator::StepBack(PinboardGrid& board, std::vector<RopeChangeRecord>& moves) {
    const Vector2Int size = board.GetSize();
    // Every pin with every two of the ropes that end there: the bends a move could have made.
    struct Bend {
        Vector2Int corner;
        size_t first, second;
    };
    std::vector<Bend> bends;
    const std::vector<GridRope>& list = board.ropeList();
    for (const Vector2Int c : board.GetAllShowingPin()) {
        std::vector<size_t> at;
        for (size_t i = 0; i < list.size(); ++i) {
            if (list[i].port1 == c || list[i].port2 == c) at.push_back(i);
        }
        for (size_t i = 0; i < at.size(); ++i) {
            // A pin where three ropes end gives three pairs, each a bend of its own.
            for (size_t j = i + 1; j < at.size(); ++j) bends.push_back({c, at[i], at[j]});
        }
    }
    // Try them from a random place in turn.
    const size_t from = bends.empty() ? 0 : _random() % bends.size();
    // The index wraps round, so with 5 bends and a start at 3 the order is 3, 4, 0, 1, 2, and each
    // gets one chance before the step fails.
    for (size_t k = 0; k < bends.size(); ++k) {
        const Bend& bend = bends[(from + k) % bends.size()];
        const Vector2Int c = bend.corner;
        const GridRope& r1 = list[bend.first];
        const GridRope& r2 = list[bend.second];
        // A rope bent several times can take its corners in many orders: solutions multiply.
        if (_settings.oneBend && !(IsShapeRope(r1) && IsShapeRope(r2))) continue;
        const Vector2Int a = r1.port1 == c ? r1.port2 : r1.port1;
        const Vector2Int b = r2.port1 == c ? r2.port2 : r2.port1;
        // A straight pair would be a bend onto a point of the rope itself: no move a player sees.
        if ((a.x - c.x) * (b.y - c.y) == (a.y - c.y) * (b.x - c.x)) continue;
        std::vector<RopeRecord> rest;
        for (size_t i = 0; i < list.size(); ++i) {
            if (i != bend.first && i != bend.second) rest.push_back(Record(list[i].port1, list[i].port2));
        }
        rest.push_back(Record(a, b));
        PinboardGrid before = EmptyBoard(size.x, size.y);
        bool placed = true;
        for (int id : before.SetStartRopes(rest)) placed = placed && id != -1;
        const GridRope* rope = placed ? before.TryGetRope(a, b) : nullptr;
        if (rope == nullptr || !before.CanChangeRopeToPin(*rope, c)) continue;
        // The bend is played on a copy, which keeps the rope pointer into the earlier board valid
        // for the record below.
        PinboardGrid again = before;
        again.SetSingleRopeChange(rope->port1, rope->port2, c);
        // Ropes are compared as unit pieces, since the replay may list them differently, while the
        // showing pins must be equal as they stand.
        if (!PinboardUtils::IsMatch(PinboardUtils::GetBreakRope(board.ropeList()),
                                    PinboardUtils::GetBreakRope(again.ropeList())) ||
            again.GetAllShowingPin() != board.GetAllShowingPin())
            continue;
        RopeChangeRecord m;
        m.port1 = CustomVector2Int::Create(rope->port1);
        m.port2 = CustomVector2Int::Create(rope->port2);
        m.finalPort = CustomVector2Int::Create(c);
        // Walking backwards finds the last move first, so each new one goes to the front to keep
        // playing order.
        moves.insert(moves.begin(), m);
        board = before;
        return true;
    }
    return false;
}

// The lookup uses the untouched shape, so a rope joined by an earlier step does not count unless
// the shape has one with the same two ends.
bool Generator::IsShapeRope(const GridRope& rope) const {
    return _shape.TryGetRope(rope.port1, rope.port2) != nullptr;
}

// Each move takes over the end order of the rope it finds on the board at that moment, and the end
// ropes are rebuilt from the final board. On false the level may be half rewritten and must be
// discarded.
bool Generator::Replayed(PinboardConfigData& level) {
    PinboardGrid board = EmptyBoard(level.pinboardData.size.x, level.pinboardData.size.y);
    for (int id : board.SetStartRopes(level.ropes)) {
        if (id == -1) return false;
    }
    for (RopeChangeRecord& m : level.changeRopes) {
        const GridRope* rope = board.TryGetRope(m.port1.ToVecInt(), m.port2.ToVecInt());
        if (rope == nullptr) return false;
        m.port1 = CustomVector2Int::Create(rope->port1);
        m.port2 = CustomVector2Int::Create(rope->port2);
        if (board.ApplyRopeChange(m) != PinboardGrid::ChangeResult::APPLIED) return false;
    }
    level.endRopes.clear();
    for (const GridRope& r : board.ropeList()) level.endRopes.push_back(Record(r.port1, r.port2));
    return true;
}

int Generator::Prove(PinboardConfigData& level, std::string& summary) {
    // The check reads the level back from its text form, the form Run writes to the file.
    LevelCheck check = LevelCheck::FromText(level.ToText());
    if (!check.ok()) return -1;
    // A start board met before fares as it did then.
    const auto [seen, fresh] = _seen.insert({PuzzleShape::Canonical(check.start, check.target), -1});
    // A known board whose par equals the moves asked for gives -1, so it cannot be kept twice.
    // Other boards return their stored par, which still tells a walk back from a shape whether to
    // go on.
    if (!fresh) return seen->second == _settings.moves ? -1 : seen->second;
    // Only whether it takes exactly the moves asked for matters: no need to search deeper.
    const int walked = static_cast<int>(level.changeRopes.size());
    const PinSolver::Result r = PinSolver::Solve(check, _settings.moves, _settings.memoryBytes);
    // A par of 0 means the start already matches the target. It has to become -1, because 0 is
    // this method's answer for a puzzle to keep.
    if (!r.complete || !r.modelled || r.par == 0) return -1;
    // No solution within the limit is stored as one more than the moves: with 4 asked for, 5
    // stands for "more than 4".
    seen->second = r.par < 0 ? _settings.moves + 1 : r.par;
    if (r.par < 0) return seen->second;
    if (r.par != _settings.moves || !r.solutionsExact) return r.par;
    if (_settings.unique && !r.unique()) return r.par;
    const double score = Difficulty::Score(r, static_cast<int>(level.ropes.size()));
    if (score < _settings.minScore) return r.par;
    // The walk may have taken the long way round: the file holds a shortest solution.
    if (r.par < walked) {
        level.changeRopes.clear();
        for (const PinSolver::Move& m : r.solution) {
            RopeChangeRecord change;
            change.port1 = CustomVector2Int::Create(m.port1);
            change.port2 = CustomVector2Int::Create(m.port2);
            change.finalPort = CustomVector2Int::Create(m.corner);
            level.changeRopes.push_back(change);
        }
        // The solver's moves may end in other ropes than the walk did, so the end ropes and move
        // names are made anew.
        if (!Replayed(level)) return -1;
    }
    char line[160];
    std::snprintf(line, sizeof line, "%dx%d, %zu ropes, par %d, %llu solution%s (%llu sequences), difficulty %.2f",
                  _settings.width, _settings.height, level.ropes.size(), r.par,
                  static_cast<unsigned long long>(r.solutions), r.solutions == 1 ? "" : "s",
                  static_cast<unsigned long long>(r.paths), score);
    summary = line;
    return 0;
}

// A shape walk tests a start board after each step once it is long enough. The random way proves
// its single board once and gives up on any result but 0.
bool Generator::Next(PinboardConfigData& level, std::string& summary) {
    level = PinboardConfigData();
    level.pinboardData.size = {_settings.width, _settings.height};
    if (_hasShape) {
        // Walk back from the shape until a start board is proven exactly that many moves away;
        // bends onto pins that stay give shortcuts, so the walk may need to go further.
        PinboardGrid board = _shape;
        std::vector<RopeChangeRecord> walk;
        while (static_cast<int>(walk.size()) < WALK_FACTOR * _settings.moves) {
            if (!StepBack(board, walk)) return false;
            // Past the moves asked for the prover's shortest solution would replace the walk.
            if (_settings.oneBend && static_cast<int>(walk.size()) > _settings.moves) return false;
            _deepestBack = std::max(_deepestBack, static_cast<int>(walk.size()));
            if (static_cast<int>(walk.size()) < _settings.moves) continue;
            if (_settings.ropes > 0 && static_cast<int>(board.ropeList().size()) != _settings.ropes) continue;
            // The level is refilled from the board and the walk on every round, because Replayed
            // and Prove may have changed its copy of the moves.
            level.ropes.clear();
            for (const GridRope& r : board.ropeList()) level.ropes.push_back(Record(r.port1, r.port2));
            level.changeRopes = walk;
            if (!Replayed(level)) return false;
            const int par = Prove(level, summary);
            if (par == 0) return true;
            // An unproven or repeated board, or one with too high a par, ends the walk. A lower
            // par goes one step further back, and so does a fitting par that was turned down for
            // its score or number of solutions.
            if (par < 0 || par > _settings.moves) return false;
        }
        return false;
    }
    PinboardGrid board;
    if (!RandomStart(board, level.ropes)) return false;
    if (!RandomWalk(board, level.changeRopes)) return false;
    for (const GridRope& r : board.ropeList()) level.endRopes.push_back(Record(r.port1, r.port2));
    return Prove(level, summary) == 0;
}

int Generator::Run(std::ostream& log, std::ostream& err) {
    std::error_code ec;
    std::filesystem::create_directories(_settings.out, ec);
    // The folder test decides, not the error code of the creation, so a folder that already exists
    // is accepted.
    if (!std::filesystem::is_directory(_settings.out, ec)) {
        err << "pinsolve generate: cannot make the folder " << _settings.out << "\n";
        return 1;
    }
    int made = 0;
    // The limit is shared by the whole run: 5 puzzles give 2000 tries together, not 400 for each.
    const int tries = _settings.tries > 0 ? _settings.tries : TRIES_PER_PUZZLE * _settings.count;
    for (int t = 0; t < tries && made < _settings.count; ++t) {
        PinboardConfigData level;
        std::string summary;
        if (!Next(level, summary)) continue;
        char name[64];
        // Numbers follow the puzzles made, so failed tries leave no gaps, and a second run with
        // the same seed and folder overwrites the files.
        std::snprintf(name, sizeof name, "puzzle_%llu_%03d.bytes", static_cast<unsigned long long>(_settings.seed),
                      made + 1);
        const std::filesystem::path path = std::filesystem::path(_settings.out) / name;
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << level.ToText();
        // Closing first writes out the buffer, so the test below also catches a failure of the
        // last write.
        out.close();
        if (!out) {
            err << "pinsolve generate: cannot write " << path.string() << "\n";
            return 1;
        }
        log << path.string() << ": " << summary << "\n";
        ++made;
    }
    // This message is for a shape from which no walk got far enough to test a single start board;
    // other shortfalls get the general one, and files already written stay.
    if (made == 0 && _hasShape && _deepestBack < _settings.moves) {
        err << "pinsolve generate: no start board reaches the shape in " << _settings.moves
            << " moves (walking back from it gave at most " << _deepestBack << ")\n";
        return 1;
    }
    if (made < _settings.count) {
        err << "pinsolve generate: made " << made << " of " << _settings.count << " puzzles in " << tries
            << " tries; these settings rarely give a puzzle\n";
        return 1;
    }
    return 0;
}
