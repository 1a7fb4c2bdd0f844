/*
 * Finds the fewest moves that turn a board into the target, counts the shortest ways there and
 * describes the search. Solve calls Pass with a growing bound until a pass reaches the goal, has
 * to stop or the limit is passed; Report then reads the tables the last pass left behind. A state
 * is a sorted list of rope ids, found again by a hash that is the XOR of the ropes' keys. Expand
 * makes the moves for passes, for the report and for Successors, and hands each resulting board to
 * a callback.
 */
#include "game/rules/PinSolver.h"

#include <algorithm>
#include <chrono>
#include <limits>
#include <map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "game/rules/SegmentTable.h"
#include "game/rules/SolutionOrder.h"
#include "game/rules/StateStore.h"

using TolkLib::Utils::Line;

namespace {

using Id = SegmentTable::Id;
constexpr uint32_t NONE = StateStore::NONE;

// Sticks at the largest value instead of wrapping, as a count that wrapped to 0 would read as no
// solution.
uint64_t AddSaturating(uint64_t a, uint64_t b) {
    return a > std::numeric_limits<uint64_t>::max() - b ? std::numeric_limits<uint64_t>::max() : a + b;
}

// Position index of a piece end (pieces have whole-number ends).
int PointOf(const SegmentTable& table, engine::Vec2 p) {
    return table.PointOf({static_cast<int>(p.x), static_cast<int>(p.y)});
}

// Collects the end points of the target's pieces, sorted and without repeats. Expand tries no
// other position as a corner. The table built without corners serves only to number positions.
std::vector<uint16_t> TargetCorners(Vector2Int size, const std::vector<Line>& pieces) {
    SegmentTable plain(size, {});
    std::vector<uint16_t> corners;
    for (const Line& l : pieces) {
        for (engine::Vec2 p : {l.p1, l.p2}) corners.push_back(static_cast<uint16_t>(PointOf(plain, p)));
    }
    std::sort(corners.begin(), corners.end());
    corners.erase(std::unique(corners.begin(), corners.end()), corners.end());
    return corners;
}

std::unordered_set<uint32_t> PieceCodes(Vector2Int size, const std::vector<Line>& pieces) {
    SegmentTable plain(size, {});
    std::unordered_set<uint32_t> codes;
    for (const Line& l : pieces) codes.insert(SegmentTable::PieceCode(PointOf(plain, l.p1), PointOf(plain, l.p2)));
    return codes;
}

struct Edge {
    uint32_t move;  // rope id << 16 | corner position
    uint32_t child;
};

// One search from one start board. After the constructor, ok() must hold before anything else is
// called, and Report needs a Pass before it. Once _stopped is set it stays set, so later passes
// find nothing.
class Search {
public:
    Search(const PinboardGrid& start, const std::vector<Line>& targetPieces, size_t memoryBound)
        : _size(start.GetSize()),
          _table(_size, TargetCorners(_size, targetPieces), PieceCodes(_size, targetPieces)),
          _memoryBound(memoryBound),
          _words((_size.x * _size.y + 63) / 64) {
        std::map<int, std::vector<Vector2Int>> out;  // position -> directions of its target pieces
        for (const Line& l : targetPieces) {
            const int a = PointOf(_table, l.p1);
            const int b = PointOf(_table, l.p2);
            const Vector2Int pa = _table.PosOf(a);
            const Vector2Int pb = _table.PosOf(b);
            out[a].push_back({pb.x - pa.x, pb.y - pa.y});
            out[b].push_back({pa.x - pb.x, pa.y - pb.y});
        }
        _needed.assign(static_cast<size_t>(_table.Points()), 0);
        for (const auto& [point, dirs] : out) {
            // Two pieces leaving in opposite directions let one rope run straight through, so no
            // pin is needed there. Directions (1,0) and (-1,0) have cross product 0 and dot
            // product -1, so they are straight; (1,0) and (0,1) make a corner. Ends with one piece
            // or more than two need a pin as well.
            bool straight = dirs.size() == 2 && dirs[0].x * dirs[1].y == dirs[0].y * dirs[1].x &&
                            dirs[0].x * dirs[1].x + dirs[0].y * dirs[1].y < 0;
            if (!straight) {
                _needed[point] = 1;
                _neededList.push_back(point);
            }
        }
        for (const GridRope& r : start.ropeList()) {
            Id id = 0;
            // A start rope the table cannot hold ends the setup early; Solve then reports an
            // incomplete search and Successors returns an empty list.
            if (!_table.Find(_table.PointOf(r.port1), _table.PointOf(r.port2), id)) {
                _ok = false;
                return;
            }
            _start.push_back(id);
        }
        // Sorting gives each set of ropes one form, so the same board reached by different moves
        // is found as one state.
        std::sort(_start.begin(), _start.end());
        // XOR does not depend on order and undoes itself, so Expand can update the hash one rope
        // at a time.
        for (Id id : _start) _startHash ^= _table.Get(id).key;
        for (size_t ci = 0; ci < _table.Corners().size(); ++ci) _allCorners.push_back(static_cast<uint16_t>(ci));
    }

    bool ok() const { return _ok; }
    bool unmodelled() const { return _unmodelled; }

    // A move adds at most one pin, and each uncovered rope needs a move of its own. With 2 needed
    // pins missing and 3 ropes uncovered, no bound below 3 can succeed.
    int LowerBound() {
        std::vector<uint64_t> pins;
        Pins(_start, pins);
        return std::max({1, Missing(pins), Uncovered(_start)});
    }

    // The board is the target when every rope lies on it and the ropes hold as many pieces as it
    // has.
    bool StartIsGoal() {
        size_t pieces = 0;
        for (Id id : _start) {
            if (!Covered(id)) return false;
            pieces += _table.Get(id).pieces.size();
        }
        return pieces == _table.TargetPieces();
    }

    // One breadth-first pass within `bound` moves. Returns the shortest sequences found.
    uint64_t Pass(int bound, PinSolver::Result& result) {
        // Everything starts again for a new bound, because the prunings depend on the moves left.
        _store.Clear();
        _paths.clear();
        _goal.clear();
        _edgeBegin.clear();
        _edges.clear();
        _moves.clear();
        _store.Add(_startHash, _start);
        _paths.push_back(1);
        _goal.push_back(0);
        // Layer d is the index range from _layers[d] up to _layers[d + 1]; the start board alone
        // is layer 0.
        _layers = {0, 1};
        _par = -1;
        uint64_t goalPaths = 0;
        std::vector<Id> ropes;
        for (int depth = 0; depth < bound && !_stopped; ++depth) {
            const uint32_t layerBegin = _layers[depth];
            // Taken before expanding, so states added from here on belong to the next layer.
            const auto layerEnd = static_cast<uint32_t>(_store.Size());
            const int budget = bound - depth - 1;
            size_t moves = 0;
            for (uint32_t s = layerBegin; s < layerEnd && !_stopped; ++s) {
                // The edges of state s run from here to the next entry, so each expanded state
                // needs one even without edges.
                _edgeBegin.push_back(static_cast<uint32_t>(_edges.size()));
                std::span<const Id> stored = _store.Ropes(s);
                // A copy, because the callback adds to the store while Expand is still reading the
                // ropes.
                ropes.assign(stored.begin(), stored.end());
                const uint64_t hash = _store.Hash(s);
                const bool full = !Expand(ropes, hash, budget, true,
                                          [&](uint32_t move, std::span<const Id> child, uint64_t h, bool goal) {
                    ++moves;
                    uint32_t index = _store.Find(h, child);
                    if (index != NONE) {
                        if (index < layerEnd) return true;  // met before: a longer way there
                        // Another equally short way in: 2 ways through one parent and 3 through
                        // another make 5.
                        _paths[index] = AddSaturating(_paths[index], _paths[s]);
                    } else {
                        if ((_store.Size() & 63) == 0 && Bytes() > _memoryBound) {
                            _stopped = true;
                            return false;
                        }
                        index = _store.Add(h, child);
                        _paths.push_back(_paths[s]);
                        _goal.push_back(goal ? 1 : 0);
                    }
                    if (_goal[index]) goalPaths = AddSaturating(goalPaths, _paths[s]);
                    _edges.push_back({move, index});
                    return true;
                });
                if (full) _stopped = true;
            }
            _moves.push_back(moves);
            _layers.push_back(static_cast<uint32_t>(_store.Size()));
            result.memoryBytes = std::max(result.memoryBytes, Bytes());
            // Tested after the whole layer, so that ways found late in it are counted too.
            if (goalPaths != 0) {
                _par = depth + 1;
                break;
            }
            if (_layers[depth + 1] == _layers[depth + 2]) break;
        }
        // A closing entry, so that the last expanded state has an end for its edges.
        _edgeBegin.push_back(static_cast<uint32_t>(_edges.size()));
        result.states += _store.Size();
        if (_stopped) result.complete = false;
        return _stopped ? 0 : goalPaths;
    }

    // What the last pass says beyond par and the sequence count.
    void Report(int bound, PinSolver::Result& result) {
        const size_t expanded = _edgeBegin.size() - 1;
        std::vector<uint8_t> alive(_store.Size(), 0);
        for (size_t s = 0; s < _store.Size(); ++s) alive[s] = _goal[s];
        // Edges lead only to higher indices, so one backward sweep settles each child before its
        // parents.
        for (size_t s = expanded; s-- > 0;) {
            for (uint32_t e = _edgeBegin[s]; e < _edgeBegin[s + 1] && !alive[s]; ++e) alive[s] = alive[_edges[e].child];
        }
        for (size_t d = 0; d + 1 < _layers.size(); ++d) {
            PinSolver::Depth depth;
            depth.states = _layers[d + 1] - _layers[d];
            // The last layer was not expanded and has no move count.
            depth.moves = d < _moves.size() ? _moves[d] : 0;
            for (uint32_t s = _layers[d]; s < _layers[d + 1]; ++s) depth.deadEnds += alive[s] ? 0 : 1;
            result.deadEnds += depth.deadEnds;
            result.depths.push_back(depth);
        }
        // Legal first moves, without the prunings, and which of them are traps.
        std::vector<Id> start = _start;
        const int budget = (_par > 0 ? _par : bound) - 1;
        Expand(start, _startHash, budget, false, [&](uint32_t, std::span<const Id> child, uint64_t h, bool) {
            ++result.firstMoves;
            const uint32_t index = _store.Find(h, child);
            // A live first move leads to a state of layer 1 from which the goal is reached. One
            // that the pass pruned is not in that layer and counts as a dead end.
            const bool live = _par > 0 && index != NONE && index >= _layers[1] && index < _layers[2] && alive[index];
            result.firstDeadEnds += live ? 0 : 1;
            return true;
        });
        if (_par <= 0) return;

        SolutionOrder::Graph graph;
        std::vector<uint32_t> node(_store.Size(), NONE);
        std::vector<uint32_t> states;
        for (uint32_t s = 0; s < _store.Size(); ++s) {
            if (!alive[s]) continue;
            node[s] = static_cast<uint32_t>(states.size());
            states.push_back(s);
        }
        graph.moves.resize(states.size());
        graph.goal.resize(states.size());
        for (size_t n = 0; n < states.size(); ++n) {
            const uint32_t s = states[n];
            graph.goal[n] = _goal[s];
            if (s >= expanded) continue;
            for (uint32_t e = _edgeBegin[s]; e < _edgeBegin[s + 1]; ++e) {
                if (alive[_edges[e].child]) graph.moves[n].push_back({_edges[e].move, node[_edges[e].child]});
            }
            // Sorted by move, so that front() below picks the smallest.
            std::sort(graph.moves[n].begin(), graph.moves[n].end());
        }
        graph.root = node[0];
        const SolutionOrder::Counts counts = SolutionOrder::Analyse(graph);
        result.solutions = counts.solutions;
        result.solutionsExact = counts.exact;
        result.chain = counts.chain;
        // Follows the smallest live move from state to state. The upper 16 bits hold the rope and
        // the lower 16 the position: 0x0005000C bends rope 5 at position 12.
        for (uint32_t n = graph.root; !graph.goal[n] && !graph.moves[n].empty();) {
            const auto [move, next] = graph.moves[n].front();
            const SegmentTable::Segment& rope = _table.Get(static_cast<Id>(move >> 16));
            result.solution.push_back(
                {_table.PosOf(rope.a), _table.PosOf(rope.b), _table.PosOf(static_cast<int>(move & 0xFFFF))});
            n = next;
        }
    }

    std::vector<PinSolver::Successor> Successors() {
        std::vector<PinSolver::Successor> out;
        std::vector<Id> start = _start;
        Expand(start, _startHash, 0, false, [&](uint32_t move, std::span<const Id> child, uint64_t, bool) {
            PinSolver::Successor s;
            const SegmentTable::Segment& rope = _table.Get(static_cast<Id>(move >> 16));
            s.move = {_table.PosOf(rope.a), _table.PosOf(rope.b), _table.PosOf(static_cast<int>(move & 0xFFFF))};
            for (Id id : child) s.ropes.push_back({_table.PosOf(_table.Get(id).a), _table.PosOf(_table.Get(id).b)});
            out.push_back(std::move(s));
            return true;
        });
        return out;
    }

private:
    // Sets one bit for each position that holds a rope end: position 70 is bit 6 of word 1.
    void Pins(std::span<const Id> ropes, std::vector<uint64_t>& pins) const {
        pins.assign(_words, 0);
        for (Id id : ropes) {
            const SegmentTable::Segment& s = _table.Get(id);
            pins[s.a >> 6] |= uint64_t(1) << (s.a & 63);
            pins[s.b >> 6] |= uint64_t(1) << (s.b & 63);
        }
    }

    static bool Has(const std::vector<uint64_t>& pins, int p) { return (pins[p >> 6] >> (p & 63)) & 1; }

    int Missing(const std::vector<uint64_t>& pins) const {
        int missing = 0;
        for (int p : _neededList) missing += Has(pins, p) ? 0 : 1;
        return missing;
    }

    bool Covered(Id id) const { return _table.Get(id).covered; }

    int Uncovered(std::span<const Id> ropes) {
        int n = 0;
        for (Id id : ropes) n += Covered(id) ? 0 : 1;
        return n;
    }

    // OrderAllRopes on a board just changed: the ropes from `fresh` on are new, and before them
    // only ropes over the new pin `pin` (-1 for none) can split. False when the table is full
    // or a refused piece leaves a pin without ropes, which boards here cannot hold.
    bool OrderAll(std::vector<Id>& list, size_t fresh, int pin, const std::vector<uint64_t>& pins, uint64_t& hash) {
        std::vector<Id>& order = _orderBuffer;
        // The loop walks a snapshot while list changes, so pieces just added are not split again.
        order = list;
        bool refused = false;
        for (size_t k = 0; k < order.size(); ++k) {
            const Id id = order[k];
            const std::vector<uint16_t>& splitters = _table.Get(id).splitters;
            // A rope already there was split at the older pins, so only the new one can matter.
            // With pin -1 nothing matches and these ropes are skipped.
            if (k < fresh && std::find(splitters.begin(), splitters.end(), pin) == splitters.end()) continue;
            uint64_t mask = 0;
            // Bit b stands for splitters[b]: with pins on the first and third of three, mask is 5.
            for (size_t b = 0; b < splitters.size(); ++b) mask |= Has(pins, splitters[b]) ? uint64_t(1) << b : 0;
            const std::vector<Id>* parts = _table.Split(id, mask);
            if (parts == nullptr) return Stop(false);
            if (parts->size() < 2) continue;
            // The rope leaves the list before its pieces are tested, or they would be checked
            // against the rope they replace.
            list.erase(std::find(list.begin(), list.end(), id));
            hash ^= _table.Get(id).key;
            for (Id part : *parts) {
                bool crossed = false;
                for (size_t q = 0; q < list.size() && !crossed; ++q) crossed = _table.Crosses(list[q], part);
                if (crossed) {
                    refused = true;
                    continue;
                }
                list.push_back(part);
                hash ^= _table.Get(part).key;
            }
        }
        if (!refused) return true;
        // After a refusal the remaining rope ends must still cover exactly the known pins, because
        // Expand derives a board's pins from its rope ends alone.
        std::vector<uint64_t> ends(_words, 0);
        for (Id id : list) {
            ends[_table.Get(id).a >> 6] |= uint64_t(1) << (_table.Get(id).a & 63);
            ends[_table.Get(id).b >> 6] |= uint64_t(1) << (_table.Get(id).b & 63);
        }
        if (ends == pins) return true;
        _unmodelled = true;
        return Stop(false);
    }

    bool Stop(bool value) {
        _stopped = true;
        return value;
    }

    // Calls onChild(move, child ropes, hash, goal) for each legal move (within the prunings when
    // `prune`). Returns false when the segment table is full.
    template <typename OnChild>
    bool Expand(const std::vector<Id>& ropes, uint64_t hash, int budget, bool prune, OnChild&& onChild) {
        // The buffers are members reused by each call, so a callback must not call Expand, and
        // must copy the child list if it keeps it.
        std::vector<uint64_t>& pins = _pinsBuffer;
        Pins(ropes, pins);
        const int missing = Missing(pins);
        const int uncovered = Uncovered(ropes);
        std::vector<Id>& child = _childBuffer;
        const std::vector<uint16_t>& corners = _table.Corners();
        // A move adds at most one pin: with one pin too many missing, only corners that add one.
        if (prune && missing > budget + 1) return true;
        // With budget 1 there are two moves to go: 2 missing pins force both to add one, and 3
        // were given up above.
        const bool needPin = prune && missing == budget + 1;
        for (size_t i = 0; i < ropes.size(); ++i) {
            const Id r = ropes[i];
            const int a = _table.Get(r).a;
            const int b = _table.Get(r).b;
            // Halves off the target each need a move of their own.
            const int slack = budget - (uncovered - (Covered(r) ? 0 : 1));
            // slack is how many uncovered halves the move may leave. With budget 2 and 3 uncovered
            // ropes including this one it is 0, so both halves must lie on the target.
            if (prune && slack < 0) continue;
            const std::vector<uint16_t>* tried = &_allCorners;
            // At slack 0 only corners that leave both halves covered are worth trying; a null list
            // means the table is full.
            if (prune && slack == 0 && (tried = _table.CoveredCorners(r)) == nullptr) return false;
            for (uint16_t ci : *tried) {
                const int c = corners[ci];
                if (c == a || c == b) continue;
                const bool pinned = Has(pins, c);
                if (needPin && (pinned || !_needed[c])) continue;
                Id h1 = 0;
                Id h2 = 0;
                if (!_table.Halves(r, ci, h1, h2)) return false;
                if (prune && (Covered(h1) ? 0 : 1) + (Covered(h2) ? 0 : 1) > slack) continue;
                if (_table.Folds(r, ci)) continue;
                bool blocked = false;
                for (size_t j = 0; j < ropes.size() && !blocked; ++j) {
                    // The rope itself is left out, since its halves take its place.
                    blocked = j != i && (_table.Crosses(ropes[j], h1) || _table.Crosses(ropes[j], h2));
                }
                if (blocked) continue;
                // The move as SetSingleRopeChange makes it: the rope becomes its halves (the
                // second refused if it crosses the first), then each rope the pins now split
                // gives way to its pieces, a piece refused when it crosses a rope already there.
                child.clear();
                uint64_t h = hash ^ _table.Get(r).key;
                for (size_t j = 0; j < ropes.size(); ++j) {
                    if (j != i) child.push_back(ropes[j]);
                }
                // Ropes from this index on are the new ones for OrderAll.
                const size_t others = child.size();
                child.push_back(h1);
                h ^= _table.Get(h1).key;
                if (!_table.Crosses(h1, h2)) {
                    child.push_back(h2);
                    h ^= _table.Get(h2).key;
                }
                // The new pin must show in pins while OrderAll splits, and is taken out again
                // before the next corner, even on failure.
                if (!pinned) pins[c >> 6] |= uint64_t(1) << (c & 63);
                const bool ok = OrderAll(child, others, pinned ? -1 : c, pins, h);
                if (!pinned) pins[c >> 6] &= ~(uint64_t(1) << (c & 63));
                if (!ok) return false;
                std::sort(child.begin(), child.end());
                int childUncovered = 0;
                size_t pieces = 0;
                for (Id id : child) {
                    childUncovered += Covered(id) ? 0 : 1;
                    pieces += _table.Get(id).pieces.size();
                }
                if (prune && childUncovered > budget) continue;
                const bool goal = childUncovered == 0 && pieces == _table.TargetPieces();
                // A callback that returns false ends the expansion early, yet Expand returns true,
                // as false is kept for a full table or a board that cannot be held.
                if (!onChild(static_cast<uint32_t>(r) << 16 | static_cast<uint32_t>(c), std::span<const Id>(child),
                             h, goal))
                    return true;
            }
        }
        return true;
    }

    size_t Bytes() const {
        return _store.Bytes() + _paths.capacity() * 8 + _goal.capacity() + _edgeBegin.capacity() * 4 +
               _edges.capacity() * sizeof(Edge) + _table.Bytes();
    }

    // Must stay ahead of _table and _words, which are initialised from it in declaration order.
    Vector2Int _size;
    SegmentTable _table;
    size_t _memoryBound;
    // 64-bit words for one bit per position: 6 positions take 1 word, 65 take 2.
    int _words;
    bool _ok = true;
    bool _stopped = false;
    std::vector<uint8_t> _needed;
    std::vector<int> _neededList;
    std::vector<Id> _start;
    uint64_t _startHash = 0;

    StateStore _store;
    std::vector<uint64_t> _paths;
    std::vector<uint8_t> _goal;
    std::vector<uint32_t> _edgeBegin;
    std::vector<Edge> _edges;
    std::vector<uint32_t> _layers;
    std::vector<size_t> _moves;
    int _par = -1;
    std::vector<uint64_t> _pinsBuffer;
    std::vector<Id> _childBuffer;
    std::vector<Id> _orderBuffer;
    std::vector<uint16_t> _allCorners;  // every corner index
    bool _unmodelled = false;
};

}  // namespace

std::vector<PinSolver::Successor> PinSolver::Successors(const PinboardGrid& board,
                                                        const std::vector<Line>& targetPieces) {
    Search search(board, targetPieces, DEFAULT_MEMORY_BYTES);
    return search.ok() ? search.Successors() : std::vector<Successor>{};
}

PinSolver::Result PinSolver::Solve(const LevelCheck& level, int bound, size_t memoryBytes) {
    return Solve(level.start, level.targetPieces, bound, memoryBytes);
}

PinSolver::Result PinSolver::Solve(const PinboardGrid& start, const std::vector<Line>& targetPieces, int bound,
                                   size_t memoryBytes) {
    const auto began = std::chrono::steady_clock::now();
    Result result;
    result.memoryBound = memoryBytes;
    Search search(start, targetPieces, memoryBytes);
    if (!search.ok()) {
        result.complete = false;
    } else if (search.StartIsGoal()) {
        // The empty sequence is the one solution of a board already on the target.
        result.par = 0;
        result.paths = 1;
        result.solutions = 1;
    } else {
        // Deepen the bound one move at a time: a bound close to the answer prunes far more, and
        // the shallower passes cost little next to the last.
        for (int b = search.LowerBound(); b <= bound && result.par < 0 && result.complete; ++b) {
            // Smaller bounds found nothing, so the bound of the first pass with a result is par.
            result.paths = search.Pass(b, result);
            if (result.paths != 0) result.par = b;
        }
        result.modelled = !search.unmodelled();
        if (result.complete) search.Report(bound, result);
    }
    result.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    return result;
}
