#pragma once

#include <istream>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "game/rules/PinboardGrid.h"

// The `pinsolve eval` command language: one command per line in, one result line out, so the
// geometry and board rules can be explored and compared with another implementation.
class EvalSession {
public:
    static const char* const HELP;

    // Reads commands until the end of input; returns the number of commands that failed.
    int Run(std::istream& in, std::ostream& out);
    // One command line; its result line without the line break (empty input gives nothing).
    std::string Execute(const std::string& line);

private:
    std::string Geometry(const std::string& command, const std::vector<float>& args);
    std::string BoardCommand(const std::string& command, const std::vector<float>& args);

    std::unique_ptr<PinboardGrid> _board;
    std::unique_ptr<PinboardGrid> _target;
};
