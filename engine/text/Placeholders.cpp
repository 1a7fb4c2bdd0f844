/*
 * Scans a pattern once, copying characters and swapping each numbered placeholder that has a value
 * for that value.
 */
#include "engine/text/Placeholders.h"

namespace engine {

std::string FillPlaceholders(std::string_view pattern, const std::vector<std::string>& values) {
    std::string out;
    out.reserve(pattern.size());
    for (size_t i = 0; i < pattern.size(); ++i) {
        const size_t close = pattern[i] == '{' ? pattern.find('}', i) : std::string_view::npos;
        if (close != std::string_view::npos && close > i + 1) {
            const std::string_view index = pattern.substr(i + 1, close - i - 1);
            // At most three digits, so stoul cannot overflow; close > i + 1 already ruled out an
            // empty index.
            if (index.find_first_not_of("0123456789") == std::string_view::npos && index.size() < 4) {
                const size_t n = std::stoul(std::string(index));
                if (n < values.size()) {
                    out += values[n];
                    // The loop's ++i then steps past the closing brace.
                    i = close;
                    continue;
                }
            }
        }
        out += pattern[i];
    }
    return out;
}

}  // namespace engine
