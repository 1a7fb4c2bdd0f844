// Runs the pinsolve tool itself: the shipped levels, hostile level files, the solver and the eval
// language.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct ToolRun {
    int exitCode = -1;
    std::string output;
    std::vector<std::string> lines() const {
        std::vector<std::string> out;
        std::istringstream in(output);
        for (std::string line; std::getline(in, line);) out.push_back(line);
        return out;
    }
};

std::string Quote(const std::string& s) {
    std::string out = "'";
    for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

ToolRun Pinsolve(const std::string& args) {
    ToolRun run;
    std::string command = Quote(PINSOLVE_PATH) + " " + args + " 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return run;
    char buffer[4096];
    for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) run.output.append(buffer, n);
    int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// A fresh folder for the files of one test.
class PinsolveFiles : public ::testing::Test {
protected:
    void SetUp() override {
        _dir = fs::temp_directory_path() / ("pinsolve_" + std::to_string(::getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(_dir);
        fs::create_directories(_dir);
    }
    void TearDown() override { fs::remove_all(_dir); }

    std::string Write(const std::string& name, const std::string& text) {
        fs::path p = _dir / name;
        std::ofstream(p, std::ios::binary) << text;
        return p.string();
    }

    fs::path _dir;
};

const char* const WORKED_EXAMPLE = "[3,2,1,1,1,3,1,1,1,1,3,1,2,2,2,1,1,2,2,2,2,3,1]";

}  // namespace

TEST(Pinsolve, EveryShippedLevelPassesTheCheck) {
    const char* assets = std::getenv("PINBOARD_ASSETS");
    ASSERT_NE(assets, nullptr);
    std::vector<std::string> files;
    for (const auto& entry : fs::directory_iterator(fs::path(assets) / "level_byte")) {
        if (entry.path().extension() == ".bytes") files.push_back(entry.path().string());
    }
    ASSERT_FALSE(files.empty());
    std::string args = "check";
    for (const std::string& f : files) args += " " + Quote(f);
    ToolRun run = Pinsolve(args);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    ASSERT_EQ(run.lines().size(), files.size()) << run.output;
    for (const std::string& line : run.lines()) EXPECT_NE(line.find(": ok ("), std::string::npos) << line;
}

// A stored solution longer than the shortest one would make the hint lead the player the long way.
TEST(Pinsolve, EveryShippedSolutionIsTheShortest) {
    const char* assets = std::getenv("PINBOARD_ASSETS");
    ASSERT_NE(assets, nullptr);
    std::string args = "solve --json";
    for (const auto& entry : fs::directory_iterator(fs::path(assets) / "level_byte")) {
        if (entry.path().extension() == ".bytes") args += " " + Quote(entry.path().string());
    }
    ToolRun run = Pinsolve(args);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    nlohmann::json reports = nlohmann::json::parse(run.output, nullptr, false);
    ASSERT_TRUE(reports.is_array()) << run.output;
    ASSERT_FALSE(reports.empty());
    for (const nlohmann::json& r : reports) {
        SCOPED_TRACE(r["file"].get<std::string>());
        ASSERT_TRUE(r["ok"].get<bool>());
        EXPECT_TRUE(r["complete"].get<bool>());
        EXPECT_EQ(r["par"].get<int>(), r["solution"].get<int>());
    }
}

TEST_F(PinsolveFiles, BadLevelFilesAreNamedWithTheirFirstProblem) {
    struct Case {
        const char* name;
        std::string text;
        const char* problem;
    };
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
    std::string args = "check";
    for (const Case& c : cases) args += " " + Quote(Write(c.name, c.text));
    args += " " + Quote((_dir / "missing.bytes").string());
    ToolRun run = Pinsolve(args);
    EXPECT_EQ(run.exitCode, 1);
    std::vector<std::string> lines = run.lines();
    ASSERT_EQ(lines.size(), std::size(cases) + 1) << run.output;
    for (size_t i = 0; i < std::size(cases); ++i) {
        std::string name = cases[i].name;
        if (name == "odd\nname.bytes") name = "odd\\x0Aname.bytes";
        EXPECT_EQ(lines[i], (_dir / name).string() + ": " + cases[i].problem);
    }
    EXPECT_EQ(lines.back(), (_dir / "missing.bytes").string() + ": cannot be read");
    EXPECT_EQ(Pinsolve("check " + Quote(Write("fine.bytes", WORKED_EXAMPLE))).exitCode, 0);
}

TEST_F(PinsolveFiles, SolveFindsParAndUniqueness) {
    struct Case {
        const char* name;
        const char* text;
        int par;
        int solution;
        uint64_t paths;
        uint64_t solutions;  // up to the order of independent moves
    };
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
    args += " " + Quote(Write("bad.bytes", "[3,2,0,0,0]"));
    ToolRun run = Pinsolve(args);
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
        EXPECT_EQ(r["unique"].get<bool>(), cases[i].solutions == 1) << cases[i].name;
        EXPECT_TRUE(r["complete"].get<bool>()) << cases[i].name;
        EXPECT_GT(r["states"].get<int>(), 0) << cases[i].name;
    }
    EXPECT_FALSE(reports.back()["ok"].get<bool>());
    EXPECT_EQ(reports.back()["problem"], "the target is empty");
}

TEST_F(PinsolveFiles, EvalAnswersOneLinePerCommand) {
    struct Step {
        const char* command;
        const char* result;  // nullptr: prints nothing
    };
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
        if (s.result != nullptr) expected.push_back(s.result);
    }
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
    EXPECT_NE(run.output.find(expected), std::string::npos) << run.output;
}
