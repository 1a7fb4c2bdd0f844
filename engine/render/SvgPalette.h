#pragma once

#include <map>
#include <string>
#include <string_view>

namespace engine {

// Named colours shared by all SVG art. An SVG writes `var(--name)` where a colour goes; the
// loader puts the palette's value in before rasterising, so a stage's look changes in one file.
class SvgPalette {
public:
    // A JSON object of name -> "#rrggbb". Malformed text logs one line and keeps the old palette.
    static bool LoadJson(std::string_view json);
    static void Set(std::map<std::string, std::string> colors);
    // Unknown names become a neutral grey (one log line per name) so the art still draws.
    static std::string Apply(std::string_view svg);
};

}  // namespace engine
