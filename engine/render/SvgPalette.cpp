/*
 * Swaps `var(--name)` references in SVG text for colours from one process-wide table. LoadJson
 * parses a palette and hands it to Set, which replaces the table whole; Apply reads it for each
 * reference it meets. Text already returned by Apply keeps its old colours when the palette
 * changes later.
 */
#include "engine/render/SvgPalette.h"

#include <nlohmann/json.hpp>
#include <set>

#include "engine/core/Log.h"

namespace engine {

namespace {

std::map<std::string, std::string>& Colors() {
    static std::map<std::string, std::string> colors;
    return colors;
}

std::set<std::string>& Reported() {
    static std::set<std::string> reported;
    return reported;
}

constexpr std::string_view UNKNOWN_COLOR = "#8c8c8c";

}  // namespace

bool SvgPalette::LoadJson(std::string_view json) {
    auto doc = nlohmann::json::parse(json, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        Log::Write("Palette is not a JSON object, keeping the previous one");
        return false;
    }
    std::map<std::string, std::string> colors;
    for (auto& [key, value] : doc.items())
        if (value.is_string()) colors[key] = value.get<std::string>();
    Set(std::move(colors));
    return true;
}

void SvgPalette::Set(std::map<std::string, std::string> colors) {
    Colors() = std::move(colors);
    // Forgetting the reported names lets one that the new palette also lacks be logged again.
    Reported().clear();
}

std::string SvgPalette::Apply(std::string_view svg) {
    constexpr std::string_view OPEN = "var(--";
    std::string out;
    out.reserve(svg.size());
    size_t pos = 0;
    while (true) {
        size_t at = svg.find(OPEN, pos);
        if (at == std::string_view::npos) break;
        size_t close = svg.find(')', at);
        if (close == std::string_view::npos) break;
        out.append(svg.substr(pos, at - pos));
        // For "fill:var(--ink)", at is 5 and close is 14, so the name is 14 - 5 - 6 = 3 characters
        // long, and the scan resumes at 15.
        std::string name(svg.substr(at + OPEN.size(), close - at - OPEN.size()));
        auto it = Colors().find(name);
        if (it != Colors().end()) {
            out += it->second;
        } else {
            if (Reported().insert(name).second) Log::Write("Unknown palette colour : " + name);
            out += UNKNOWN_COLOR;
        }
        pos = close + 1;
    }
    out.append(svg.substr(pos));
    return out;
}

}  // namespace engine
