/*
 * Turns each event into a JSON object stamped with engine time and frame number and appends it as
 * one line to a storage file, or drops it silently when the path is empty.
 */
#include "engine/platform/Analytics.h"

#include <fstream>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/Storage.h"

namespace engine {

void Analytics::LogEvent(const std::string& name, const nlohmann::json& data) {
    std::string path = FilePath();
    if (path.empty()) return;
    nlohmann::json line = {
        {"event", name}, {"time", Time::realtimeSinceStartup}, {"frame", Time::frameCount}, {"data", data}};
    std::ofstream out(path, std::ios::app | std::ios::binary);
    // Indent -1 keeps the object on one line, and the replace handler substitutes invalid UTF-8
    // where the default would throw.
    out << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
    if (!out) Log::Write("Analytics event " + name + " could not be written to " + path);
}

std::string Analytics::FilePath() {
    return Storage::PathOf(FILE_NAME);
}

}  // namespace engine
