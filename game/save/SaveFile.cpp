#include "game/save/SaveFile.h"

#include <unistd.h>

#include <algorithm>
#include <ctime>
#include <exception>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/core/Log.h"
#include "game/config/FileManager.h"

namespace {

namespace fs = std::filesystem;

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

// Drops the oldest kept-aside copies of a name beyond the few that are kept.
void DropOldestKept(const std::string& name) {
    const fs::path path(FileManager::Instance().GetPath(name));
    const std::string prefix = path.filename().string() + std::string(SaveFile::CORRUPT_SUFFIX);
    std::vector<fs::path> kept;
    std::error_code ec;
    for (fs::directory_iterator it(path.parent_path(), ec), end; !ec && it != end; it.increment(ec)) {
        if (it->path().filename().string().rfind(prefix, 0) == 0) kept.push_back(it->path());
    }
    if (kept.size() <= SaveFile::MAX_KEPT_ASIDE) return;
    // The time stamp in the name sorts by age.
    std::sort(kept.begin(), kept.end());
    for (std::size_t i = 0; i + SaveFile::MAX_KEPT_ASIDE < kept.size(); ++i) {
        fs::remove_all(kept[i], ec);
        if (ec) engine::Log::Write("save error: " + kept[i].filename().string() + ": " + ec.message());
    }
}

// Renames a damaged file (or whatever is in the way) aside. Returns the name it is kept as, or
// none with the reason in `error`.
std::optional<std::string> Quarantine(const std::string& name, const std::string& stamp, std::string& error) {
    FileManager& fm = FileManager::Instance();
    std::string target = name + std::string(SaveFile::CORRUPT_SUFFIX) + stamp;
    for (int i = 2; fm.Occupied(target); ++i) {
        target = name + std::string(SaveFile::CORRUPT_SUFFIX) + stamp + "-" + std::to_string(i);
    }
    if (!fm.Rename(name, target, error)) return std::nullopt;
    DropOldestKept(name);
    return target;
}

// Why the thing at a name that is only ever written (a temporary file, the marker) is in the way
// of that write; none when the name is free or holds a file that can be replaced.
std::optional<std::string> InTheWay(const std::string& name) {
    const fs::path path(FileManager::Instance().GetPath(name));
    std::error_code ec;
    const fs::file_status status = fs::symlink_status(path, ec);
    if (ec || status.type() == fs::file_type::not_found) return std::nullopt;
    switch (status.type()) {
        case fs::file_type::regular:
            if (::access(path.c_str(), R_OK | W_OK) == 0) return std::nullopt;
            return std::string("not readable and writable");
        case fs::file_type::directory:
            return std::string("a folder");
        case fs::file_type::fifo:
            return std::string("a FIFO");
        case fs::file_type::symlink:
            return std::string("a link");
        default:
            return std::string("not a regular file");
    }
}

std::string Join(const std::vector<std::string>& parts) {
    std::string out;
    for (const auto& p : parts) out += (out.empty() ? "" : "; ") + p;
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
        error = std::string(SAVE_PATH) + ": " + e.what();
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
    const std::string tmp(FileManager::TMP_SUFFIX);

    LoadResult result;
    // One "name: why, what became of it" per thing set aside, for the log line.
    std::vector<std::string> setAsideNotes;
    const std::string stamp = UtcStamp();
    // Everything in the way is renamed aside; what cannot be moved blocks every later save.
    const auto setAside = [&](const std::string& name, const std::string& why) {
        std::string error;
        if (std::optional<std::string> target = Quarantine(name, stamp, error)) {
            setAsideNotes.push_back(name + ": " + why + ", kept as " + *target);
        } else {
            setAsideNotes.push_back(name + ": " + why + ", cannot be moved aside (" + error + ")");
            result.blocked = true;
        }
    };
    for (const std::string& name : {save + tmp, backup + tmp, std::string(SALT_PATH), std::string(SALT_PATH) + tmp}) {
        if (std::optional<std::string> why = InTheWay(name)) setAside(name, *why);
    }

    std::vector<Candidate> candidates;
    for (const std::string& name : {save, background, backup}) {
        engine::FileRead read = fm.Read(name, MAX_FILE_BYTES);
        if (read.status == engine::FileRead::Status::Missing) continue;
        Candidate c{name, std::move(read.bytes), read.error, {}};
        if (c.why.empty()) {
            try {
                if (c.content.empty()) throw std::runtime_error("empty file");
                c.dict = ParseDict(codec.Decode(c.content), c.why);
                if (c.dict && validate && !validate(*c.dict, c.why)) c.dict.reset();
            } catch (const std::exception& e) {
                c.why = e.what();
            }
        }
        candidates.push_back(std::move(c));
    }
    // Damaged files are kept aside wherever they are, also behind a good save.
    Candidate* winner = nullptr;
    for (Candidate& c : candidates) {
        if (!c.dict) {
            setAside(c.name, c.why);
        } else if (!winner) {
            winner = &c;
        }
    }
    const std::string notes = Join(setAsideNotes);
    const std::string cannotSave = "; progress of this run cannot be saved";

    if (!winner) {
        if (!candidates.empty()) {
            result.recovery = Recovery::Quarantined;
            result.logLine = "Save unreadable, starting as a new player (" + notes + ")";
        } else if (!setAsideNotes.empty()) {
            result.logLine = "In the way of the save (" + notes + ")";
        }
        if (result.blocked) result.logLine += cannotSave;
        return result;
    }

    std::string error;
    bool written = true;
    if (winner->name == background) {
        // The writer's copy is complete: it becomes the save as the interrupted write meant.
        written = fm.Rename(background, save, error);
    } else if (winner->name == backup) {
        written = fm.ReplaceFile(save, winner->content, FileManager::TMP_SUFFIX, error);
    } else if (fm.Occupied(background)) {
        // A readable leftover of an interrupted write, older than anything written from now on.
        fm.Delete(background, true);
    }
    std::string details = notes;
    if (!written) {
        result.blocked = true;
        details += (details.empty() ? "" : "; ") + save + ": cannot be written (" + error + ")";
    }
    if (winner->name != save) {
        result.recovery = written ? Recovery::Restored : Recovery::None;
        result.logLine = (written ? "Save restored from " : "Save read from ") + winner->name + " (" +
                         (details.empty() ? save + " missing" : details) + ")";
    } else if (!details.empty()) {
        result.logLine = "Save read; set aside (" + details + ")";
    }
    if (result.blocked) result.logLine += cannotSave;
    if (winner->name != backup && fm.GetFileString(backup) != winner->content) {
        if (!fm.ReplaceFile(backup, winner->content, FileManager::TMP_SUFFIX, error)) {
            engine::Log::Write("save error: " + error);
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
