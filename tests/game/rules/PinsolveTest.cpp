// Runs the pinsolve tool itself: the shipped levels, hostile level files, the solver and the eval
// language.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <numeric>
#include <optional>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "game/rules/PinboardConfigData.h"
#include "tests/game/rules/WorkedExample.h"
#include "tests/support/engine/TempFolder.h"

namespace fs = std::filesystem;

namespace {

// exitCode keeps -1 when the pipe could not be opened or the shell did not exit normally, so a
// comparison with 0, 1 or 2 fails instead of passing by accident.
struct ToolRun {
    int exitCode = -1;
    std::string output;
    // getline drops the newline and adds no entry after a final one, while empty lines in the
    // middle are kept: "a\n\nb\n" gives three entries. Tests that count one line per file or per
    // command rely on this.
    std::vector<std::string> lines() const {
        std::vector<std::string> out;
        std::istringstream in(output);
        for (std::string line; std::getline(in, line);) out.push_back(line);
        return out;
    }
};

// Wraps text for the shell in single quotes, where nothing is special but the quote itself. That
// one closes the string, adds an escaped quote and opens it again: it's becomes 'it'\''s'. A
// newline passes through unchanged, which the file name with a line break needs.
std::string Quote(const std::string& s) {
    std::string out = "'";
    for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

// The tool on `args`, its errors sent where `errors` says ("2>/dev/null" or "2>&1", into the output).
ToolRun Run(const std::string& args, const char* errors, int seconds) {
    ToolRun run;
    // A tool that hangs (on a FIFO, say) fails the test instead of stalling the suite.
    std::string command =
        "timeout " + std::to_string(seconds) + " " + Quote(PINSOLVE_PATH) + " " + args + " " + errors;
    // popen hands the whole string to a shell, so `args` may hold redirections such as "eval <
    // file". For the same reason every path in it must have gone through Quote, as only the tool's
    // own path is quoted here.
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return run;
    char buffer[4096];
    // Reads to the end of the stream before pclose, so the tool can't stall on a full pipe or be
    // cut off while still writing. Appending by length keeps any zero bytes in the output.
    for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) run.output.append(buffer, n);
    int status = pclose(pipe);
    // pclose returns a wait status, not the exit code, so it has to be unpacked. When the time
    // runs out, timeout itself exits normally with 124, so a hang shows up as 124 and not as -1.
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// Errors are thrown away here so that the output holds only what the tool prints as its result:
// tests parse it as JSON or compare it line by line, and a stray message would break both.
ToolRun Pinsolve(const std::string& args, int seconds = 60) {
    return Run(args, "2>/dev/null", seconds);
}

// Its output and its errors together.
ToolRun PinsolveWithErrors(const std::string& args) {
    // For tests that pin the wording of an error. The time limit is fixed at the same 60 seconds
    // that Pinsolve takes by default.
    return Run(args, "2>&1", 60);
}

// A fresh folder for the files of one test.
class PinsolveFiles : public ::testing::Test {
protected:
    // The path comes back unquoted, so a caller that puts it on a command line must wrap it in
    // Quote.
    std::string Write(const std::string& name, const std::string& text) {
        return _folder.Write(name, text).string();
    }

    TempFolder _folder{"pinsolve"};
    // Initialised from _folder, so it must stay declared after it: members are built in the order
    // of their declaration.
    const fs::path _dir = _folder.path();
};

// A shape drawing: two stacked boxes and a roof.
const std::string HOUSE =
    ".   .   o   .   .\n"
    "      /   \\\n"
    ".   o   .   o   .\n"
    "    |       |\n"
    ".   o---o---o   .\n"
    "    |   |   |\n"
    ".   o---o---o   .\n";

}  // namespace

TEST(Pinsolve, EveryShippedLevelPassesTheCheck) {
    const char* assets = std::getenv("PINBOARD_ASSETS");
    ASSERT_NE(assets, nullptr);
    std::vector<std::string> files;
    for (const auto& entry : fs::directory_iterator(fs::path(assets) / "level_byte")) {
        if (entry.path().extension() == ".bytes") files.push_back(entry.path().string());
    }
    // Without this an empty folder would leave nothing to check, and the test would say nothing
    // about the levels.
    ASSERT_FALSE(files.empty());
    std::string args = "check";
    for (const std::string& f : files) args += " " + Quote(f);
    ToolRun run = Pinsolve(args);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    // check prints one line per file, good or bad. Comparing the counts first shows that no file
    // was skipped before the lines themselves are looked at.
    ASSERT_EQ(run.lines().size(), files.size()) << run.output;
    for (const std::string& line : run.lines()) EXPECT_NE(line.find(": ok ("), std::string::npos) << line;
}

namespace {

// Parses with exceptions off, so a missing or malformed table gives a discarded value instead of a
// throw. PINBOARD_ASSETS must be set, since a path can't be built from a null pointer; the tests
// that get here assert that first.
nlohmann::json ShippedTable(const std::string& name) {
    std::ifstream in(fs::path(std::getenv("PINBOARD_ASSETS")) / "config" / name);
    return nlohmann::json::parse(in, nullptr, false);
}

// One shipped puzzle in play order with the prover's report on it.
struct Shipped {
    int index, level, stage;
    std::string file;
    // Left empty by ShippedInPlayOrder and filled in by the test from the output of solve.
    nlohmann::json report;
};

// The shipped puzzles in play order (levels by id, each level's sub-levels by id).
std::vector<Shipped> ShippedInPlayOrder() {
    // Joins the two tables: level.json gives the stage of each level, level_sub.json the puzzles
    // in it. A puzzle whose level is not in level.json would get stage 0, because operator[] adds
    // a zero for an unknown key.
    std::map<int, int> stageOf;
    for (const nlohmann::json& level : ShippedTable("level.json")) stageOf[level["index"]] = level["stage"];
    std::vector<Shipped> order;
    for (const nlohmann::json& sub : ShippedTable("level_sub.json"))
        order.push_back({sub["index"], sub["level"], stageOf[sub["level"]],
                         (fs::path(std::getenv("PINBOARD_ASSETS")) / "level_byte" / (sub["path"].get<std::string>() + ".bytes")).string(),
                         {}});
    // Compares by level first and by puzzle index only within a level, so level 2 index 9 comes
    // before level 3 index 1. The growth checks compare neighbours in this order.
    std::sort(order.begin(), order.end(),
              [](const Shipped& a, const Shipped& b) { return std::tie(a.level, a.index) < std::tie(b.level, b.index); });
    return order;
}

}  // namespace

// A stored solution longer than the shortest one would make the hint lead the player the long
// way; a puzzle with many solutions teaches nothing; two puzzles that are one turned or mirrored
// are one puzzle twice; and the game should grow harder as it goes on.
TEST(Pinsolve, ShippedPuzzlesAreShortestMostlyUniqueDistinctAndGrowHarder) {
    ASSERT_NE(std::getenv("PINBOARD_ASSETS"), nullptr);
    std::vector<Shipped> order = ShippedInPlayOrder();
    ASSERT_GE(order.size(), 150u);
    // All the files go into one call. The reports come back as an array in the order of the
    // arguments, and the loop below pairs reports[i] with order[i] on the strength of that.
    std::string args = "solve --json";
    for (const Shipped& s : order) args += " " + Quote(s.file);
    // Some seconds of proofs: longer under the sanitizers on a busy machine.
    ToolRun run = Pinsolve(args, 600);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    nlohmann::json reports = nlohmann::json::parse(run.output, nullptr, false);
    ASSERT_TRUE(reports.is_array()) << run.output;
    // Must hold before the loop indexes the reports by position; with one missing, later puzzles
    // would be judged by a neighbour's report.
    ASSERT_EQ(reports.size(), order.size());
    int unique = 0;
    for (size_t i = 0; i < order.size(); ++i) {
        Shipped& s = order[i];
        s.report = reports[i];
        SCOPED_TRACE(s.file);
        ASSERT_TRUE(s.report["ok"].get<bool>()) << s.report.dump();
        EXPECT_TRUE(s.report["complete"].get<bool>());
        // par is the fewest moves the solver found and solution the number of moves stored in the
        // file, so equality means the stored solution is a shortest one.
        EXPECT_EQ(s.report["par"].get<int>(), s.report["solution"].get<int>());
        unique += s.report["unique"].get<bool>() ? 1 : 0;
    }
    // At least 60 percent must have a single solution, written in whole numbers to avoid a
    // division: of 150 puzzles 90 are enough, since 900 >= 900, and 89 are not.
    EXPECT_GE(unique * 10, static_cast<int>(order.size()) * 6) << unique << " of " << order.size() << " unique";

    auto score = [](const Shipped& s) { return s.report["difficulty"].get<double>(); };
    std::map<int, double> stageMax;
    for (size_t i = 0; i < order.size(); ++i) {
        const Shipped& s = order[i];
        // The first puzzle of a stage meets a fresh 0.0 here. This runs before the `continue`
        // below so that the very first puzzle counts towards its stage too.
        stageMax[s.stage] = std::max(stageMax[s.stage], score(s));
        if (i == 0) continue;
        const Shipped& before = order[i - 1];
        // Within a level each puzzle is at least as hard as the one before.
        if (before.level == s.level) {
            EXPECT_GE(score(s), score(before)) << s.index;
        }
        // Each stage starts a little easier than the last one ended.
        if (before.stage != s.stage) {
            // Compares the first puzzle of a stage with the last one of the stage before. The test
            // is strict, so an equal score fails, while equal scores within a level are accepted.
            EXPECT_LT(score(s), score(before)) << "stage " << s.stage;
        }
    }
    // Also guards the lines below, which take the last element and the one after the first and
    // need a map that is not empty.
    ASSERT_GE(stageMax.size(), 6u);
    // The map is sorted by stage number, so the last entry is the final stage. Its top score has
    // to be at least 8 and no lower than that of any other stage.
    const double hardest = stageMax.rbegin()->second;
    EXPECT_GE(hardest, 8.0);
    for (const auto& [stage, most] : stageMax) EXPECT_LE(most, hardest) << "stage " << stage;
    for (auto it = std::next(stageMax.begin()); it != stageMax.end(); ++it)
        EXPECT_GE(it->second, std::prev(it)->second) << "stage " << it->first << " tops out below the one before";

    // Depth grows through the game: it opens with a single move, every stage asks for more
    // moves than the one before, at its fewest and on average, and the last reaches twelve.
    std::map<int, std::vector<int>> stageMoves;
    for (const Shipped& s : order) stageMoves[s.stage].push_back(s.report["par"].get<int>());
    EXPECT_EQ(order.front().report["par"].get<int>(), 1);
    // Both start at zero, so the first stage is held to the same rule as the rest: its mean must
    // exceed 0.5.
    int fewestBefore = 0;
    double meanBefore = 0.0;
    for (const auto& [stage, moves] : stageMoves) {
        const int fewest = *std::min_element(moves.begin(), moves.end());
        const double mean = std::accumulate(moves.begin(), moves.end(), 0.0) / static_cast<double>(moves.size());
        EXPECT_GE(fewest, fewestBefore) << "stage " << stage;
        // The mean has to rise by more than half a move per stage, so after a mean of 3.0 the next
        // stage needs more than 3.5. The fewest moves may stay level with the stage before but not
        // drop.
        EXPECT_GT(mean, meanBefore + 0.5) << "stage " << stage;
        fewestBefore = fewest;
        meanBefore = mean;
    }
    const std::vector<int>& last = stageMoves.rbegin()->second;
    EXPECT_GE(*std::max_element(last.begin(), last.end()), 12);

    // Only boards of the same size (either way round) can be the same puzzle.
    std::map<std::pair<int, int>, std::vector<std::string>> bySize;
    for (const Shipped& s : order) {
        std::ifstream in(s.file);
        nlohmann::json data = nlohmann::json::parse(in, nullptr, false);
        ASSERT_TRUE(data.is_array() && data.size() >= 2) << s.file;
        const int w = data[0], h = data[1];
        // The smaller side goes first in the key, so a 5x7 and a 7x5 board land in one group, as a
        // quarter turn makes one into the other.
        bySize[{std::min(w, h), std::max(w, h)}].push_back(s.file);
    }
    // Each pair is compared once, by a tool run of its own, so the time grows with the square of a
    // group's size. Exit code 1 means different puzzles; 0 for the same puzzle fails here, and so
    // does 2 for a file that can't be read.
    for (const auto& [size, files] : bySize)
        for (size_t a = 0; a < files.size(); ++a)
            for (size_t b = a + 1; b < files.size(); ++b)
                EXPECT_EQ(Pinsolve("same " + Quote(files[a]) + " " + Quote(files[b])).exitCode, 1)
                    << files[a] << " and " << files[b] << " are the same puzzle";
}

namespace {

// A drawing as text with pins and empty positions alike: what the target looks like.
std::string Outline(const std::vector<std::string>& rows) {
    std::string out;
    // Takes each row by value because the next lines change it, and the caller's rows must stay as
    // they are.
    for (std::string row : rows) {
        // Pins become plain positions, so two boards that draw the same lines compare equal even
        // if their pins stand in different places: "o---o---o" and "o---.---o" both give
        // ".---.---.".
        std::replace(row.begin(), row.end(), 'o', '.');
        // Trailing spaces don't show in a drawing and would break the comparison. For a row of
        // spaces only, find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole row is
        // erased.
        row.erase(row.find_last_not_of(' ') + 1);
        out += row + "\n";
    }
    return out;
}

// The drawings of content/shapes/NN-*.txt: the lines after each "== name".
std::vector<std::string> LevelDrawings(int level) {
    // Level 7 gives "07-" and level 12 gives "12-". The dash is part of the prefix so that level
    // 12 does not pick up files that start with "120-".
    char prefix[8];
    std::snprintf(prefix, sizeof prefix, "%02d-", level);
    std::vector<std::string> found;
    for (const auto& entry : fs::directory_iterator(SHAPES_DIR)) {
        // rfind with position 0 can match only at the very start, which makes it a starts-with
        // test that doesn't search the rest of the name.
        if (entry.path().filename().string().rfind(prefix, 0) != 0) continue;
        std::ifstream in(entry.path());
        std::vector<std::vector<std::string>> drawings;
        for (std::string line; std::getline(in, line);) {
            if (line.rfind("== ", 0) == 0) {
                drawings.emplace_back();
            } else if (!drawings.empty() && !line.empty() && line[0] != '#') {
                // Lines before the first "== " heading are ignored, as are blank lines and lines
                // that start with '#'. Blank connecting lines are dropped from the tool's output
                // as well, so both sides have the same rows.
                drawings.back().push_back(line);
            }
        }
        for (const auto& rows : drawings) found.push_back(Outline(rows));
    }
    return found;
}

}  // namespace

// Every shipped target is one of the drawings its level's puzzles were made from.
TEST(Pinsolve, ShippedTargetsAreTheirLevelsDrawings) {
    ASSERT_NE(std::getenv("PINBOARD_ASSETS"), nullptr);
    std::map<int, std::vector<std::string>> drawings;
    for (const Shipped& s : ShippedInPlayOrder()) {
        // Several puzzles belong to one level, so the drawings are read once per level and kept.
        if (!drawings.contains(s.level)) drawings[s.level] = LevelDrawings(s.level);
        ASSERT_FALSE(drawings[s.level].empty()) << "level " << s.level << " has no drawings";
        ToolRun run = Pinsolve("show " + Quote(s.file));
        std::vector<std::string> rows;
        // Turns true at the "target:" heading. The start board is printed before it, and its rows
        // must not get into the outline.
        bool target = false;
        for (const std::string& line : run.lines()) {
            if (line == "target:") {
                target = true;
            } else if (target && line.rfind("ropes:", 0) != 0 && line.rfind("not drawn:", 0) != 0) {
                const size_t tab = line.find('\t');
                // Board rows carry their row number before a tab: "2\t.   o   ." becomes ".   o
                // .". A line without a tab is taken whole.
                const std::string drawn = tab == std::string::npos ? line : line.substr(tab + 1);
                // Not the axis line, nor an empty connecting line (the drawings leave those out too).
                if (drawn.find_first_not_of("0123456789 ") != std::string::npos) rows.push_back(drawn);
            }
        }
        // Goes through the same Outline as the drawings in the files, so pins and trailing spaces
        // are treated alike on both sides of the comparison.
        const std::string outline = Outline(rows);
        EXPECT_NE(std::find(drawings[s.level].begin(), drawings[s.level].end(), outline), drawings[s.level].end())
            << s.file << " draws\n" << outline;
    }
}

TEST_F(PinsolveFiles, BadLevelFilesAreNamedWithTheirFirstProblem) {
    // `problem` is the text expected after the path and ": " on the file's line, compared in full.
    // `text` is a std::string because one case builds its content at run time.
    struct Case {
        const char* name;
        std::string text;
        const char* problem;
    };
    // A level is a flat list: width, height, then start ropes, moves and end ropes, each list led
    // by its count, with 4 numbers per rope and 6 per move. So [3,2,1,1,1,3,1,0,1,1,1,3,1] is a
    // 3x2 board with the rope (1,1)-(3,1), no moves and the same rope at the end. Messages count
    // list elements from 0 but ropes and moves from 1: in [3,2,1.5] the fraction is element 2.
    const Case cases[] = {
        {"good.bytes", WORKED_EXAMPLE, "ok (3x2, 1 start rope, 1 move)"},
        {"text.bytes", "level one", "not a JSON array"},
        {"float.bytes", "[3,2,1.5]", "element 2 is not an integer"},
        {"nocount.bytes", "[3,2]", "the start-rope count is missing"},
        {"short.bytes", "[3,2,1,1,1]", "a list is cut short or has a negative count"},
        {"extra.bytes", "[3,2,0,0,0,9]", "1 unused integer after the end ropes"},
        {"size.bytes", "[0,2,0,0,0]", "board size 0x2 is out of range (1 to 50)"},
        {"huge.bytes", "[100000,100000,0,0,0]", "board size 100000x100000 is out of range (1 to 50)"},
        {"outside.bytes", "[3,2,1,1,1,4,1,0,0]", "start rope 1 (1,1) | (4,1) lies outside the 3x2 board"},
        {"movefar.bytes", "[3,2,1,1,1,3,1,1,1,1,3,1,2,9,0]",
         "move 1 (1,1) | (3,1) | (2,9) lies outside the 3x2 board"},
        {"dot.bytes", "[3,2,1,2,2,2,2,0,0]", "start rope 1 (2,2) | (2,2) has both ends on one position"},
        {"crossing.bytes", "[3,3,2,1,1,3,3,1,3,3,1,0,0]",
         "start rope 2 (1,3) | (3,1) crosses or lies along another rope"},
        {"illegal.bytes", "[3,3,2,1,1,3,3,1,2,1,3,1,1,2,1,3,3,2,0]",
         "move 1 (1,2) | (1,3) | (3,2) is not allowed: the new halves would cross a rope or each other"},
        {"reversed.bytes", "[3,2,1,1,1,3,1,1,3,1,1,1,2,2,0]",
         "move 1 (3,1) | (1,1) | (2,2) names its rope against the rope's end order; the hint could not "
         "follow it"},
        {"ownend.bytes", "[3,2,1,1,1,3,1,1,1,1,3,1,3,1,0]",
         "move 1 (1,1) | (3,1) | (3,1) bends the rope onto one of its own ends"},
        {"norope.bytes", "[3,2,1,1,1,3,1,1,1,1,2,1,2,2,0]",
         "move 1 (1,1) | (2,1) | (2,2): the board has no such rope"},
        {"empty.bytes", "[3,2,0,0,0]", "the target is empty"},
        {"solved.bytes", "[3,2,1,1,1,3,1,0,1,1,1,3,1]", "the start board already equals the target"},
        {"ends.bytes", "[3,2,1,1,1,3,1,1,1,1,3,1,2,2,1,1,1,3,1]",
         "the end ropes differ from the board the solution gives"},
        {"big.bytes", std::string(2 << 20, ' '), "is larger than 1048576 bytes"},
        {"odd\nname.bytes", WORKED_EXAMPLE, "ok (3x2, 1 start rope, 1 move)"},
    };
    // One run takes all the files, good and bad, which also shows that a bad one doesn't stop the
    // tool from going on to the next.
    std::string args = "check";
    for (const Case& c : cases) args += " " + Quote(Write(c.name, c.text));
    // Things in the way of a level file: refused before reading, never waited on.
    const fs::path fifo = _dir / "fifo.bytes";
    // Opening a FIFO for reading blocks until somebody writes to it, and nobody does here. A tool
    // that tried would run into the time limit.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    fs::create_directory(_dir / "folder.bytes");
    // /proc/self/mem looks like a regular file and opens, but reading it from the start fails, so
    // it reaches the error path of the read itself. The other three are turned down before
    // anything is read.
    const std::pair<std::string, std::string> unreadable[] = {
        {(_dir / "missing.bytes").string(), "cannot be read (No such file or directory)"},
        {fifo.string(), "cannot be read (not a regular file)"},
        {(_dir / "folder.bytes").string(), "cannot be read (not a regular file)"},
        {"/proc/self/mem", "cannot be read (Input/output error)"},
    };
    for (const auto& [path, problem] : unreadable) args += " " + Quote(path);
    ToolRun run = Pinsolve(args);
    // One bad file is enough for exit code 1, even though some of the files in the run are fine.
    EXPECT_EQ(run.exitCode, 1);
    std::vector<std::string> lines = run.lines();
    // An assertion, because the loops below index the lines by position.
    ASSERT_EQ(lines.size(), std::size(cases) + std::size(unreadable)) << run.output;
    for (size_t i = 0; i < std::size(cases); ++i) {
        std::string name = cases[i].name;
        // The tool writes the line break in the name as \x0A. Printed raw it would split the
        // report over two lines, and each later line would be matched with the wrong file.
        if (name == "odd\nname.bytes") name = "odd\\x0Aname.bytes";
        EXPECT_EQ(lines[i], (_dir / name).string() + ": " + cases[i].problem);
    }
    for (size_t i = 0; i < std::size(unreadable); ++i)
        EXPECT_EQ(lines[std::size(cases) + i], unreadable[i].first + ": " + unreadable[i].second);
    EXPECT_EQ(Pinsolve("check " + Quote(Write("fine.bytes", WORKED_EXAMPLE))).exitCode, 0);
}

TEST_F(PinsolveFiles, SolveFindsParAndUniqueness) {
    // par is the fewest moves, solution the length of the stored one, and paths the number of
    // shortest move sequences with each order counted separately.
    struct Case {
        const char* name;
        const char* text;
        int par;
        int solution;
        uint64_t paths;
        uint64_t solutions;  // up to the order of independent moves
    };
    // In shortcut.bytes the first move bends (1,2)-(4,2) onto (2,4), and the second bends
    // (2,4)-(4,2) onto (3,3). That point already lies on the straight line between those two, so
    // leaving the move out draws the same picture: three stored moves, but a par of 2.
    const Case cases[] = {
        {"example.bytes", WORKED_EXAMPLE, 1, 1, 1, 1},
        // Two ropes bent onto one centre pin: either order, one solution.
        {"either.bytes",
         "[3,3,2,1,1,3,1,1,3,3,3,2,1,1,3,1,2,2,1,3,3,3,2,2,4,1,1,2,2,2,2,3,1,1,3,2,2,2,2,3,3]", 2, 2, 2, 1},
        // The upper rope must be lifted first: one sequence only.
        {"order.bytes", "[3,3,2,1,1,3,1,1,2,3,2,2,1,2,3,2,2,3,1,1,3,1,2,2,4,1,2,2,3,2,3,3,2,1,1,2,2,2,2,3,1]",
         2, 2, 1, 1},
        // The stored three moves have a two-move shortcut.
        {"shortcut.bytes",
         "[4,4,2,1,1,4,1,1,2,4,2,3,1,2,4,2,2,4,2,4,4,2,3,3,1,1,4,1,2,3,5,1,2,2,4,2,4,3,3,3,3,4,2,1,1,2,3,2,3,"
         "4,1]",
         2, 3, 1, 1},
    };
    std::string args = "solve --json";
    for (const Case& c : cases) args += " " + Quote(Write(c.name, c.text));
    // Put last so that reports[i] still belongs to cases[i]. A file that can't be solved gets a
    // report of its own in the array instead of spoiling the output.
    args += " " + Quote(Write("bad.bytes", "[3,2,0,0,0]"));
    ToolRun run = Pinsolve(args);
    // The bad file alone causes this; the other reports are complete all the same.
    EXPECT_EQ(run.exitCode, 1);
    nlohmann::json reports = nlohmann::json::parse(run.output, nullptr, false);
    ASSERT_TRUE(reports.is_array()) << run.output;
    ASSERT_EQ(reports.size(), std::size(cases) + 1);
    for (size_t i = 0; i < std::size(cases); ++i) {
        const nlohmann::json& r = reports[i];
        EXPECT_TRUE(r["ok"].get<bool>()) << cases[i].name;
        EXPECT_EQ(r["par"].get<int>(), cases[i].par) << cases[i].name;
        EXPECT_EQ(r["solution"].get<int>(), cases[i].solution) << cases[i].name;
        EXPECT_EQ(r["paths"].get<uint64_t>(), cases[i].paths) << cases[i].name;
        EXPECT_EQ(r["solutions"].get<uint64_t>(), cases[i].solutions) << cases[i].name;
        // Uniqueness goes by solutions, not by paths: either.bytes has two paths that differ only
        // in order and is still unique.
        EXPECT_EQ(r["unique"].get<bool>(), cases[i].solutions == 1) << cases[i].name;
        EXPECT_TRUE(r["complete"].get<bool>()) << cases[i].name;
        EXPECT_GT(r["states"].get<int>(), 0) << cases[i].name;
    }
    EXPECT_FALSE(reports.back()["ok"].get<bool>());
    EXPECT_EQ(reports.back()["problem"], "the target is empty");
}

TEST_F(PinsolveFiles, EvalAnswersOneLinePerCommand) {
    // `result` is compared character for character, so the last digits of a rounded number belong
    // to what is expected.
    struct Step {
        const char* command;
        const char* result;  // nullptr: prints nothing
    };
    // The board commands share one board, so their order matters. Rope 2 is bent onto (1,3) and
    // replaced by ropes 3 and 4. Later a pin at (2,1) and "order" split rope 1 into 5 and 6, after
    // which the old rope (1,1)-(3,1) is no longer found, yet the drawing still matches the target.
    // In the geometry part, y = x and y = 3 - x meet at (1.5, 1.5), which "line" reports and "cut"
    // does not, as the point lies on neither segment.
    const Step steps[] = {
        {"# geometry", nullptr},
        {"itpoint 0 0 2 0 2 0 4 0 cut", "2 0"},
        {"itpoint 0 0 1 1 3 0 4 -1 line", "1.5 1.5"},
        {"itpoint 0 0 1 1 3 0 4 -1 cut", "none"},
        {"line 1 1 7 3", "0.33333333333333337 0.66666666666666696"},
        {"trim 3 1 1 1", "1.00999999 1 2.99000001 1"},
        {"fy 1 1 7 3 4", "2.0000000000000004"},
        {"fy 1 1 7 5 4", "3"},
        {"break 1 1 3 1 1 1 7 3", "1 1 7 3 ; 2 1 3 1 ; 1 1 2 1"},
        {"", nullptr},
        {"board 3 3", "ok"},
        {"rope 1 1 3 1", "1"},
        {"rope 2 1 3 1", "-1"},
        {"can 1 1 3 1 2 3", "true -1"},
        {"rope 1 2 2 2", "2"},
        {"can 1 1 3 1 2 3", "false 1"},
        {"move 1 1 3 1 2 3", "not allowed"},
        {"move 1 1 3 1 3 1", "skipped"},
        {"move 1 2 2 2 1 3", "applied"},
        {"ropes", "1:1,1-3,1 3:1,2-1,3 4:1,3-2,2"},
        {"target", "ok"},
        {"pin 2 1", "ok"},
        {"order", "ok"},
        {"ropes", "3:1,2-1,3 4:1,3-2,2 5:2,1-3,1 6:1,1-2,1"},
        {"match", "true"},
        {"pins", "1,1 1,2 1,3 2,1 2,2 3,1"},
        {"can 1 1 3 1 2 3", "error: no such rope"},
        {"rope 1.5 1 2 2", "error: rope takes whole numbers"},
        {"rope 1 1", "error: rope needs 4 numbers"},
        {"itpoint 0 0 1 1 nan 0 1 1 cut", "error: not a finite number: nan"},
        {"break 0 0 5000 0", "error: break takes coordinates within 1000"},
        {"board 0 3", "error: board size out of range"},
        {"jump", "error: unknown command jump"},
    };
    std::string script;
    std::vector<std::string> expected;
    for (const Step& s : steps) {
        script += std::string(s.command) + "\n";
        // Comments and empty lines go into the script but add no expected line, so any output from
        // them would shift the rest and fail the comparison.
        if (s.result != nullptr) expected.push_back(s.result);
    }
    // The tool reads its commands from standard input; the redirection works because Run passes
    // the arguments through a shell.
    ToolRun run = Pinsolve("eval < " + Quote(Write("script.txt", script)));
    EXPECT_EQ(run.lines(), expected);
    EXPECT_EQ(run.exitCode, 1);  // some commands failed
}

TEST_F(PinsolveFiles, ShowDrawsBothBoards) {
    ToolRun run = Pinsolve("show " + Quote(Write("example.bytes", WORKED_EXAMPLE)));
    EXPECT_EQ(run.exitCode, 0);
    const std::string expected =
        "start:\n"
        "2\t.   .   .\n"
        "\n"
        "1\to---.---o\n"
        "\t1   2   3\n"
        "ropes: (1,1)-(3,1)\n"
        "target:\n"
        "2\t.   o   .\n"
        "\t  /   \\\n"
        "1\to   .   o\n"
        "\t1   2   3\n"
        "ropes: (1,1)-(2,2) (2,2)-(3,1)\n";
    // Looks for the block inside the output, so other text around it is allowed. Rows run from the
    // highest y down to 1, and the bend onto (2,2) shows as a pin in the upper row.
    EXPECT_NE(run.output.find(expected), std::string::npos) << run.output;
}

TEST_F(PinsolveFiles, GenerateWritesProvenDistinctPuzzlesTheSameForASeed) {
    // Ends in "--out " so that each run only adds its own folder. The two runs are otherwise
    // identical, the seed included.
    const std::string settings = "generate --size 6x6 --ropes 4 --moves 5 --count 4 --seed 11 --out ";
    const fs::path first = _dir / "first";
    const fs::path again = _dir / "again";
    ToolRun run = Pinsolve(settings + Quote(first.string()));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    ASSERT_EQ(Pinsolve(settings + Quote(again.string())).exitCode, 0);
    std::vector<std::string> files;
    for (const auto& entry : fs::directory_iterator(first)) files.push_back(entry.path().string());
    // A directory may be listed in any order; sorting makes the order of the files the same on
    // each run of the test.
    std::sort(files.begin(), files.end());
    ASSERT_EQ(files.size(), 4u);
    std::string all;
    for (const std::string& f : files) {
        std::ifstream a(f);
        // Looks up the same file name in the second folder. If that run had named its files
        // differently, the stream would not open and the empty text would differ from the first.
        std::ifstream b(again / fs::path(f).filename());
        std::stringstream ta, tb;
        ta << a.rdbuf();
        tb << b.rdbuf();
        EXPECT_EQ(ta.str(), tb.str()) << f;
        // Each path brings its own leading space, so the list can be put straight after a command
        // word.
        all += " " + Quote(f);
    }
    ToolRun check = Pinsolve("check" + all);
    EXPECT_EQ(check.exitCode, 0) << check.output;
    ToolRun solve = Pinsolve("solve --json" + all);
    nlohmann::json reports = nlohmann::json::parse(solve.output, nullptr, false);
    ASSERT_TRUE(reports.is_array()) << solve.output;
    for (const nlohmann::json& r : reports) {
        // The puzzles were ordered with 5 moves. par shows that no shorter way exists, and
        // solution that the stored one has that length too.
        EXPECT_EQ(r["par"].get<int>(), 5);
        EXPECT_EQ(r["solution"].get<int>(), 5);
        EXPECT_GE(r["difficulty"].get<double>(), 1.0);
        EXPECT_LE(r["difficulty"].get<double>(), 10.0);
    }
    // The puzzles of one run must differ even when turned or mirrored, which `same` looks through,
    // so comparing their text would not be enough.
    for (size_t i = 0; i < files.size(); ++i) {
        for (size_t j = i + 1; j < files.size(); ++j)
            EXPECT_EQ(Pinsolve("same " + Quote(files[i]) + " " + Quote(files[j])).exitCode, 1);
    }
    ToolRun other = Pinsolve("generate --size 6x6 --ropes 4 --moves 5 --count 1 --seed 12 --unique --out " +
                             Quote((_dir / "other").string()));
    ASSERT_EQ(other.exitCode, 0) << other.output;
    // The comma in front and the bracket behind pin the count to exactly one; "11 solutions ("
    // would not match.
    EXPECT_NE(other.output.find(", 1 solution ("), std::string::npos) << other.output;
}

TEST_F(PinsolveFiles, SameSeesThroughRotationsAndMirrors) {
    // The worked example and its mirror image top to bottom on a 3x2 board.
    const std::string a = Write("a.bytes", WORKED_EXAMPLE);
    // The mirror image swaps rows 1 and 2, so y becomes 3 - y: the rope runs from (1,2) to (3,2)
    // and is bent down onto (2,1) instead of up onto (2,2).
    const std::string b = Write("b.bytes", "[3,2,1,1,2,3,2,1,1,2,3,2,2,1,2,1,2,2,1,2,1,3,2]");
    ToolRun run = Pinsolve("same " + Quote(a) + " " + Quote(b));
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.output, "same puzzle (mirrored top to bottom)\n");
    // The same start rope bent onto (1,2), above its left end instead of its middle. No turn or
    // mirror image makes one corner into the other, so this is a different puzzle.
    EXPECT_EQ(Pinsolve("same " + Quote(a) + " " + Quote(Write("c.bytes", "[3,2,1,1,1,3,1,1,1,1,3,1,1,2,2,1,1,1,2,1,2,3,1]"))).exitCode,
              1);
    // A file that can't be read gives 2, so a caller can tell "different" from "could not
    // compare".
    EXPECT_EQ(Pinsolve("same " + Quote(a) + " " + Quote((_dir / "missing.bytes").string())).exitCode, 2);
}

TEST_F(PinsolveFiles, GenerateRefusesImpossibleSettingsInOneLine) {
    struct Case {
        std::string args;
        const char* line;
    };
    // Arguments that can't be understood are reported as "pinsolve:", settings that parse but
    // can't make a puzzle as "pinsolve generate:". Leaving out --moves is answered like asking for
    // none.
    const Case cases[] = {
        {"--size 5x5 --ropes 0 --moves 3", "pinsolve generate: a puzzle needs at least one rope"},
        {"--size 3x3 --ropes 1 --moves 8", "pinsolve generate: 8 moves are more than a 3x3 board can hold"},
        {"--size 3x3 --ropes 5 --moves 1", "pinsolve generate: 5 ropes do not fit on the 9 positions of a 3x3 board"},
        {"--size 99x9 --ropes 2 --moves 2", "pinsolve generate: board size 99x9 is out of range (2 to 50)"},
        {"--size nine --ropes 2 --moves 2", "pinsolve: --size takes WxH, such as 9x9: nine"},
        {"--size 5x5 --ropes 2 --moves 2 --colour red", "pinsolve: unknown option for generate: --colour"},
        {"--size 5x5 --ropes 2", "pinsolve generate: a puzzle needs at least one move"},
        {"--size 5x5 --ropes 2 --moves 2 --one-bend", "pinsolve generate: --one-bend walks back from a shape: it needs --shape FILE"},
    };
    for (const Case& c : cases) {
        const ToolRun run = PinsolveWithErrors("generate " + c.args + " --out " + Quote(_dir.string()));
        // Errors and output are captured together and compared whole, so nothing else, such as a
        // usage text, may be printed. The exit code is only required not to be zero.
        EXPECT_EQ(run.output, std::string(c.line) + "\n") << c.args;
        EXPECT_NE(run.exitCode, 0) << c.args;
    }
}

TEST_F(PinsolveFiles, GenerateFromAShapeReachesItsDrawing) {
    // The line starting with '#' shows that a shape file may hold comments.
    const std::string house = Write("house.txt", "# a house\n" + HOUSE);
    const fs::path out = _dir / "houses";
    // Neither --size nor --ropes is given: with a shape, the board and its ropes come from the
    // drawing.
    ToolRun run = Pinsolve("generate --shape " + Quote(house) + " --moves 4 --count 2 --out " + Quote(out.string()));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    std::string files;
    for (const auto& entry : fs::directory_iterator(out)) files += " " + Quote(entry.path().string());
    EXPECT_EQ(Pinsolve("check" + files).exitCode, 0);
    // Walking back over the junctions can take the long way round: every file holds a shortest
    // solution of exactly the moves asked for.
    nlohmann::json reports = nlohmann::json::parse(Pinsolve("solve --json" + files).output, nullptr, false);
    ASSERT_TRUE(reports.is_array());
    // Also makes sure that the loop over the folder further down has two files to look at.
    ASSERT_EQ(reports.size(), 2u);
    for (const nlohmann::json& r : reports) {
        EXPECT_EQ(r["par"].get<int>(), 4) << r.dump();
        EXPECT_EQ(r["solution"].get<int>(), 4) << r.dump();
    }
    // Every target is the drawing: show draws it back as it was drawn.
    const std::string drawn =
        "target:\n"
        "4\t.   .   o   .   .\n"
        "\t      /   \\\n"
        "3\t.   o   .   o   .\n"
        "\t    |       |\n"
        "2\t.   o---o---o   .\n"
        "\t    |   |   |\n"
        "1\t.   o---o---o   .\n";
    for (const auto& entry : fs::directory_iterator(out)) {
        ToolRun show = Pinsolve("show " + Quote(entry.path().string()));
        EXPECT_NE(show.output.find(drawn), std::string::npos) << show.output;
        // A level file works as a shape too: its end board.
        ToolRun again = Pinsolve("generate --shape " + Quote(entry.path().string()) + " --moves 3 --out " +
                                 Quote((_dir / "again").string()));
        // Both rounds write to the same folder, so the second one also runs with an output folder
        // that already exists.
        EXPECT_EQ(again.exitCode, 0) << again.output;
    }
    // The house has nine bends to take back (its corners and junctions), not ten.
    const ToolRun ten =
        PinsolveWithErrors("generate --shape " + Quote(house) + " --moves 10 --out " + Quote((_dir / "none").string()));
    EXPECT_NE(ten.exitCode, 0);
    // The message names the most moves that walking back reached, so the user knows what to ask
    // for instead.
    EXPECT_EQ(ten.output,
              "pinsolve generate: no start board reaches the shape in 10 moves (walking back from it gave at most 9)\n");
    ToolRun bad = Pinsolve("generate --shape " + Quote(Write("bad.txt", "o---o\n  ~\n")) + " --moves 1 --out " +
                           Quote((_dir / "bad").string()));
    // '~' is not a character of a drawing. The shape file is refused with code 2 before any puzzle
    // is made.
    EXPECT_EQ(bad.exitCode, 2);
}

TEST_F(PinsolveFiles, OneBendBendsEveryStartRopeOnceOntoAShapeCorner) {
    // Two stacked boxes and a roof: a rope that bends twice could take its corners either way.
    const std::string house = Write("house.txt", HOUSE);
    const fs::path out = _dir / "one";
    ToolRun run = Pinsolve("generate --shape " + Quote(house) + " --one-bend --moves 3 --count 3 --out " + Quote(out.string()));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    int files = 0;
    for (const auto& entry : fs::directory_iterator(out)) {
        std::ifstream in(entry.path());
        // The extra brackets around the first iterator are needed: without them the compiler would
        // read the line as the declaration of a function.
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const std::optional<PinboardConfigData> level = PinboardConfigData::Decode(text);
        ASSERT_TRUE(level.has_value()) << entry.path();
        ASSERT_EQ(level->changeRopes.size(), 3u);
        // The start ropes not bent yet, as pairs of ends. Each move has to find its rope in this
        // list and takes it out.
        std::vector<std::pair<Vector2Int, Vector2Int>> start;
        for (const RopeRecord& r : level->ropes) start.push_back({r.firstPos.ToVecInt(), r.secondPos.ToVecInt()});
        for (const RopeChangeRecord& m : level->changeRopes) {
            const Vector2Int a = m.port1.ToVecInt();
            const Vector2Int b = m.port2.ToVecInt();
            // Accepts the ends either way round, since only which rope is bent matters here, not
            // the direction it is named in.
            const auto rope = std::find_if(start.begin(), start.end(), [&](const auto& r) {
                return (r.first == a && r.second == b) || (r.first == b && r.second == a);
            });
            // Has to stop the test, because erasing end() on the next line is undefined. It also
            // catches a bend of a half: after (1,1)-(5,1) is bent onto (2,2), the halves
            // (1,1)-(2,2) and (2,2)-(5,1) are not in the list.
            ASSERT_NE(rope, start.end()) << "a move bends a rope no start rope is: " << text;
            start.erase(rope);  // a second bend of it finds it gone
        }
        ++files;
    }
    // The checks above sit inside the loop and would pass on an empty folder; the count rules that
    // out.
    EXPECT_EQ(files, 3);
    // Of the house's nine bends, five at most take two of its own ropes each.
    const ToolRun six = PinsolveWithErrors("generate --shape " + Quote(house) + " --one-bend --moves 6 --out " +
                                           Quote((_dir / "six").string()));
    EXPECT_NE(six.exitCode, 0);
    // The same house allows nine moves when ropes may be bent again, so the lower limit shows that
    // --one-bend really restricts the walk back.
    EXPECT_EQ(six.output,
              "pinsolve generate: no start board reaches the shape in 6 moves (walking back from it gave at most 5)\n");
}
