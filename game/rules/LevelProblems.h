/*
 * Holds the message patterns for a rejected level as plain constants, so that the text and the
 * order of its placeholders sit in one place. A RuleText pairs one pattern with a list of strings,
 * and {0}, {1} and so on stand for the list entries in order. Changing a placeholder therefore
 * means changing the values at the place that reports it. LevelCheck reports at most one pattern
 * per level.
 */
#pragma once

#include <array>

// The patterns of what decoding or checking a level file can find wrong (RuleText keys). Values
// are numbers, board sizes and ropes or moves written as "(1,1) | (3,1)".
namespace LevelProblems {

inline constexpr const char* TOO_LARGE = "is larger than {0} bytes";
inline constexpr const char* UNREADABLE = "cannot be read ({0})";
inline constexpr const char* NOT_AN_ARRAY = "not a JSON array";
inline constexpr const char* NOT_AN_INTEGER = "element {0} is not an integer";
inline constexpr const char* OUT_OF_32_BITS = "element {0} is outside the 32-bit range";
inline constexpr const char* NO_BOARD_SIZE = "the board size is missing";
inline constexpr const char* NO_START_ROPE_COUNT = "the start-rope count is missing";
inline constexpr const char* NO_MOVE_COUNT = "the move count is missing";
inline constexpr const char* NO_END_ROPE_COUNT = "the end-rope count is missing";
// One and several have patterns of their own, so the plural is not built from parts.
inline constexpr const char* UNUSED_INTEGER = "1 unused integer after the end ropes";
inline constexpr const char* UNUSED_INTEGERS = "{0} unused integers after the end ropes";
// Reported when a decoded level does not encode back to the start of its own list.
inline constexpr const char* CUT_SHORT = "a list is cut short or has a negative count";
// {0} is the width, {1} the height and {2} the largest side allowed.
inline constexpr const char* SIZE_OUT_OF_RANGE = "board size {0}x{1} is out of range (1 to {2})";
// In rope and move patterns {0} counts from 1 and {1} is the rope or move written out.
inline constexpr const char* START_ROPE_OUTSIDE = "start rope {0} {1} lies outside the {2}x{3} board";
inline constexpr const char* END_ROPE_OUTSIDE = "end rope {0} {1} lies outside the {2}x{3} board";
inline constexpr const char* MOVE_OUTSIDE = "move {0} {1} lies outside the {2}x{3} board";
inline constexpr const char* START_ROPE_DOT = "start rope {0} {1} has both ends on one position";
inline constexpr const char* END_ROPE_DOT = "end rope {0} {1} has both ends on one position";
inline constexpr const char* START_ROPE_CROSSES = "start rope {0} {1} crosses or lies along another rope";
inline constexpr const char* END_ROPE_CROSSES = "end rope {0} {1} crosses or lies along another rope";
// Found by comparing the move's first end with port1 of the rope it names.
inline constexpr const char* MOVE_REVERSED =
    "move {0} {1} names its rope against the rope's end order; the hint could not follow it";
inline constexpr const char* MOVE_ONTO_OWN_END = "move {0} {1} bends the rope onto one of its own ends";
inline constexpr const char* MOVE_NO_ROPE = "move {0} {1}: the board has no such rope";
inline constexpr const char* MOVE_NOT_ALLOWED =
    "move {0} {1} is not allowed: the new halves would cross a rope or each other";
inline constexpr const char* TARGET_EMPTY = "the target is empty";
inline constexpr const char* ALREADY_SOLVED = "the start board already equals the target";
inline constexpr const char* END_ROPES_DIFFER = "the end ropes differ from the board the solution gives";

// The array takes its length from the list, but a new pattern has to be added here by hand.
inline constexpr std::array ALL = {
    TOO_LARGE,          UNREADABLE,        NOT_AN_ARRAY,      NOT_AN_INTEGER,     OUT_OF_32_BITS,
    NO_BOARD_SIZE,      NO_START_ROPE_COUNT, NO_MOVE_COUNT,   NO_END_ROPE_COUNT,  UNUSED_INTEGER,
    UNUSED_INTEGERS,    CUT_SHORT,         SIZE_OUT_OF_RANGE, START_ROPE_OUTSIDE, END_ROPE_OUTSIDE,
    MOVE_OUTSIDE,       START_ROPE_DOT,    END_ROPE_DOT,      START_ROPE_CROSSES, END_ROPE_CROSSES,
    MOVE_REVERSED,      MOVE_ONTO_OWN_END, MOVE_NO_ROPE,      MOVE_NOT_ALLOWED,   TARGET_EMPTY,
    ALREADY_SOLVED,     END_ROPES_DIFFER,
};

}  // namespace LevelProblems
