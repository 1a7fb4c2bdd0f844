/*
 * Turns a board into lines of text by filling a character canvas and then printing it with labels.
 * Positions go in first, then the unit pieces cut from the ropes are written between them, and
 * pieces without a place on the canvas are gathered as text for below. Since y counts upwards, the
 * first row printed is the highest y.
 */
#include "tools/pinsolve/BoardText.h"

#include <cstdlib>
#include <vector>

#include "game/rules/PinboardUtils.h"

namespace {

constexpr int COLUMN = 4;  // characters from one column of positions to the next

std::string Pos(int x, int y) {
    return "(" + std::to_string(x) + "," + std::to_string(y) + ")";
}

}  // namespace

std::string BoardText::Draw(const PinboardGrid& board) {
    const Vector2Int size = board.GetSize();
    const int width = (size.x - 1) * COLUMN + 1;
    const int height = size.y * 2 - 1;
    std::vector<std::string> rows(height, std::string(width, ' '));
    // A board of 3 by 2 gives 9 columns and 3 rows: position (2,1) lands on row 2, column 4, and
    // odd rows hold only pieces.
    auto cell = [&](int x, int y) -> char& { return rows[(size.y - y) * 2][(x - 1) * COLUMN]; };
    for (int x = 1; x <= size.x; ++x) {
        for (int y = 1; y <= size.y; ++y) cell(x, y) = board.GetHasPin({x, y}) ? 'o' : '.';
    }
    std::string undrawn;
    for (const TolkLib::Utils::Line& piece : PinboardUtils::GetBreakRope(board.ropeList())) {
        int x1 = static_cast<int>(piece.p1.x);
        int y1 = static_cast<int>(piece.p1.y);
        int x2 = static_cast<int>(piece.p2.x);
        int y2 = static_cast<int>(piece.p2.y);
        // Ends are ordered left to right, or upwards when vertical, so the cases below need no
        // mirrored forms.
        if (x2 < x1 || (x2 == x1 && y2 < y1)) {
            std::swap(x1, x2);
            std::swap(y1, y2);
        }
        const int col = (x1 - 1) * COLUMN;
        const int row = (size.y - y1) * 2;
        if (y1 == y2 && x2 == x1 + 1) {
            rows[row].replace(col + 1, COLUMN - 1, COLUMN - 1, '-');
        } else if (x1 == x2 && y2 == y1 + 1) {
            rows[row - 1][col] = '|';
        } else if (x2 == x1 + 1 && std::abs(y2 - y1) == 1) {
            rows[y2 > y1 ? row - 1 : row + 1][col + COLUMN / 2] = y2 > y1 ? '/' : '\\';
        } else {
            undrawn += " " + Pos(x1, y1) + "-" + Pos(x2, y2);
        }
    }
    std::string out;
    for (int r = 0; r < height; ++r) {
        std::string line = rows[r];
        // On a blank row find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole row is
        // erased.
        line.erase(line.find_last_not_of(' ') + 1);
        std::string label = r % 2 == 0 ? std::to_string(size.y - r / 2) : std::string();
        out += line.empty() ? label + "\n" : label + "\t" + line + "\n";
    }
    std::string axis;
    for (int x = 1; x <= size.x; ++x) {
        std::string n = std::to_string(x);
        axis += n + std::string(x < size.x ? COLUMN - n.size() : 0, ' ');
    }
    out += "\t" + axis + "\n";
    if (!undrawn.empty()) out += "not drawn:" + undrawn + "\n";
    out += "ropes:";
    for (const GridRope& r : board.ropeList())
        out += " " + Pos(r.port1.x, r.port1.y) + "-" + Pos(r.port2.x, r.port2.y);
    return out + "\n";
}
