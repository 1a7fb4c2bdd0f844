/*
 * Reads text commands, checks their shape and numbers, and answers each with one line. Run loops
 * over the input and counts failures, while Execute parses a line and hands its floats either to
 * Geometry, which keeps no state, or to BoardCommand, which works on the session's current board.
 * A board must be made before the other board commands, and a target remembered before a match.
 * The target outlives a new board, so a session can build the goal, remember it, start afresh and
 * compare.
 */
#include "tools/pinsolve/EvalSession.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <sstream>

#include "game/rules/LevelCheck.h"
#include "game/rules/PinboardUtils.h"

using TolkLib::Utils::Line;

const char* const EvalSession::HELP =
    R"(eval reads one command per line and prints one result line per command.
Numbers are decimal and read as single-precision floats; single-precision results are
printed with 9 significant digits, doubles with 17. Blank lines and lines starting with #
print nothing. A failed command prints "error: " and the reason.

Geometry:
  line X1 Y1 X2 Y2                 -> k b          slope and intercept (doubles)
  itpoint X1 Y1 X2 Y2 X3 Y3 X4 Y4 cut|line
                                   -> x y | none   intersection, as segments or lines
  trim X1 Y1 X2 Y2                 -> x1 y1 x2 y2  the trimmed crossing segment
  fy X1 Y1 X2 Y2 X                 -> y            y at x on the line (double)
  break X1 Y1 X2 Y2 [X1 Y1 X2 Y2 ...]
                                   -> x1 y1 x2 y2 ; ...  unit pieces (|coordinates| <= 1000)
Board (positions are whole numbers):
  board W H                        -> ok           a new empty board (1 to 50 each way)
  pin X Y                          -> ok           put a pin on a position
  rope X1 Y1 X2 Y2                 -> id | -1      place a rope
  order                            -> ok           split ropes that pass over pins
  can X1 Y1 X2 Y2 PX PY            -> true -1 | false R   may that rope be bent onto P
  move X1 Y1 X2 Y2 PX PY           -> applied | skipped | not allowed | not found
  ropes                            -> id:x1,y1-x2,y2 ...  the ropes in list order
  pins                             -> x,y ...      positions holding a pin
  target                           -> ok           remember the current board as the target
  match                            -> true | false does the board cut into unit pieces
                                                   equal the target's
)";

namespace {

// Nine significant digits are enough to read a float back unchanged, and seventeen do the same for
// a double in F17, so printed results can be compared exactly.
std::string F9(double v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.9g", v);
    return buf;
}

std::string F17(double v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.17g", v);
    return buf;
}

std::string Point(engine::Vec2 p) {
    return F9(p.x) + " " + F9(p.y);
}

std::string Segment(const Line& l) {
    return Point(l.p1) + " " + Point(l.p2);
}

struct Shape {
    size_t args;
    bool repeat;  // more groups of `args` may follow
};

// Execute takes both the known names and the argument counts from this table. A new entry also
// needs its own branch: a name that Execute does not pass to Geometry goes to BoardCommand, whose
// last lines answer as match for whatever no earlier branch took.
const std::map<std::string, Shape>& Shapes() {
    static const std::map<std::string, Shape> shapes{
        {"line", {4, false}},  {"itpoint", {8, false}}, {"trim", {4, false}},  {"fy", {5, false}},
        {"break", {4, true}},  {"board", {2, false}},   {"pin", {2, false}},   {"rope", {4, false}},
        {"order", {0, false}}, {"can", {6, false}},     {"move", {6, false}},  {"ropes", {0, false}},
        {"pins", {0, false}},  {"target", {0, false}},  {"match", {0, false}},
    };
    return shapes;
}

// Accepts a word only when all of it is one finite number: "12x" stops before the end, "1e50" sets
// errno to ERANGE, and "nan" parses but is not finite. strtof leaves errno alone on success, so it
// has to be cleared first.
bool ParseFloat(const std::string& word, float& out) {
    errno = 0;
    char* end = nullptr;
    out = std::strtof(word.c_str(), &end);
    return end != word.c_str() && *end == '\0' && errno == 0 && std::isfinite(out);
}

std::vector<Line> CutAll(const PinboardGrid& g) {
    return PinboardUtils::GetBreakRope(g.ropeList());
}

}  // namespace

int EvalSession::Run(std::istream& in, std::ostream& out) {
    int failed = 0;
    std::string line;
    while (std::getline(in, line)) {
        // An empty result is dropped only for blank and comment lines. A command such as ropes on
        // a board without ropes also gives an empty string, and its empty line is printed to keep
        // one result per command.
        std::string result = Execute(line);
        if (result.empty() && (line.find_first_not_of(" \t\r") == std::string::npos ||
                               line[line.find_first_not_of(" \t\r")] == '#')) {
            continue;
        }
        // The prefix alone marks a failure, so every error text must begin with it. The flush lets
        // a program on the other end of a pipe wait for each answer.
        if (result.rfind("error: ", 0) == 0) ++failed;
        out << result << '\n' << std::flush;
    }
    return failed;
}

std::string EvalSession::Execute(const std::string& line) {
    std::istringstream words(line);
    std::string command;
    if (!(words >> command) || command[0] == '#') return "";
    auto shape = Shapes().find(command);
    if (shape == Shapes().end()) return "error: unknown command " + command.substr(0, 40);
    std::vector<std::string> raw;
    for (std::string w; words >> w;) raw.push_back(w);
    if (command == "itpoint") {
        if (raw.size() != 9 || (raw.back() != "cut" && raw.back() != "line")) {
            return "error: itpoint needs 8 numbers and cut or line";
        }
    }
    // The trailing mode word of itpoint is not a number and stays out of the count and the
    // parsing.
    const size_t numbers = command == "itpoint" ? 8 : raw.size();
    const Shape s = shape->second;
    // For break, 8 numbers make two segments and pass, while 6 leave a remainder and none at all
    // fall short of the first group.
    bool countOk = s.repeat ? (numbers >= s.args && numbers % s.args == 0) : numbers == s.args;
    if (!countOk) {
        return "error: " + command + " needs " + std::to_string(s.args) +
               (s.repeat ? " numbers per segment" : " numbers");
    }
    std::vector<float> args(numbers);
    for (size_t i = 0; i < numbers; ++i) {
        if (!ParseFloat(raw[i], args[i])) return "error: not a finite number: " + raw[i].substr(0, 40);
    }
    if (command == "itpoint") {
        Line a({args[0], args[1]}, {args[2], args[3]});
        Line b({args[4], args[5]}, {args[6], args[7]});
        engine::Vec2 p = a.GetItPoint(b, raw.back() == "cut");
        return Line::CheckInvalid(p) ? "none" : Point(p);
    }
    if (command == "line" || command == "trim" || command == "fy" || command == "break")
        return Geometry(command, args);
    return BoardCommand(command, args);
}

std::string EvalSession::Geometry(const std::string& command, const std::vector<float>& args) {
    if (command == "line") {
        Line l({args[0], args[1]}, {args[2], args[3]});
        return F17(l.k) + " " + F17(l.b);
    }
    if (command == "trim") return Segment(PinboardUtils::GetTrimLine({args[0], args[1]}, {args[2], args[3]}));
    if (command == "fy") return F17(Line({args[0], args[1]}, {args[2], args[3]}).GetFy(args[4]));
    std::vector<Line> lines;
    for (size_t i = 0; i < args.size(); i += 4) {
        for (size_t j = i; j < i + 4; ++j) {
            // The cut yields unit pieces, so its work grows with the length of the segments; the
            // bound keeps one short line from asking for a huge result.
            if (std::fabs(args[j]) > 1000.0f) return "error: break takes coordinates within 1000";
        }
        lines.emplace_back(engine::Vec2(args[i], args[i + 1]), engine::Vec2(args[i + 2], args[i + 3]));
    }
    std::string out;
    for (const Line& piece : PinboardUtils::GetBreakRope(std::move(lines)))
        out += (out.empty() ? "" : " ; ") + Segment(piece);
    return out;
}

std::string EvalSession::BoardCommand(const std::string& command, const std::vector<float>& args) {
    std::vector<int> n;
    for (float a : args) {
        // Up to a million a float holds whole numbers exactly and the cast fits an int. The check
        // covers all arguments before any branch runs, so a refused command leaves the board as it
        // was.
        if (a != std::trunc(a) || std::fabs(a) > 1e6f) return "error: " + command + " takes whole numbers";
        n.push_back(static_cast<int>(a));
    }
    if (command == "board") {
        // The size is checked before the old board is replaced, so a refused size keeps it in use.
        if (n[0] < 1 || n[1] < 1 || n[0] > LevelCheck::MAX_BOARD_SIZE || n[1] > LevelCheck::MAX_BOARD_SIZE) {
            return "error: board size out of range";
        }
        _board = std::make_unique<PinboardGrid>();
        _board->SetSize(n[0], n[1]);
        _board->InitMap();
        return "ok";
    }
    if (!_board) return "error: no board";
    PinboardGrid& g = *_board;
    if (command == "pin") {
        g.SetPin(n[0], n[1], true);
        return "ok";
    }
    // A refused rope prints -1 as a normal result, so Run does not count it as a failed command.
    if (command == "rope") return std::to_string(g.SetRope(n[0], n[1], n[2], n[3]));
    if (command == "order") {
        g.OrderAllRopes();
        return "ok";
    }
    if (command == "can") {
        const GridRope* rope = g.TryGetRope({n[0], n[1]}, {n[2], n[3]});
        if (rope == nullptr) return "error: no such rope";
        int reason = -1;
        bool allowed = g.CanChangeRopeToPin(*rope, {n[4], n[5]}, reason);
        return std::string(allowed ? "true " : "false ") + std::to_string(reason);
    }
    if (command == "move") {
        RopeChangeRecord move{{n[0], n[1]}, {n[2], n[3]}, {n[4], n[5]}};
        // Each case returns. A further result value would need its own case, or control would run
        // on to the match answer at the end.
        switch (g.ApplyRopeChange(move)) {
            case PinboardGrid::ChangeResult::APPLIED:
                return "applied";
            case PinboardGrid::ChangeResult::SKIPPED:
                return "skipped";
            case PinboardGrid::ChangeResult::NOT_ALLOWED:
                return "not allowed";
            case PinboardGrid::ChangeResult::NOT_FOUND:
                return "not found";
        }
    }
    if (command == "ropes") {
        std::string out;
        for (const GridRope& r : g.ropeList()) {
            out += (out.empty() ? "" : " ") + std::to_string(r.ropeID) + ":" + std::to_string(r.port1.x) +
                   "," + std::to_string(r.port1.y) + "-" + std::to_string(r.port2.x) + "," +
                   std::to_string(r.port2.y);
        }
        return out;
    }
    if (command == "pins") {
        std::string out;
        for (Vector2Int p : g.GetAllShowingPin()) {
            out += (out.empty() ? "" : " ") + std::to_string(p.x) + "," + std::to_string(p.y);
        }
        return out;
    }
    if (command == "target") {
        // The target is a separate copy, so later pins and moves on the current board do not
        // change it.
        _target = std::make_unique<PinboardGrid>(g);
        return "ok";
    }
    if (!_target) return "error: no target";
    // Both boards are compared by the pieces their ropes are cut into, so rope ids and list order
    // do not matter, and pins are not part of the comparison.
    return PinboardUtils::IsMatch(CutAll(*_target), CutAll(g)) ? "true" : "false";
}
