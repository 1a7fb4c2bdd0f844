#include "game/rules/LevelCheck.h"

#include <algorithm>

#include "engine/file/ReadFile.h"
#include "game/rules/PinboardUtils.h"

namespace {

std::string Plural(size_t n, const char* word) {
    return std::to_string(n) + " " + word + (n == 1 ? "" : "s");
}

PinboardGrid EmptyBoard(const PinboardRecord& size) {
    PinboardGrid g;
    g.SetSize(size.size.x, size.size.y);
    g.InitMap();
    return g;
}

}  // namespace

LevelCheck LevelCheck::FromFile(const std::string& path) {
    LevelCheck result;
    const engine::FileRead read = engine::ReadFile(path, MAX_FILE_BYTES);
    if (!read.ok()) {
        result.problem = read.status == engine::FileRead::Status::TooLarge
                             ? "is larger than " + std::to_string(MAX_FILE_BYTES) + " bytes"
                             : "cannot be read (" + read.error + ")";
        return result;
    }
    result.Check(read.bytes);
    return result;
}

LevelCheck LevelCheck::FromText(const std::string& text) {
    LevelCheck result;
    result.Check(text);
    return result;
}

std::string LevelCheck::Summary() const {
    return std::to_string(config.pinboardData.size.x) + "x" + std::to_string(config.pinboardData.size.y) +
           ", " + Plural(config.ropes.size(), "start rope") + ", " +
           Plural(config.changeRopes.size(), "move");
}

void LevelCheck::Check(const std::string& text) {
    std::vector<int> list;
    std::string error;
    if (!PinboardConfigData::ParseArray(text, list, &error) || !config.CreateByArray(list, &error)) {
        problem = error;
        return;
    }
    std::vector<int> encoded = config.ToArray();
    if (encoded != list) {
        bool prefix =
            encoded.size() < list.size() && std::equal(encoded.begin(), encoded.end(), list.begin());
        problem = prefix ? Plural(list.size() - encoded.size(), "unused integer") + " after the end ropes"
                         : "a list is cut short or has a negative count";
        return;
    }
    if (CheckPositions() && Replay()) CheckEndRopes();
}

bool LevelCheck::CheckPositions() {
    const int w = config.pinboardData.size.x;
    const int h = config.pinboardData.size.y;
    if (w < 1 || h < 1 || w > MAX_BOARD_SIZE || h > MAX_BOARD_SIZE) {
        problem = "board size " + std::to_string(w) + "x" + std::to_string(h) + " is out of range (1 to " +
                  std::to_string(MAX_BOARD_SIZE) + ")";
        return false;
    }
    auto outside = [&](const CustomVector2Int& p) { return p.x < 1 || p.x > w || p.y < 1 || p.y > h; };
    const std::string board = " the " + std::to_string(w) + "x" + std::to_string(h) + " board";
    auto ropes = [&](const std::vector<RopeRecord>& list, const char* name) {
        for (size_t i = 0; i < list.size(); ++i) {
            const RopeRecord& r = list[i];
            std::string which = std::string(name) + " " + std::to_string(i + 1) + " " + r.ToString();
            if (outside(r.firstPos) || outside(r.secondPos)) {
                problem = which + " lies outside" + board;
                return false;
            }
            if (r.firstPos == r.secondPos) {
                problem = which + " has both ends on one position";
                return false;
            }
        }
        return true;
    };
    if (!ropes(config.ropes, "start rope") || !ropes(config.endRopes, "end rope")) return false;
    for (size_t i = 0; i < config.changeRopes.size(); ++i) {
        const RopeChangeRecord& m = config.changeRopes[i];
        if (outside(m.port1) || outside(m.port2) || outside(m.finalPort)) {
            problem = "move " + std::to_string(i + 1) + " " + m.ToString() + " lies outside" + board;
            return false;
        }
    }
    return true;
}

bool LevelCheck::Replay() {
    start = EmptyBoard(config.pinboardData);
    std::vector<int> ids = start.SetStartRopes(config.ropes);
    for (size_t i = 0; i < ids.size(); ++i) {
        if (ids[i] == -1) {
            problem = "start rope " + std::to_string(i + 1) + " " + config.ropes[i].ToString() +
                      " crosses or lies along another rope";
            return false;
        }
    }
    target = start;
    for (size_t i = 0; i < config.changeRopes.size(); ++i) {
        const RopeChangeRecord& m = config.changeRopes[i];
        const std::string which = "move " + std::to_string(i + 1) + " " + m.ToString();
        const GridRope* rope = target.TryGetRope(m.port1.ToVecInt(), m.port2.ToVecInt());
        if (rope != nullptr && rope->port1 != m.port1.ToVecInt()) {
            problem = which + " names its rope against the rope's end order; the hint could not follow it";
            return false;
        }
        switch (target.ApplyRopeChange(m)) {
            case PinboardGrid::ChangeResult::APPLIED:
                break;
            case PinboardGrid::ChangeResult::SKIPPED:
                problem = which + " bends the rope onto one of its own ends";
                return false;
            case PinboardGrid::ChangeResult::NOT_FOUND:
                problem = which + ": the board has no such rope";
                return false;
            case PinboardGrid::ChangeResult::NOT_ALLOWED:
                problem = which + " is not allowed: the new halves would cross a rope or each other";
                return false;
        }
    }
    targetPieces = PinboardUtils::GetBreakRope(target.ropeList());
    if (targetPieces.empty()) {
        problem = "the target is empty";
        return false;
    }
    if (PinboardUtils::IsMatch(targetPieces, PinboardUtils::GetBreakRope(start.ropeList()))) {
        problem = "the start board already equals the target";
        return false;
    }
    return true;
}

bool LevelCheck::CheckEndRopes() {
    PinboardGrid end = EmptyBoard(config.pinboardData);
    std::vector<int> ids = end.SetStartRopes(config.endRopes);
    for (size_t i = 0; i < ids.size(); ++i) {
        if (ids[i] == -1) {
            problem = "end rope " + std::to_string(i + 1) + " " + config.endRopes[i].ToString() +
                      " crosses or lies along another rope";
            return false;
        }
    }
    if (!PinboardUtils::IsMatch(targetPieces, PinboardUtils::GetBreakRope(end.ropeList()))) {
        problem = "the end ropes differ from the board the solution gives";
        return false;
    }
    return true;
}
