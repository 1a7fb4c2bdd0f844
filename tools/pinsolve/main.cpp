// pinsolve: checks, solves, generates, compares, draws and explores level files with the game's
// own rules.

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/file/ReadFile.h"
#include "game/rules/Difficulty.h"
#include "game/rules/LevelCheck.h"
#include "game/rules/PinSolver.h"
#include "tools/pinsolve/BoardText.h"
#include "tools/pinsolve/EvalSession.h"
#include "tools/pinsolve/Generator.h"
#include "tools/pinsolve/PuzzleShape.h"
#include "tools/pinsolve/ShapeText.h"

namespace {

// Ends with the difficulty heading and an indent because --help prints Difficulty::FORMULA
// directly after it.
const char* const USAGE = R"TEXT(usage: pinsolve [--log] check FILE...
       pinsolve [--log] solve [--json] [--memory MB] FILE...
       pinsolve [--log] generate --size WxH --ropes N --moves M [--unique] [--min-score S]
                [--seed K] [--count C] [--tries T] [--shape FILE [--one-bend]] [--memory MB]
                --out DIR
       pinsolve [--log] same FILE FILE
       pinsolve [--log] show FILE
       pinsolve [--log] eval < COMMANDS
       pinsolve --help
       pinsolve --version

check     decodes each level file, replays its solution on a board built from the start
          ropes (every move must be legal and name its rope in the rope's own end order),
          cuts both boards into unit pieces, requires a non-empty target that the start
          board does not already equal, and compares the end ropes with the replayed board.
          One line per file: "FILE: ok (...)" or "FILE: " and the first problem.
          Exits 1 when any file fails.
solve     checks each file, then proves the fewest moves from the start ropes to the target
          (par, at most the stored solution's length). It counts the move sequences of that
          length and the solutions: sequences that differ only in the order of independent
          moves (moves on ropes that do not meet, which can be swapped and give the same
          board) are one solution; "unique" means one solution. It also prints the states
          searched, the dead ends met (states from which the target cannot be reached within
          the bound), the difficulty (below) and the time. --json prints a JSON array with
          one object per file, with the branching at each depth. --memory bounds the search
          (default 2048 MB); a search that reaches the bound says so and proves nothing.
generate  makes COUNT puzzles on a WxH board with N start ropes whose proven par is M moves
          and writes them to DIR as level files of the shipped format (start ropes,
          solution, end ropes), each one proven and checked. --unique keeps only puzzles with
          one solution, --min-score only those at least that difficult. --tries bounds
          the start boards tried (default 400 for each puzzle asked for). The same settings
          and --seed (default 1) give the same files; no two files of one run are the same
          puzzle up to rotation and mirror. --shape starts from a target drawing (below);
          with --one-bend every start rope bends once, onto a corner of the drawing (a rope
          that bends several times can mostly take its corners in more than one order).
same      tells whether two level files are the same puzzle up to the board's rotations
          and mirrors (same board size, start ropes and target); exits 0 when they are, 1
          when not, 2 when a file cannot be read.
show      draws the board before and after the solution.
eval      reads commands from standard input (below).
--log     echoes the rules' own log lines to standard error.

Difficulty (1 to 10), from the search:
  )TEXT";

// Describes what ReadDrawing in ShapeText.cpp accepts, and the 4 characters are its COLUMN, so a
// change to either place needs the same change in the other.
const char* const SHAPE_HELP = R"TEXT(
Shape files (generate --shape): either a level file, whose end board is the target, or a
drawing of the target as `pinsolve show` prints boards. Positions stand 4 characters apart
along a row and rows one line apart with a connecting line between them; the top line is the
top row. A position is "o" (the shape passes or bends there) or "." (empty); "-" joins it to
its right neighbour, "|" on the line below to the position underneath, "/" and "\" on the
connecting lines join diagonal neighbours. Lines starting with "#" are comments; the row
numbers and the axis line that show prints may stay. A 3x3 triangle:

    o
    | \
    o   o
    |     \
    o---o---o

)TEXT";

// A file name as given, with control characters escaped so each report stays one line.
std::string Printable(const std::string& name) {
    std::string out;
    // The bytes must be unsigned: where char is signed, a byte from 0x80 up would be negative,
    // pass the < 0x20 test and be escaped, which would spoil UTF-8 names.
    for (unsigned char c : name) {
        if (c < 0x20 || c == 0x7F) {
            char buf[8];
            // A newline becomes the four characters \x0A, which fit the buffer with their closing
            // zero.
            std::snprintf(buf, sizeof buf, "\\x%02X", c);
            out += buf;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

// Check, Solve, Same and Show all report a failed level through this line, so its form is the same
// in each command.
std::string CheckLine(const std::string& file, const LevelCheck& level) {
    return Printable(file) + ": " + (level.ok() ? "ok (" + level.Summary() + ")" : level.problem.English());
}

// A failed file does not stop the run: each file gets its line, and the exit code tells whether at
// least one failed.
int Check(const std::vector<std::string>& files) {
    int failed = 0;
    for (const std::string& file : files) {
        LevelCheck level = LevelCheck::FromFile(file);
        std::cout << CheckLine(file, level) << '\n';
        failed += level.ok() ? 0 : 1;
    }
    return failed == 0 ? 0 : 1;
}

// Only adds an "s", so it suits words with a regular plural: 1 gives "1 sequence", while 0 and 2
// give "0 sequences" and "2 sequences".
std::string Plural(uint64_t n, const char* word) {
    return std::to_string(n) + " " + word + (n == 1 ? "" : "s");
}

// Builds the part of a JSON report that comes from the search. The "solution" entry is the length
// of the stored solution, while "par" is what the search found. Solve merges the result into the
// object that already holds "file" and "ok".
nlohmann::json Report(int bound, const PinSolver::Result& r, double score) {
    nlohmann::json report;
    report["solution"] = bound;
    report["par"] = r.par;
    report["unique"] = r.unique();
    report["paths"] = r.paths;
    report["solutions"] = r.solutions;
    report["solutionsExact"] = r.solutionsExact;
    report["states"] = r.states;
    report["deadEnds"] = r.deadEnds;
    report["firstMoves"] = r.firstMoves;
    report["firstDeadEnds"] = r.firstDeadEnds;
    report["chain"] = r.chain;
    report["difficulty"] = score;
    nlohmann::json depths = nlohmann::json::array();
    for (size_t d = 0; d < r.depths.size(); ++d) {
        const PinSolver::Depth& depth = r.depths[d];
        // Branching is the average number of moves per state: 6 moves from 4 states give 1.5. The
        // cast keeps the fraction, and a depth without states gives 0.0 instead of a division by
        // zero.
        depths.push_back({{"depth", d},
                          {"states", depth.states},
                          {"moves", depth.moves},
                          {"branching", depth.states > 0 ? static_cast<double>(depth.moves) / depth.states : 0.0},
                          {"deadEnds", depth.deadEnds}});
    }
    report["depths"] = depths;
    report["complete"] = r.complete;
    report["modelled"] = r.modelled;
    report["memoryBytes"] = r.memoryBytes;
    report["memoryBound"] = r.memoryBound;
    report["seconds"] = r.seconds;
    return report;
}

// Handles the files one at a time: load and check, search, score, then report. A level that fails
// its check is reported and skipped, so the search only gets levels that passed. Reports are
// gathered in both modes but printed only with --json.
int Solve(const std::vector<std::string>& files, bool json, size_t memory) {
    int failed = 0;
    nlohmann::json reports = nlohmann::json::array();
    for (const std::string& file : files) {
        LevelCheck level = LevelCheck::FromFile(file);
        nlohmann::json report{{"file", Printable(file)}, {"ok", level.ok()}};
        if (!level.ok()) {
            ++failed;
            report["problem"] = level.problem.English();
            if (!json) std::cout << CheckLine(file, level) << '\n';
            reports.push_back(report);
            continue;
        }
        // The stored solution has been checked by now, so its number of moves is an upper limit
        // for the search.
        const int bound = static_cast<int>(level.config.changeRopes.size());
        const PinSolver::Result r = PinSolver::Solve(level, bound, memory);
        const double score = Difficulty::Score(r, static_cast<int>(level.config.ropes.size()));
        report.update(Report(bound, r, score));
        reports.push_back(report);
        // JSON output must be one array, so no text line may reach standard output in this mode.
        if (json) continue;
        char seconds[32];
        std::snprintf(seconds, sizeof seconds, "%.3f s", r.seconds);
        std::string line = Printable(file) + ": ";
        // The order of these tests matters: par and the counts are worth reporting only after a
        // search that was neither stopped by a move it does not follow nor by the memory bound.
        if (!r.modelled) {
            line += "search stopped: a move leaves a pin without ropes, which the prover does not follow; "
                    "nothing proven";
            ++failed;
        } else if (!r.complete) {
            // The shift turns bytes into megabytes: 2147483648 >> 20 is 2048.
            line += "search stopped at the memory bound (" + std::to_string(r.memoryBound >> 20) + " MB) after " +
                    std::to_string(r.states) + " states; nothing proven";
            ++failed;
        } else if (r.par < 0) {
            line += "no solution within " + std::to_string(bound) + " moves, " + std::to_string(r.states) + " states";
        } else {
            char difficulty[32];
            std::snprintf(difficulty, sizeof difficulty, "difficulty %.1f", score);
            // Gives, for example, "par 7 (solution 9), unique (3 sequences), ...": the stored
            // solution takes 9 moves, 7 are enough, and three move orders count as one solution.
            // When the count of solutions is not exact, " or more" follows it.
            line += "par " + std::to_string(r.par) + " (solution " + std::to_string(bound) + "), " +
                    (r.unique() ? std::string("unique") : Plural(r.solutions, "solution")) +
                    (r.solutionsExact ? "" : " or more") + " (" + Plural(r.paths, "sequence") + "), " +
                    std::to_string(r.states) + " states, " + Plural(r.deadEnds, "dead end") + ", " + difficulty +
                    ", " + seconds;
        }
        std::cout << line << '\n';
    }
    // Printed after the loop, so failed levels stand in the array beside the solved ones, in the
    // order of the arguments.
    if (json) std::cout << reports.dump(2) << '\n';
    return failed == 0 ? 0 : 1;
}

// Both files are loaded before either is judged, and the first one that fails ends the command
// with 2, which keeps "cannot compare" apart from 1 for "different".
int Same(const std::string& a, const std::string& b) {
    LevelCheck first = LevelCheck::FromFile(a);
    LevelCheck second = LevelCheck::FromFile(b);
    for (const auto* level : {&first, &second}) {
        if (!level->ok()) {
            std::cout << CheckLine(level == &first ? a : b, *level) << '\n';
            return 2;
        }
    }
    // Turning only the first puzzle is enough, because the turn that undoes one of the eight is
    // itself one of them. Canonical would also answer yes or no, but would not tell which turn
    // matches.
    const std::vector<int> target = PuzzleShape::Encode(second.start, second.target, 0);
    for (int t = 0; t < PuzzleShape::TURNS; ++t) {
        // Turn 0 is tried first, so equal puzzles are reported "as is"; a symmetric puzzle may
        // match several turns, and the lowest is named.
        if (PuzzleShape::Encode(first.start, first.target, t) == target) {
            std::cout << "same puzzle (" << PuzzleShape::TurnName(t) << ")\n";
            return 0;
        }
    }
    std::cout << "different puzzles\n";
    return 1;
}

// Draws as much as could be loaded even when the check fails, so a broken level can still be
// looked at; the exit code follows the check, not the drawing.
int Show(const std::string& file) {
    LevelCheck level = LevelCheck::FromFile(file);
    std::cout << CheckLine(file, level) << '\n';
    // A level that failed early may have no board size or no pins, and then there is nothing to
    // draw. The target is tested on its own, since the start board may exist without it.
    if (level.start.GetSize().x > 0 && !level.start.GetAllShowingPin().empty()) {
        std::cout << "start:\n" << BoardText::Draw(level.start);
        if (level.target.GetSize().x > 0) std::cout << "target:\n" << BoardText::Draw(level.target);
    }
    return level.ok() ? 0 : 1;
}

// Accepts text only when the whole of it is one number within low and high: "12x" leaves end at
// the 'x' and fails. value is written even when the result is false, so callers must test the
// result first.
bool ParseInt(const std::string& text, long long low, long long high, long long& value) {
    char* end = nullptr;
    // strtoll sets errno on overflow but does not clear it on success, so an older error would
    // otherwise refuse a good number.
    errno = 0;
    value = std::strtoll(text.c_str(), &end, 10);
    // The empty test is needed because strtoll stops at once on "" with end at the closing zero,
    // which would pass for a complete 0.
    return !text.empty() && errno == 0 && *end == '\0' && value >= low && value <= high;
}

// Returning false lets a parser report and give up in one statement.
bool Refuse(const std::string& why) {
    std::cerr << "pinsolve: " << why << '\n';
    return false;
}

// The options after the command; false (with a line on stderr) for a bad one.
bool ParseGenerate(const std::vector<std::string>& args, Generator::Settings& s) {
    // Reads the options from left to right into s, so a value given twice keeps the later one.
    // Settings not named keep what the caller put there, such as the memory bound.
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // These two are the only options without a value, so they must be handled before the next
        // argument is taken as one.
        if (a == "--unique" || a == "--one-bend") {
            (a == "--unique" ? s.unique : s.oneBend) = true;
            continue;
        }
        if (i + 1 >= args.size()) return Refuse(a + " needs a value");
        // Moves i onto the value, so the loop's own step goes on to the next option.
        const std::string& v = args[++i];
        long long n = 0;
        if (a == "--size") {
            // Splits at the first 'x': "9x12" gives 9 and 12, while "9x9x9" leaves "9x9" for the
            // height, which ParseInt refuses. The limits here only keep the numbers small; main
            // passes the settings to Generator::Refusal afterwards.
            const size_t x = v.find('x');
            long long w = 0;
            long long h = 0;
            if (x == std::string::npos || !ParseInt(v.substr(0, x), 0, 1000, w) || !ParseInt(v.substr(x + 1), 0, 1000, h))
                return Refuse("--size takes WxH, such as 9x9: " + v);
            s.width = static_cast<int>(w);
            s.height = static_cast<int>(h);
        } else if (a == "--ropes" || a == "--moves" || a == "--count" || a == "--tries") {
            // The limit of 100000 keeps the value within an int for the cast below.
            if (!ParseInt(v, 0, 100000, n)) return Refuse(a + " takes a whole number: " + v);
            (a == "--ropes" ? s.ropes : a == "--moves" ? s.moves : a == "--count" ? s.count : s.tries) =
                static_cast<int>(n);
        } else if (a == "--seed") {
            if (!ParseInt(v, 0, (1LL << 62), n)) return Refuse("--seed takes a whole number: " + v);
            s.seed = static_cast<uint64_t>(n);
        } else if (a == "--min-score") {
            char* end = nullptr;
            s.minScore = std::strtod(v.c_str(), &end);
            // Written as a negated range so that "nan", which strtod accepts, is refused too:
            // every comparison with it is false.
            if (v.empty() || *end != '\0' || !(s.minScore >= 0.0 && s.minScore <= 10.0))
                return Refuse("--min-score takes a number from 0 to 10: " + v);
        } else if (a == "--shape") {
            s.shape = v;
        } else if (a == "--out") {
            s.out = v;
        } else if (a == "--memory") {
            if (!ParseInt(v, 1, 1 << 20, n)) return Refuse("--memory takes megabytes: " + v);
            // Megabytes to bytes: 16 becomes 16777216. The cast comes before the shift so that the
            // shift is done in size_t.
            s.memoryBytes = static_cast<size_t>(n) << 20;
        } else {
            return Refuse("unknown option for generate: " + a);
        }
    }
    return true;
}

}  // namespace

// Works in two passes: the loop takes out the options it knows and leaves the rest in order, then
// the first remaining word picks the command. Wrong usage ends with 2. A known command with the
// wrong number of files matches no branch and reaches the usage text at the end.
int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    bool log = false;
    bool json = false;
    size_t memory = PinSolver::DEFAULT_MEMORY_BYTES;
    std::vector<std::string> rest;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Acts as soon as it is met, wherever it stands, so no command runs when help is asked
        // for.
        if (a == "--help" || a == "-h") {
            std::cout << USAGE << Difficulty::FORMULA << "\n" << SHAPE_HELP << EvalSession::HELP;
            return 0;
        }
        if (a == "--version") {
            std::cout << "pinsolve " << PINBOARD_VERSION << '\n';
            return 0;
        }
        if (a == "--log") {
            log = true;
        } else if (a == "--json" && !rest.empty() && rest[0] == "solve") {
            // Taken here only once "solve" has been seen, so it must follow the command. For other
            // commands it stays in rest.
            json = true;
        } else if (a == "--memory" && !rest.empty() && rest[0] == "solve") {
            // With generate, --memory is left in rest instead and ParseGenerate reads it.
            long long mb = 0;
            if (i + 1 >= args.size() || !ParseInt(args[i + 1], 1, 1 << 20, mb)) {
                std::cerr << "pinsolve: --memory takes megabytes\n";
                return 2;
            }
            memory = static_cast<size_t>(mb) << 20;
            // Skips the value, which would otherwise be taken for a file name.
            ++i;
        } else {
            rest.push_back(a);
        }
    }
    // Set before a command runs, so log lines from loading the first file are covered too.
    engine::Log::SetEcho(log);
    if (rest.empty()) {
        std::cerr << USAGE;
        return 2;
    }
    const std::string command = rest[0];
    // Needs at least one word in rest, which the test above ensures. For generate these are its
    // options rather than files.
    const std::vector<std::string> files(rest.begin() + 1, rest.end());
    if (command == "eval" && files.empty()) {
        EvalSession session;
        return session.Run(std::cin, std::cout) == 0 ? 0 : 1;
    }
    if ((command == "check" || command == "solve") && !files.empty()) {
        return command == "check" ? Check(files) : Solve(files, json, memory);
    }
    if (command == "generate") {
        Generator::Settings settings;
        // Put in before parsing, so it is the default that a --memory among the generate options
        // replaces.
        settings.memoryBytes = memory;
        if (!ParseGenerate(files, settings)) return 2;
        // An empty text means the settings are accepted. This comes before the shape file is read,
        // so bad settings are reported first.
        const std::string refusal = Generator::Refusal(settings);
        if (!refusal.empty()) {
            std::cerr << "pinsolve generate: " << refusal << '\n';
            return 2;
        }
        // Declared outside the block below because the generator is given its address and runs
        // after that block.
        PinboardGrid shape;
        if (!settings.shape.empty()) {
            const engine::FileRead read = engine::ReadFile(settings.shape, LevelCheck::MAX_FILE_BYTES);
            std::string error = read.ok() ? std::string() : "cannot be read (" + read.error + ")";
            // A failed read is not parsed, so error keeps the read failure; otherwise Parse fills
            // it in.
            if (!read.ok() || !ShapeText::Parse(read.bytes, shape, error)) {
                std::cerr << "pinsolve generate: " << Printable(settings.shape) << ": " << error << '\n';
                return 2;
            }
        }
        // A null pointer tells the generator that no drawing was asked for, which an empty board
        // would not make clear.
        Generator generator(settings, settings.shape.empty() ? nullptr : &shape);
        return generator.Run(std::cout, std::cerr);
    }
    if (command == "same" && files.size() == 2) return Same(files[0], files[1]);
    if (command == "show" && files.size() == 1) return Show(files[0]);
    std::cerr << USAGE;
    return 2;
}
