#pragma once

#include <string_view>

// The two display languages.
struct LanguageEnum {
    static constexpr std::string_view Chinese = "Chinese";
    static constexpr std::string_view English = "English";
};
