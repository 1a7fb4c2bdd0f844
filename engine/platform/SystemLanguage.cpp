/*
 * Converts languages to their names and back through one table indexed by the enum's value.
 */
#include "engine/platform/SystemLanguage.h"

#include <iterator>

namespace engine {

// The order must match SystemLanguage: entry 3 is "ChineseSimplified" because that enumerator has
// the value 3.
static const char* const NAMES[] = {
    "Unknown",    "English", "Chinese", "ChineseSimplified", "ChineseTraditional",
    "French",     "German",  "Italian", "Japanese",          "Korean",
    "Portuguese", "Russian", "Spanish"};

const char* SystemLanguageName(SystemLanguage language) {
    // A negative value turns into a huge index and so also yields "Unknown".
    auto i = std::size_t(language);
    return i < std::size(NAMES) ? NAMES[i] : "Unknown";
}

SystemLanguage SystemLanguageFromName(std::string_view name) {
    for (std::size_t i = 1; i < std::size(NAMES); ++i)
        if (name == NAMES[i]) return SystemLanguage(i);
    return SystemLanguage::Unknown;
}

}  // namespace engine
