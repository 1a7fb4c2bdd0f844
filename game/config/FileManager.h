#pragma once

#include <cstdint>
#include <fstream>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/file/ReadFile.h"

// File helper rooted in the private storage folder: every name is relative to it.
// Names that are absolute or climb out with ".." are refused with one log line, and so is
// every operation while no storage folder is set (the game then keeps its state in memory).
// Every replacement of a file is crash-safe: the new content goes to a temporary file in the
// same folder, is written fully and fsynced, renamed over the target, and the folder is fsynced,
// so a crash leaves the old or the new file, never a torn one.
class FileManager {
public:
    static constexpr std::string_view TMP_SUFFIX = ".tmp";

    static FileManager& Instance();

    std::string GetPath(const std::string& name) const;
    bool Exist(const std::string& name, bool isFile) const;
    void CreateFolder(const std::string& name) const;
    void checkFolder(const std::string& fileName) const;
    void Delete(const std::string& name, bool isFile) const;
    // Opened for reading and writing (binary); missing folders and the file are created.
    // Not open when the name is refused or the file cannot be made.
    std::fstream GetFile(const std::string& fileName) const;
    // As GetFile, but any existing content is dropped first.
    std::fstream GetFileCover(const std::string& fileName) const;
    // Files larger than this are not read (configuration tables and saves are far smaller).
    static constexpr std::size_t MAX_READ_BYTES = 64u << 20;

    // The whole file, at most maxBytes of it; never throws. A refused name reads as Failed.
    engine::FileRead Read(const std::string& fileName, std::size_t maxBytes = MAX_READ_BYTES) const;
    // The whole file as UTF-8, a leading byte-order mark dropped; empty when missing or unreadable
    // (anything but a missing file logs one line).
    std::string GetFileString(const std::string& fileName) const;
    // Something is at the name (a file, a folder, a FIFO, a dangling link...).
    bool Occupied(const std::string& name) const;
    // Replaces the file with the text; creates no folders. False (and one log line) on failure,
    // the old file then unchanged.
    bool SaveString(const std::string& fileName, std::string_view text) const;
    // As SaveString, creating missing folders; the temporary file is fileName + ".tmp".
    bool Save(const std::string& fileName, const std::vector<std::uint8_t>& bytes) const;
    // Writes the object in a binary form of its JSON value (CBOR), as Save does.
    bool SaveObject(const std::string& fileName, const nlohmann::json& object) const;
    // The object read back as T, or none when the file is missing, damaged or not a T.
    template <class T>
    std::optional<T> GetSaveObject(const std::string& fileName) const {
        const std::optional<nlohmann::json> j = ReadObject(fileName);
        if (!j) return std::nullopt;
        try {
            return j->get<T>();
        } catch (const nlohmann::json::exception&) {
            return std::nullopt;
        }
    }
    void SetPrefix(std::string prefix);
    void SetFilePath(std::string filePath);
    // Creates the folder that holds fullPath (an absolute or working-directory path).
    static void CheckAndCreateDoc(const std::string& fullPath);

    // The crash-safe replacement behind every write: data goes to fileName + tmpSuffix, then
    // replaces fileName. On failure returns false with the reason in error, removes the
    // temporary file and leaves fileName as it was. The reason starts with the name it failed on:
    // "crash_log.dat.tmp: open: Is a directory" when something is in the way of the temporary file.
    bool ReplaceFile(const std::string& fileName, std::string_view data, std::string_view tmpSuffix,
                     std::string& error) const;
    // Renames within the storage folder (crash-safe: the folder is fsynced). False with the reason.
    bool Rename(const std::string& from, const std::string& to, std::string& error) const;

private:
    FileManager();
    // The full path of a name, or none (with a log line) when the name is refused.
    std::optional<std::string> Resolve(const std::string& name) const;
    std::optional<nlohmann::json> ReadObject(const std::string& fileName) const;
    // Replaces the file and logs a failure as logPrefix + the reason ReplaceFile gives.
    bool WriteLogged(const std::string& fileName, std::string_view data, const char* logPrefix) const;
    // ReplaceFile on the resolved path of name.
    bool ReplaceAt(const std::string& name, const std::string& path, std::string_view data,
                   std::string_view tmpSuffix, std::string& error) const;

    std::string Root() const;

    mutable std::mutex _mutex;  // _filePath and _prefix: the background writer reads them
    // Empty until SetFilePath: the storage folder of the engine is then used, read at each call,
    // so a folder set by start-up after the first use still counts.
    std::optional<std::string> _filePath;
    std::string _prefix;
};
