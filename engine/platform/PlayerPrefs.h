#pragma once

#include <cstddef>
#include <string>

namespace engine {

// Key-value settings: floats, ints and texts, kept as one JSON file ("settings.json") in the
// storage folder. Save() writes it crash-safe (temporary file, fsync, rename); the engine also
// saves at teardown. A damaged file is renamed aside with ".damaged" appended, logged, and
// defaults are used. A key holds one type; a getter of another type gives the default.
class PlayerPrefs {
public:
    // A larger settings file is damaged: it is set aside unread.
    static constexpr std::size_t MAX_FILE_BYTES = 1u << 20;

    static void SetFloat(const std::string& key, float value);
    static float GetFloat(const std::string& key, float defaultValue = 0.0f);
    static void SetInt(const std::string& key, int value);
    static int GetInt(const std::string& key, int defaultValue = 0);
    static void SetString(const std::string& key, const std::string& value);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    // Writes the file when something changed. False (and one log line) when writing failed.
    static bool Save();

    // Reads the file of the current storage folder, dropping unsaved changes (start-up, and a
    // simulated restart in tests).
    static void Reload();
    static std::string FilePath();
};

}  // namespace engine
