/*
 * Maps key codes to names and back through one table, indexed by the numeric value of the code.
 */
#include "engine/input/KeyCode.h"

#include <cstring>

namespace engine {

// The order must match the enum's entry for entry. The check below compares only the counts, so
// two swapped names would still compile and then map both keys wrongly.
static const char* const NAMES[] = {"None",      "Escape",    "Return",     "Backspace",   "Tab",
                                    "Space",     "Delete",    "LeftArrow",  "RightArrow",  "UpArrow",
                                    "DownArrow", "LeftShift", "RightShift", "LeftControl", "RightControl",
                                    "Home",      "End",       "F1",         "F2",          "F3",
                                    "F4",        "F5",        "F6",         "F7",          "F8",
                                    "F9",        "F10",       "F11",        "F12",         "A",
                                    "B",         "C",         "D",          "E",           "F",
                                    "G",         "H",         "I",          "J",           "K",
                                    "L",         "M",         "N",          "O",           "P",
                                    "Q",         "R",         "S",          "T",           "U",
                                    "V",         "W",         "X",          "Y",           "Z",
                                    "Alpha0",    "Alpha1",    "Alpha2",     "Alpha3",      "Alpha4",
                                    "Alpha5",    "Alpha6",    "Alpha7",     "Alpha8",      "Alpha9"};

static_assert(sizeof(NAMES) / sizeof(NAMES[0]) == std::size_t(KeyCode::Count), "one name per key");

// An exact, case-sensitive linear search. It can start at 1 because None is also the answer for a
// name that is not found. The name must not be null, since strcmp reads it.
KeyCode KeyCodeFromName(const char* name) {
    for (std::size_t i = 1; i < std::size_t(KeyCode::Count); ++i)
        if (std::strcmp(NAMES[i], name) == 0) return KeyCode(i);
    return KeyCode::None;
}

const char* KeyCodeName(KeyCode key) {
    auto i = std::size_t(key);
    // A code beyond the table reads as "None" instead of indexing past the end.
    return i < std::size_t(KeyCode::Count) ? NAMES[i] : "None";
}

}  // namespace engine
