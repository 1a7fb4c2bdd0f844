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

std::string Generator::Refusal(const Settings& s) {
    if (s.moves < 1) return "a puzzle needs at least one move";
    if (s.count < 1) return "the count must be at least 1";
    if (s.out.empty()) return "no output folder (--out DIR)";
    if (!s.shape.empty()) return {};
    if (s.width < 2 || s.height < 2 || s.width > LevelCheck::MAX_BOARD_SIZE || s.height > LevelCheck::MAX_BOARD_SIZE)
        return "board size " + std::to_string(s.width) + "x" + std::to_string(s.height) + " is out of range (2 to " +
               std::to_string(LevelCheck::MAX_BOARD_SIZE) + ")";
    if (s.ropes < 1) return "a puzzle needs at least one rope";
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

bool Generator::RandomStart(PinboardGrid& board, std::vector<RopeRecord>& ropes) {
    const int w = _settings.width;
    const int h = _settings.height;
    PinboardGrid trial = EmptyBoard(w, h);
    for (int tries = 0; static_cast<int>(ropes.size()) < _settings.ropes && tries < PLACE_TRIES; ++tries) {
        Vector2Int a{static_cast<int>(_random() % w) + 1, static_cast<int>(_random() % h) + 1};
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

bool Generator::RandomWalk(PinboardGrid& board, std::vector<RopeChangeRecord>& moves) {
    const int w = _settings.width;
    const int h = _settings.height;
    while (static_cast<int>(moves.size()) < _settings.moves) {
        bool moved = false;
        for (int tries = 0; tries < PLACE_TRIES && !moved; ++tries) {
            const std::vector<GridRope>& list = board.ropeList();
            const GridRope rope = list[_random() % list.size()];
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

bool Generator::WalkBack(PinboardGrid& board, std::vector<RopeChangeRecord>& moves) {
    const Vector2Int size = board.GetSize();
    while (static_cast<int>(moves.size()) < _settings.moves) {
        std::vector<Vector2Int> pins = board.GetAllShowingPin();
        // Try the pins from a random place in turn.
        const size_t from = pins.empty() ? 0 : _random() % pins.size();
        bool stepped = false;
        for (size_t k = 0; k < pins.size() && !stepped; ++k) {
            const Vector2Int c = pins[(from + k) % pins.size()];
            std::vector<Vector2Int> ends;
            std::vector<RopeRecord> rest;
            for (const GridRope& r : board.ropeList()) {
                if (r.port1 == c || r.port2 == c) {
                    ends.push_back(r.port1 == c ? r.port2 : r.port1);
                } else {
                    rest.push_back(Record(r.port1, r.port2));
                }
            }
            if (ends.size() != 2) continue;
            const Vector2Int a = ends[0];
            const Vector2Int b = ends[1];
            // A straight pair would be a bend onto a point of the rope itself: no move a player sees.
            if ((a.x - c.x) * (b.y - c.y) == (a.y - c.y) * (b.x - c.x)) continue;
            rest.push_back(Record(a, b));
            PinboardGrid before = EmptyBoard(size.x, size.y);
            bool placed = true;
            for (int id : before.SetStartRopes(rest)) placed = placed && id != -1;
            const GridRope* rope = placed ? before.TryGetRope(a, b) : nullptr;
            if (rope == nullptr || !before.CanChangeRopeToPin(*rope, c)) continue;
            PinboardGrid again = before;
            again.SetSingleRopeChange(rope->port1, rope->port2, c);
            if (!PinboardUtils::IsMatch(PinboardUtils::GetBreakRope(board.ropeList()),
                                        PinboardUtils::GetBreakRope(again.ropeList())) ||
                again.GetAllShowingPin() != board.GetAllShowingPin())
                continue;
            RopeChangeRecord m;
            m.port1 = CustomVector2Int::Create(rope->port1);
            m.port2 = CustomVector2Int::Create(rope->port2);
            m.finalPort = CustomVector2Int::Create(c);
            moves.insert(moves.begin(), m);
            board = before;
            stepped = true;
        }
        _deepestBack = std::max(_deepestBack, static_cast<int>(moves.size()));
        if (!stepped) return false;
    }
    return true;
}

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

bool Generator::Prove(PinboardConfigData& level, std::string& summary) {
    LevelCheck check = LevelCheck::FromText(level.ToText());
    if (!check.ok()) return false;
    const int moves = static_cast<int>(level.changeRopes.size());
    const PinSolver::Result r = PinSolver::Solve(check, moves, _settings.memoryBytes);
    if (!r.complete || r.par != moves || !r.solutionsExact) return false;
    if (_settings.unique && !r.unique()) return false;
    const double score = Difficulty::Score(r, _settings.width, _settings.height, static_cast<int>(level.ropes.size()));
    if (score < _settings.minScore) return false;
    std::vector<int> key = PuzzleShape::Canonical(check.start, check.target);
    if (!_made.insert(key).second) return false;
    char line[160];
    std::snprintf(line, sizeof line, "%dx%d, %zu ropes, par %d, %llu solution%s (%llu sequences), difficulty %.1f",
                  _settings.width, _settings.height, level.ropes.size(), r.par,
                  static_cast<unsigned long long>(r.solutions), r.solutions == 1 ? "" : "s",
                  static_cast<unsigned long long>(r.paths), score);
    summary = line;
    return true;
}

bool Generator::Next(PinboardConfigData& level, std::string& summary) {
    level = PinboardConfigData();
    level.pinboardData.size = {_settings.width, _settings.height};
    if (_hasShape) {
        PinboardGrid board = _shape;
        if (!WalkBack(board, level.changeRopes)) return false;
        if (_settings.ropes > 0 && static_cast<int>(board.ropeList().size()) != _settings.ropes) return false;
        for (const GridRope& r : board.ropeList()) level.ropes.push_back(Record(r.port1, r.port2));
        return Replayed(level) && Prove(level, summary);
    }
    PinboardGrid board;
    if (!RandomStart(board, level.ropes)) return false;
    if (!RandomWalk(board, level.changeRopes)) return false;
    for (const GridRope& r : board.ropeList()) level.endRopes.push_back(Record(r.port1, r.port2));
    return Prove(level, summary);
}

int Generator::Run(std::ostream& log, std::ostream& err) {
    std::error_code ec;
    std::filesystem::create_directories(_settings.out, ec);
    if (!std::filesystem::is_directory(_settings.out, ec)) {
        err << "pinsolve generate: cannot make the folder " << _settings.out << "\n";
        return 1;
    }
    int made = 0;
    const int tries = TRIES_PER_PUZZLE * _settings.count;
    for (int t = 0; t < tries && made < _settings.count; ++t) {
        PinboardConfigData level;
        std::string summary;
        if (!Next(level, summary)) continue;
        char name[64];
        std::snprintf(name, sizeof name, "puzzle_%llu_%03d.bytes", static_cast<unsigned long long>(_settings.seed),
                      made + 1);
        const std::filesystem::path path = std::filesystem::path(_settings.out) / name;
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << level.ToText();
        out.close();
        if (!out) {
            err << "pinsolve generate: cannot write " << path.string() << "\n";
            return 1;
        }
        log << path.string() << ": " << summary << "\n";
        ++made;
    }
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
