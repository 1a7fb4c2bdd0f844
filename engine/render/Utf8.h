#pragma once

#include <string>
#include <string_view>

namespace engine {

// UTF-8 <-> code points. Malformed bytes decode to U+FFFD so a damaged string
// still lays out instead of stopping at the first bad byte.
class Utf8 {
public:
    static std::u32string Decode(std::string_view text);
    static std::string Encode(std::u32string_view text);
    static void Append(std::string& out, char32_t cp);
    // Byte length of the string without its last code point.
    static size_t DropLast(std::string_view text);
};

}  // namespace engine
