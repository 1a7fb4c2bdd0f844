#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace engine {

// Analytics sink: appends one JSON line per event to "analytics.jsonl" in the storage folder:
// {"event": name, "time": realtimeSinceStartup, "frame": frameCount, "data": {...}}.
class Analytics {
public:
    static void LogEvent(const std::string& name, const nlohmann::json& data = nlohmann::json::object());
    static std::string FilePath();

    static constexpr const char* FILE_NAME = "analytics.jsonl";
};

}  // namespace engine
