// pinsolve: checks, solves, draws and explores level files with the game's own rules.

#include <cstdio>
#include <iostream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/rules/LevelCheck.h"
#include "game/rules/PinSolver.h"
#include "tools/pinsolve/BoardText.h"
#include "tools/pinsolve/EvalSession.h"

namespace {

const char* const USAGE = R"TEXT(usage: pinsolve [--log] check FILE...
       pinsolve [--log] solve [--json] FILE...
       pinsolve [--log] show FILE
       pinsolve [--log] eval < COMMANDS
       pinsolve --help
       pinsolve --version

check  decodes each level file, replays its solution on a board built from the start
       ropes (every move must be legal and name its rope in the rope's own end order),
       cuts both boards into unit pieces, requires a non-empty target that the start
       board does not already equal, and compares the end ropes with the replayed board.
       One line per file: "FILE: ok (...)" or "FILE: " and the first problem.
       Exits 1 when any file fails.
solve  checks each file, then finds the fewest moves from the start ropes to the target
       (par, at most the stored solution's length) and whether one move sequence alone
       reaches it (unique), with the number of states searched and the time.
       --json prints a JSON array with one object per file.
show   draws the board before and after the solution.
eval   reads commands from standard input (below).
--log  echoes the rules' own log lines to standard error.

)TEXT";

// A file name as given, with control characters escaped so each report stays one line.
std::string Printable(const std::string& name) {
    std::string out;
    for (unsigned char c : name) {
        if (c < 0x20 || c == 0x7F) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\x%02X", c);
            out += buf;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

std::string CheckLine(const std::string& file, const LevelCheck& level) {
    return Printable(file) + ": " + (level.ok() ? "ok (" + level.Summary() + ")" : level.problem);
}

int Check(const std::vector<std::string>& files) {
    int failed = 0;
    for (const std::string& file : files) {
        LevelCheck level = LevelCheck::FromFile(file);
        std::cout << CheckLine(file, level) << '\n';
        failed += level.ok() ? 0 : 1;
    }
    return failed == 0 ? 0 : 1;
}

int Solve(const std::vector<std::string>& files, bool json) {
    int failed = 0;
    nlohmann::json reports = nlohmann::json::array();
    for (const std::string& file : files) {
        LevelCheck level = LevelCheck::FromFile(file);
        nlohmann::json report{{"file", Printable(file)}, {"ok", level.ok()}};
        if (!level.ok()) {
            ++failed;
            report["problem"] = level.problem;
            if (!json) std::cout << CheckLine(file, level) << '\n';
            reports.push_back(report);
            continue;
        }
        const int bound = static_cast<int>(level.config.changeRopes.size());
        PinSolver::Result r = PinSolver::Solve(level, bound);
        report["solution"] = bound;
        report["par"] = r.par;
        report["unique"] = r.unique();
        report["paths"] = r.paths;
        report["states"] = r.states;
        report["complete"] = r.complete;
        report["seconds"] = r.seconds;
        reports.push_back(report);
        if (json) continue;
        char seconds[32];
        std::snprintf(seconds, sizeof seconds, "%.3f s", r.seconds);
        std::string line = Printable(file) + ": ";
        if (r.par < 0) {
            line += r.complete ? "no solution within " + std::to_string(bound) + " moves"
                               : "search stopped after " + std::to_string(r.states) + " states";
        } else {
            line += "par " + std::to_string(r.par) + " (solution " + std::to_string(bound) + "), " +
                    (r.unique() ? "unique" : std::to_string(r.paths) + " sequences") + ", " +
                    std::to_string(r.states) + " states, " + seconds;
        }
        std::cout << line << '\n';
    }
    if (json) std::cout << reports.dump(2) << '\n';
    return failed == 0 ? 0 : 1;
}

int Show(const std::string& file) {
    LevelCheck level = LevelCheck::FromFile(file);
    std::cout << CheckLine(file, level) << '\n';
    if (level.start.GetSize().x > 0 && !level.start.GetAllShowingPin().empty()) {
        std::cout << "start:\n" << BoardText::Draw(level.start);
        if (level.target.GetSize().x > 0) std::cout << "target:\n" << BoardText::Draw(level.target);
    }
    return level.ok() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    bool log = false;
    bool json = false;
    std::vector<std::string> rest;
    for (const std::string& a : args) {
        if (a == "--help" || a == "-h") {
            std::cout << USAGE << EvalSession::HELP;
            return 0;
        }
        if (a == "--version") {
            std::cout << "pinsolve " << PINBOARD_VERSION << '\n';
            return 0;
        }
        if (a == "--log") {
            log = true;
        } else if (a == "--json") {
            json = true;
        } else {
            rest.push_back(a);
        }
    }
    engine::Log::SetEcho(log);
    if (rest.empty()) {
        std::cerr << USAGE;
        return 2;
    }
    const std::string command = rest[0];
    const std::vector<std::string> files(rest.begin() + 1, rest.end());
    if (command == "eval" && files.empty()) {
        EvalSession session;
        return session.Run(std::cin, std::cout) == 0 ? 0 : 1;
    }
    if ((command == "check" || command == "solve") && !files.empty()) {
        return command == "check" ? Check(files) : Solve(files, json);
    }
    if (command == "show" && files.size() == 1) return Show(files[0]);
    std::cerr << USAGE;
    return 2;
}
