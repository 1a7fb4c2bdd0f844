/*
 * Reads a target board from text, either a level file or a character drawing. For a drawing, Rows
 * strips comments and labels, ReadDrawing turns the characters into unit links, and BuildBoard
 * joins the links into straight ropes on a new board. Each step leans on the one before: a row's
 * index from Rows decides how its characters are read, and BuildBoard expects links that stay
 * inside the drawing's size. The first failure ends the chain and leaves its reason in error.
 */
#include "tools/pinsolve/ShapeText.h"

#include <algorithm>
#include <array>
#include <map>
#include <set>
#include <sstream>
#include <vector>

#include "game/rules/LevelCheck.h"
#include "game/rules/PinboardUtils.h"

namespace {

constexpr int COLUMN = 4;  // as BoardText draws: characters from one column to the next

using Point = std::pair<int, int>;

struct Drawing {
    int width = 0;
    int height = 0;
    // Each link is stored with its left end first, or its upper end first when vertical, so the
    // same link drawn by several dashes is kept once.
    std::set<std::array<int, 4>> pieces;  // unit links x1 y1 x2 y2, rows counted from the top
};

// Also true for an empty string, which is why Rows tests separately that something follows the
// tab.
bool OnlyAxis(const std::string& line) {
    return line.find_first_not_of("0123456789 \t") == std::string::npos;
}

// The drawing's lines with comments, show's labels and show's rope lists taken away.
std::vector<std::pair<int, std::string>> Rows(const std::string& text) {
    std::vector<std::pair<int, std::string>> rows;
    std::istringstream in(text);
    int number = 0;
    bool started = false;
    for (std::string line; std::getline(in, line);) {
        // Counted before any line is skipped, so error messages give the line number in the text
        // as the user wrote it.
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty() && line[0] == '#') continue;
        if (line.rfind("ropes:", 0) == 0 || line.rfind("not drawn:", 0) == 0 || line.rfind("start:", 0) == 0 ||
            line.rfind("target:", 0) == 0)
            continue;
        const size_t tab = line.find('\t');
        if (tab != std::string::npos) {
            if (OnlyAxis(line.substr(tab + 1)) && !line.substr(tab + 1).empty()) continue;
            line = line.substr(tab + 1);
        } else if (!started && line.find_first_not_of(' ') == std::string::npos) {
            // Blank lines are dropped only before the drawing starts. Later ones must stay,
            // because dropping one would turn position rows into connecting lines and the reverse.
            continue;
        } else if (line.find_first_not_of("0123456789") == std::string::npos && !line.empty()) {
            line.clear();  // a row number alone: show's empty connecting line
        }
        started = true;
        rows.push_back({number, line});
    }
    while (!rows.empty() && rows.back().second.find_first_not_of(' ') == std::string::npos) rows.pop_back();
    return rows;
}

bool ReadDrawing(const std::string& text, Drawing& d, std::string& error) {
    const auto rows = Rows(text);
    if (rows.empty()) {
        error = "the shape is empty";
        return false;
    }
    // Position rows and connecting lines alternate, so 5 rows give (5 + 1) / 2 = 3 positions. The
    // width works alike: "o---o---o" has 9 characters, and 9 / 4 + 1 = 3.
    d.height = static_cast<int>(rows.size() + 1) / 2;
    for (const auto& [number, line] : rows) d.width = std::max(d.width, static_cast<int>(line.size()) / COLUMN + 1);
    auto fail = [&](int number, const std::string& why) {
        error = "line " + std::to_string(number) + ": " + why;
        return false;
    };
    for (size_t r = 0; r < rows.size(); ++r) {
        const auto& [number, line] = rows[r];
        const int row = static_cast<int>(r / 2);
        for (size_t col = 0; col < line.size(); ++col) {
            const char c = line[col];
            if (c == ' ') continue;
            const int x = static_cast<int>(col) / COLUMN;
            const int offset = static_cast<int>(col) % COLUMN;
            if (r % 2 == 0) {
                if (offset == 0 && (c == 'o' || c == '.')) continue;
                // The dashes at offsets 1, 2 and 3 all insert the same link, so one of them is
                // enough to join two positions.
                if (offset != 0 && c == '-') {
                    d.pieces.insert({x, row, x + 1, row});
                    continue;
                }
                return fail(number, std::string("unexpected '") + c + "' in a row of positions");
            }
            if (offset == 0 && c == '|') {
                d.pieces.insert({x, row, x, row + 1});
            } else if (offset == COLUMN / 2 && c == '/') {
                // A rising diagonal starts at its left end, which lies in the lower row, so here
                // the first y is the larger one.
                d.pieces.insert({x, row + 1, x + 1, row});
            } else if (offset == COLUMN / 2 && c == '\\') {
                d.pieces.insert({x, row, x + 1, row + 1});
            } else if (offset == COLUMN / 2 && (c == 'X' || c == 'x')) {
                return fail(number, "crossing lines: ropes cannot cross");
            } else {
                return fail(number, std::string("unexpected '") + c + "' in a connecting line");
            }
        }
    }
    if (d.pieces.empty()) {
        error = "the shape has no lines";
        return false;
    }
    if (d.width > LevelCheck::MAX_BOARD_SIZE || d.height > LevelCheck::MAX_BOARD_SIZE) {
        error = "the shape is larger than " + std::to_string(LevelCheck::MAX_BOARD_SIZE) + " positions a side";
        return false;
    }
    // x2 is never left of x1, so testing it covers both; either y can be the lower end, so both
    // are tested. This catches a link drawn below the last position row.
    for (const auto& p : d.pieces) {
        if (p[2] >= d.width || p[1] >= d.height || p[3] >= d.height)
            return fail(rows.back().first, "a line leaves the board");
    }
    return true;
}

// The drawing as ropes: straight runs between the points where lines end, bend or meet.
bool BuildBoard(const Drawing& d, PinboardGrid& board, std::string& error) {
    std::map<Point, std::vector<Point>> links;
    for (const auto& p : d.pieces) {
        links[{p[0], p[1]}].push_back({p[2], p[3]});
        links[{p[2], p[3]}].push_back({p[0], p[1]});
    }
    // A point is passed straight through only when it has exactly two links in opposite
    // directions; ends, bends and meeting points are joints and split the ropes.
    auto joint = [&](const Point& p) {
        const auto& n = links.at(p);
        if (n.size() != 2) return true;
        return n[0].first - p.first != p.first - n[1].first || n[0].second - p.second != p.second - n[1].second;
    };
    std::set<std::array<int, 4>> runs;
    for (const auto& [from, next] : links) {
        if (!joint(from)) continue;
        for (const Point& first : next) {
            // The step stays the same along the run. A point that is not a joint has a link
            // straight ahead, so the walk moves only over known points until it meets a joint.
            const int dx = first.first - from.first;
            const int dy = first.second - from.second;
            Point at = first;
            while (!joint(at)) at = {at.first + dx, at.second + dy};
            std::array<int, 4> run{from.first, from.second, at.first, at.second};
            // Each run is walked from both of its joints; putting the smaller end first lets the
            // set keep one copy.
            if (std::make_pair(at.first, at.second) < from) run = {at.first, at.second, from.first, from.second};
            runs.insert(run);
        }
    }
    if (runs.empty()) {
        error = "the shape is a closed straight loop";
        return false;
    }
    board = PinboardGrid();
    board.SetSize(d.width, d.height);
    board.InitMap();
    // With a height of 3, row 0 becomes y = 3 and row 2 becomes y = 1.
    std::vector<RopeRecord> ropes;
    // Rows were counted from the top; the board counts from 1 at the bottom.
    for (const auto& r : runs) ropes.push_back({{r[0] + 1, d.height - r[1]}, {r[2] + 1, d.height - r[3]}});
    // SetStartRopes gives one id per rope, with -1 for a rope it did not take. The caller's board
    // has already been replaced by then, so its contents count only when true is returned.
    for (int id : board.SetStartRopes(ropes)) {
        if (id == -1) {
            error = "lines of the shape cross or overlap";
            return false;
        }
    }
    return true;
}

}  // namespace

bool ShapeText::Parse(const std::string& text, PinboardGrid& board, std::string& error) {
    const size_t first = text.find_first_not_of(" \t\r\n");
    // No drawing can begin with '[', since ReadDrawing refuses that character, so it is enough to
    // tell a level file apart.
    if (first != std::string::npos && text[first] == '[') {
        LevelCheck level = LevelCheck::FromText(text);
        if (!level.ok()) {
            error = "the level file fails its check: " + level.problem.English();
            return false;
        }
        board = level.target;
        return true;
    }
    Drawing d;
    return ReadDrawing(text, d, error) && BuildBoard(d, board, error);
}
