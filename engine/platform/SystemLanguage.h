#pragma once

#include <string_view>

namespace engine {

// The device's language. Chinese is the undivided value (no region known).
enum class SystemLanguage {
    Unknown,
    English,
    Chinese,
    ChineseSimplified,
    ChineseTraditional,
    French,
    German,
    Italian,
    Japanese,
    Korean,
    Portuguese,
    Russian,
    Spanish
};

const char* SystemLanguageName(SystemLanguage language);
// Accepts the names above ("Chinese", "ChineseSimplified", ...); Unknown otherwise.
SystemLanguage SystemLanguageFromName(std::string_view name);

}  // namespace engine
