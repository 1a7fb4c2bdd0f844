#include "game/save/SaveFile.h"

#include <ctime>
#include <exception>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/core/Log.h"
#include "game/config/FileManager.h"

namespace {

struct Candidate {
    std::string name;
    std::string content;
    std::string why;  // empty when it decoded
    std::optional<SaveFile::Dict> dict;
};

std::string UtcStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    gmtime_r(&now, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%dT%H%M%SZ", &tm);
    return buf;
}

// Renames a damaged file aside; it is never deleted. Returns the text for the log line.
std::string Quarantine(const std::string& name, const std::string& stamp) {
    FileManager& fm = FileManager::Instance();
    std::string target = name + std::string(SaveFile::CORRUPT_SUFFIX) + stamp;
    for (int i = 2; fm.Exist(target, true); ++i) {
        target = name + std::string(SaveFile::CORRUPT_SUFFIX) + stamp + "-" + std::to_string(i);
    }
    std::string error;
    if (fm.Rename(name, target, error)) return target;
    return name + " (not moved: " + error + ")";
}

std::string Join(const std::vector<std::string>& parts) {
    std::string out;
    for (const auto& p : parts) out += (out.empty() ? "" : ", ") + p;
    return out;
}

}  // namespace

SaveFile& SaveFile::Instance() {
    // Never destroyed: a background writer abandoned at quit may still be using it.
    static SaveFile* instance = new SaveFile();
    return *instance;
}

void SaveFile::SetEntry(Dict& dict, const std::string& key, std::string value) {
    std::lock_guard lock(_dictLock);
    dict[key] = std::move(value);
}

SaveFile::Snapshot SaveFile::TakeSnapshot(const Dict& dict) {
    std::lock_guard lock(_dictLock);
    return Snapshot{_nextGeneration++, ToJson(dict)};
}

std::optional<SaveFile::Snapshot> SaveFile::TakeSnapshot(const std::optional<Dict>& dict) {
    std::lock_guard lock(_dictLock);
    if (!dict) return std::nullopt;
    return Snapshot{_nextGeneration++, ToJson(*dict)};
}

SaveFile::WriteResult SaveFile::WriteImmediate(const Snapshot& snapshot, const TolkEncryptCenter& codec,
                                               std::string& error) {
    return Write(snapshot, codec, FileManager::TMP_SUFFIX, true, error);
}

SaveFile::WriteResult SaveFile::WriteBackground(const Snapshot& snapshot, const TolkEncryptCenter& codec,
                                                std::string& error) {
    return Write(snapshot, codec, BACKGROUND_SUFFIX, false, error);
}

SaveFile::WriteResult SaveFile::Write(const Snapshot& snapshot, const TolkEncryptCenter& codec,
                                      std::string_view tmpSuffix, bool withSalt, std::string& error) {
    std::string encoded;
    std::string salt;
    try {
        encoded = codec.Encode(snapshot.json);
        if (withSalt) salt = codec.Encode(std::string(SALT_TEXT));
    } catch (const std::exception& e) {
        error = e.what();
        return WriteResult::Failed;
    }
    FileManager& fm = FileManager::Instance();
    std::lock_guard lock(_fileLock);
    if (snapshot.generation < _lastWritten) return WriteResult::Dropped;
    if (!fm.ReplaceFile(std::string(SAVE_PATH), encoded, tmpSuffix, error)) return WriteResult::Failed;
    _lastWritten = snapshot.generation;
    // Never read, and its content never changes: only a missing or different one is written,
    // which spares the main thread two of its four fsyncs.
    if (withSalt && fm.GetFileString(std::string(SALT_PATH)) != salt)
        fm.SaveString(std::string(SALT_PATH), salt);
    return WriteResult::Written;
}

SaveFile::LoadResult SaveFile::Load(const TolkEncryptCenter& codec, const Validator& validate) {
    FileManager& fm = FileManager::Instance();
    const std::string save(SAVE_PATH);
    const std::string background = save + std::string(BACKGROUND_SUFFIX);
    const std::string backup = save + std::string(BACKUP_SUFFIX);

    std::vector<Candidate> damaged;
    std::optional<Candidate> winner;
    for (const std::string& name : {save, background, backup}) {
        if (!fm.Exist(name, true)) continue;
        Candidate c{name, fm.GetFileString(name), {}, {}};
        try {
            if (c.content.empty()) throw std::runtime_error("empty file");
            c.dict = ParseDict(codec.Decode(c.content), c.why);
            if (c.dict && validate && !validate(*c.dict, c.why)) c.dict.reset();
        } catch (const std::exception& e) {
            c.why = e.what();
        }
        if (c.dict) {
            winner = std::move(c);
            break;
        }
        damaged.push_back(std::move(c));
    }

    LoadResult result;
    std::vector<std::string> reasons;
    std::vector<std::string> kept;
    const std::string stamp = UtcStamp();
    for (const Candidate& c : damaged) {
        reasons.push_back(c.name + ": " + c.why);
        kept.push_back(Quarantine(c.name, stamp));
    }

    if (!winner) {
        if (!damaged.empty()) {
            result.recovery = Recovery::Quarantined;
            result.logLine = "Save unreadable (" + Join(reasons) +
                             "), starting as a new player; damaged files kept as " + Join(kept);
        }
        return result;
    }

    std::string error;
    if (winner->name == background) {
        // The writer's copy is complete: it becomes the save as the interrupted write meant.
        if (!fm.Rename(background, save, error)) engine::Log::Write("save error: " + save + ": " + error);
    } else if (winner->name == backup) {
        if (!fm.ReplaceFile(save, winner->content, FileManager::TMP_SUFFIX, error)) {
            engine::Log::Write("save error: " + save + ": " + error);
        }
    } else if (fm.Exist(background, true)) {
        // A leftover of an interrupted write, older than anything written from now on.
        fm.Delete(background, true);
    }
    if (winner->name != save) {
        result.recovery = Recovery::Restored;
        result.logLine = "Save restored from " + winner->name + " (" +
                         (reasons.empty() ? save + " missing" : Join(reasons)) + ")";
        if (!kept.empty()) result.logLine += ", damaged files kept as " + Join(kept);
    }
    if (winner->name != backup && fm.GetFileString(backup) != winner->content) {
        if (!fm.ReplaceFile(backup, winner->content, FileManager::TMP_SUFFIX, error)) {
            engine::Log::Write("save error: " + backup + ": " + error);
        }
    }
    result.dict = std::move(winner->dict);
    return result;
}

std::optional<SaveFile::Dict> SaveFile::ParseDict(const std::string& json, std::string& why) {
    const nlohmann::json j = nlohmann::json::parse(json, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        why = "not a JSON object";
        return std::nullopt;
    }
    Dict dict;
    for (const auto& [key, value] : j.items()) {
        if (value.is_string()) {
            dict[key] = value.get<std::string>();
        } else if (value.is_number()) {
            dict[key] = value.dump();
        } else {
            why = "entry " + key + " is not a text";
            return std::nullopt;
        }
    }
    return dict;
}

std::string SaveFile::ToJson(const Dict& dict) {
    nlohmann::json j = nlohmann::json::object();
    for (const auto& [key, value] : dict) j[key] = value;
    // Invalid UTF-8 in a value is replaced rather than failing the whole save.
    return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}
