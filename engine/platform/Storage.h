#pragma once

#include <string>

namespace engine {

// The private storage folder: SDL's per-user preference folder, or the --data-dir override.
// Holds the settings, saves, the log file and the analytics file.
class Storage {
public:
    // Creates the folder, sets Application::persistentDataPath, opens the log file and loads
    // the settings. An unusable folder is logged in one line; the run goes on with settings
    // kept in memory. Returns whether the folder is usable.
    static bool Init(const std::string& overrideDir = "");
    // Joins a file name to the storage folder.
    static std::string PathOf(const std::string& fileName);
    // Writes a file crash-safe: temporary file next to it, fsync, rename over the target.
    static bool WriteFileAtomic(const std::string& path, const std::string& contents);
    // A write in the folder is complete (renamed into place): in the browser build the folder
    // lives in memory, so this hands it to the browser's lasting store; elsewhere nothing.
    static void Committed();

    static constexpr const char* LOG_FILE_NAME = "pinboard.log";
};

}  // namespace engine
