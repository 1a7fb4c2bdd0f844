/*
 * Decodes a level's text and runs it through checks that stop at the first failure, leaving the
 * reason in problem. The order matters: CheckPositions vets the size and coordinates before Replay
 * builds boards from them, and Replay fills the targetPieces that CheckEndRopes compares with.
 * FromFile and FromText share Check, and a failed result keeps whatever the steps before the
 * failure had filled in.
 */
#include "game/rules/LevelCheck.h"

#include <algorithm>

#include "engine/file/ReadFile.h"
#include "game/rules/LevelProblems.h"
#include "game/rules/PinboardUtils.h"

namespace {

// Zero takes the plural too: "0 moves", but "1 move".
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
    // A failed read returns before Check, so config and both boards stay as constructed and only
    // problem tells anything.
    if (!read.ok()) {
        result.problem = read.status == engine::FileRead::Status::TooLarge
                             ? RuleText{LevelProblems::TOO_LARGE, {std::to_string(MAX_FILE_BYTES)}}
                             : RuleText{LevelProblems::UNREADABLE, {read.error}};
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
    // Both calls are handed problem to fill in, so a failure needs only the return.
    if (!PinboardConfigData::ParseArray(text, list, &problem) || !config.CreateByArray(list, &problem)) return;
    // Encoding the decoded level again shows whether the whole list was used. If 12 integers come
    // back as the first 10, 2 are unused; any other difference means a count did not match its
    // list.
    std::vector<int> encoded = config.ToArray();
    if (encoded != list) {
        // The size test comes first, as std::equal would otherwise read past the end of list.
        bool prefix =
            encoded.size() < list.size() && std::equal(encoded.begin(), encoded.end(), list.begin());
        // Wraps around when the encoding is the longer one, but is read only when prefix is true.
        const size_t unused = list.size() - encoded.size();
        problem = !prefix      ? RuleText{LevelProblems::CUT_SHORT, {}}
                  : unused == 1 ? RuleText{LevelProblems::UNUSED_INTEGER, {}}
                                : RuleText{LevelProblems::UNUSED_INTEGERS, {std::to_string(unused)}};
        return;
    }
    if (CheckPositions() && Replay()) CheckEndRopes();
}

bool LevelCheck::CheckPositions() {
    const int w = config.pinboardData.size.x;
    const int h = config.pinboardData.size.y;
    if (w < 1 || h < 1 || w > MAX_BOARD_SIZE || h > MAX_BOARD_SIZE) {
        problem = {LevelProblems::SIZE_OUT_OF_RANGE,
                   {std::to_string(w), std::to_string(h), std::to_string(MAX_BOARD_SIZE)}};
        return false;
    }
    // Positions count from 1: on a 3x2 board (3,2) is inside, (0,1) and (4,1) are not.
    auto outside = [&](const CustomVector2Int& p) { return p.x < 1 || p.x > w || p.y < 1 || p.y > h; };
    auto ropes = [&](const std::vector<RopeRecord>& list, const char* outsidePattern, const char* dotPattern) {
        for (size_t i = 0; i < list.size(); ++i) {
            const RopeRecord& r = list[i];
            if (outside(r.firstPos) || outside(r.secondPos)) {
                problem = {outsidePattern, {std::to_string(i + 1), r.ToString(), std::to_string(w), std::to_string(h)}};
                return false;
            }
            if (r.firstPos == r.secondPos) {
                problem = {dotPattern, {std::to_string(i + 1), r.ToString()}};
                return false;
            }
        }
        return true;
    };
    if (!ropes(config.ropes, LevelProblems::START_ROPE_OUTSIDE, LevelProblems::START_ROPE_DOT) ||
        !ropes(config.endRopes, LevelProblems::END_ROPE_OUTSIDE, LevelProblems::END_ROPE_DOT))
        return false;
    // A corner on one of the rope's own ends passes here and is left to Replay.
    for (size_t i = 0; i < config.changeRopes.size(); ++i) {
        const RopeChangeRecord& m = config.changeRopes[i];
        if (outside(m.port1) || outside(m.port2) || outside(m.finalPort)) {
            problem = {LevelProblems::MOVE_OUTSIDE, {std::to_string(i + 1), m.ToString(), std::to_string(w), std::to_string(h)}};
            return false;
        }
    }
    return true;
}

bool LevelCheck::Replay() {
    start = EmptyBoard(config.pinboardData);
    // The ids run parallel to config.ropes, with -1 for a rope the board refused.
    std::vector<int> ids = start.SetStartRopes(config.ropes);
    for (size_t i = 0; i < ids.size(); ++i) {
        if (ids[i] == -1) {
            problem = {LevelProblems::START_ROPE_CROSSES, {std::to_string(i + 1), config.ropes[i].ToString()}};
            return false;
        }
    }
    // The moves run on a copy, because start is needed unchanged for the comparison below and by
    // the solver.
    target = start;
    for (size_t i = 0; i < config.changeRopes.size(); ++i) {
        const RopeChangeRecord& m = config.changeRopes[i];
        auto fail = [&](const char* pattern) {
            problem = {pattern, {std::to_string(i + 1), m.ToString()}};
            return false;
        };
        const GridRope* rope = target.TryGetRope(m.port1.ToVecInt(), m.port2.ToVecInt());
        // A missing rope passes this test and is left to the switch. The order of the ends must be
        // checked before ApplyRopeChange, which alters the board the pointer came from.
        if (rope != nullptr && rope->port1 != m.port1.ToVecInt()) return fail(LevelProblems::MOVE_REVERSED);
        switch (target.ApplyRopeChange(m)) {
            case PinboardGrid::ChangeResult::APPLIED:
                break;
            case PinboardGrid::ChangeResult::SKIPPED:
                return fail(LevelProblems::MOVE_ONTO_OWN_END);
            case PinboardGrid::ChangeResult::NOT_FOUND:
                return fail(LevelProblems::MOVE_NO_ROPE);
            case PinboardGrid::ChangeResult::NOT_ALLOWED:
                return fail(LevelProblems::MOVE_NOT_ALLOWED);
        }
    }
    // Boards are compared as pieces, so that two of them match however their ropes are divided.
    targetPieces = PinboardUtils::GetBreakRope(target.ropeList());
    if (targetPieces.empty()) {
        problem = {LevelProblems::TARGET_EMPTY, {}};
        return false;
    }
    if (PinboardUtils::IsMatch(targetPieces, PinboardUtils::GetBreakRope(start.ropeList()))) {
        problem = {LevelProblems::ALREADY_SOLVED, {}};
        return false;
    }
    return true;
}

bool LevelCheck::CheckEndRopes() {
    PinboardGrid end = EmptyBoard(config.pinboardData);
    std::vector<int> ids = end.SetStartRopes(config.endRopes);
    for (size_t i = 0; i < ids.size(); ++i) {
        if (ids[i] == -1) {
            problem = {LevelProblems::END_ROPE_CROSSES, {std::to_string(i + 1), config.endRopes[i].ToString()}};
            return false;
        }
    }
    if (!PinboardUtils::IsMatch(targetPieces, PinboardUtils::GetBreakRope(end.ropeList()))) {
        problem = {LevelProblems::END_ROPES_DIFFER, {}};
        return false;
    }
    return true;
}
