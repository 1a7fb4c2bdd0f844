#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "game/save/TolkEncryptCenter.h"

// The save on disk and the order of its writes. The main thread and the background writer both
// replace "crash_log.dat"; each write is crash-safe (FileManager::ReplaceFile), and each carries
// the generation of the dictionary snapshot it holds, so an older snapshot never replaces a newer
// one. Loading falls back from a damaged save to the background writer's leftover and then to the
// last-good copy, and keeps damaged files aside instead of deleting them.
class SaveFile {
public:
    static constexpr std::string_view SAVE_PATH = "crash_log.dat";
    static constexpr std::string_view SALT_PATH = "game_save.dat";
    static constexpr std::string_view BACKGROUND_SUFFIX = ".b";
    static constexpr std::string_view BACKUP_SUFFIX = ".bak";
    static constexpr std::string_view CORRUPT_SUFFIX = ".corrupt-";
    // Damaged copies kept aside per name; the oldest beyond these are dropped.
    static constexpr std::size_t MAX_KEPT_ASIDE = 3;
    // A larger save file is damaged: no save the codec writes comes near it (its text is capped
    // at TolkEncryptCenter::MAX_TEXT_BYTES), so it is kept aside unread rather than copied.
    static constexpr std::size_t MAX_FILE_BYTES = 24u << 20;
    // The single-precision values pi and 180/pi with seven significant digits, joined.
    static constexpr std::string_view SALT_TEXT = "3.14159357.29578";

    using Dict = std::map<std::string, std::string>;
    struct Snapshot {
        std::uint64_t generation = 0;
        std::string json;
    };
    enum class WriteResult { Written, Dropped, Failed };
    enum class Recovery { None, Restored, Quarantined };
    // Accepts a parsed dictionary or says why not (a "Player" entry that is no valid record).
    using Validator = std::function<bool(const Dict&, std::string& why)>;
    struct LoadResult {
        std::optional<Dict> dict;  // none: nothing readable, the run starts as a first run
        Recovery recovery = Recovery::None;
        std::string logLine;  // what was restored or kept aside; empty when nothing was
        // Something in the way of the save could not be moved aside: this run cannot be saved.
        bool blocked = false;
    };

    static SaveFile& Instance();

    // Held while an entry of the dictionary changes and while a snapshot of it is serialised.
    std::mutex& dictLock() { return _dictLock; }
    void SetEntry(Dict& dict, const std::string& key, std::string value);
    Snapshot TakeSnapshot(const Dict& dict);
    // None while the dictionary is absent (the save is not initialised).
    std::optional<Snapshot> TakeSnapshot(const std::optional<Dict>& dict);

    // On failure the reason starts with the name it failed on (the save or its temporary copy).
    // Main thread: the save through "crash_log.dat.tmp", then "game_save.dat".
    WriteResult WriteImmediate(const Snapshot& snapshot, const TolkEncryptCenter& codec, std::string& error);
    // Background writer: the save through "crash_log.dat.b".
    WriteResult WriteBackground(const Snapshot& snapshot, const TolkEncryptCenter& codec, std::string& error);

    LoadResult Load(const TolkEncryptCenter& codec, const Validator& validate);

    // A JSON object of texts (numbers are taken as their decimal text), or none with the reason.
    static std::optional<Dict> ParseDict(const std::string& json, std::string& why);
    static std::string ToJson(const Dict& dict);

private:
    SaveFile() = default;
    WriteResult Write(const Snapshot& snapshot, const TolkEncryptCenter& codec, std::string_view tmpSuffix,
                      bool withSalt, std::string& error);

    std::mutex _dictLock;
    std::uint64_t _nextGeneration = 1;  // under _dictLock
    std::mutex _fileLock;               // serialises every write of the save files
    std::uint64_t _lastWritten = 0;     // under _fileLock
};
