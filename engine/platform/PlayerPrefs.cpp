/*
 * Holds typed settings in a static map and mirrors them to a JSON file. The first access loads the
 * file through EnsureLoaded; after that getters and setters work on memory alone, and setters mark
 * the state dirty. Save writes only a dirty state, so a change reaches the disk no sooner than the
 * next successful Save. Access to the shared state takes one recursive mutex, because a locked
 * accessor may call Reload, which locks again.
 */
#include "engine/platform/PlayerPrefs.h"

#include <cfloat>
#include <cmath>
#include <filesystem>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <variant>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/file/ReadFile.h"
#include "engine/platform/Storage.h"

namespace engine {

namespace {

using Value = std::variant<int, float, std::string>;

// loaded says that a read was attempted, not that it succeeded; dirty says that values may differ
// from the file.
struct State {
    std::recursive_mutex mutex;
    std::map<std::string, Value> values;
    bool loaded = false;
    bool dirty = false;
};

State& S() {
    static State state;
    return state;
}

// The file keeps one object per type so ints and floats read back as what they were. A float
// beyond float range would load as infinity and be saved as null, which no load accepts.
bool Decode(const std::string& text, std::map<std::string, Value>& out) {
    // With exceptions turned off, malformed text comes back as a discarded value, tested on the
    // next line.
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) return false;
    for (auto& [section, entries] : doc.items()) {
        if (!entries.is_object()) return false;
        for (auto& [key, v] : entries.items()) {
            // The section name decides the type, and one entry that does not fit rejects the whole
            // document. The float section also takes whole numbers, so a hand-written 3 loads as
            // 3.0f.
            if (section == "int" && v.is_number_integer())
                out[key] = int(v.get<long long>());
            else if (section == "float" && v.is_number() && std::fabs(v.get<double>()) <= FLT_MAX)
                out[key] = v.get<float>();
            else if (section == "string" && v.is_string())
                out[key] = v.get<std::string>();
            else
                return false;
        }
    }
    return true;
}

// All three sections are written even when empty. Invalid UTF-8 in a string is replaced, as dump
// would otherwise throw in the middle of a save.
std::string Encode(const std::map<std::string, Value>& values) {
    nlohmann::json doc = {{"float", nlohmann::json::object()},
                          {"int", nlohmann::json::object()},
                          {"string", nlohmann::json::object()}};
    for (auto& [key, v] : values) {
        if (auto* i = std::get_if<int>(&v)) doc["int"][key] = *i;
        if (auto* f = std::get_if<float>(&v)) doc["float"][key] = *f;
        if (auto* s = std::get_if<std::string>(&v)) doc["string"][key] = *s;
    }
    return doc.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

void SetAside(const std::string& path, const std::string& why) {
    namespace fs = std::filesystem;
    std::string target = path + ".damaged";
    std::error_code ec;
    // Looks for a free name so that an earlier damaged copy is not overwritten: ".damaged", then
    // ".damaged.1", ".damaged.2" and so on.
    for (int n = 1; fs::exists(target, ec); ++n) target = path + ".damaged." + std::to_string(n);
    fs::rename(path, target, ec);
    if (ec)
        Log::Write("Settings file " + path + " is damaged (" + why + ") and could not be moved aside (" +
                   ec.message() + "); using defaults");
    else
        Log::Write("Settings file " + path + " is damaged (" + why + "); kept as " + target + ", using defaults");
}

// Callers already hold the mutex, and Reload takes it a second time; a plain std::mutex would
// deadlock here.
void EnsureLoaded() {
    if (!S().loaded) PlayerPrefs::Reload();
}

template <class T>
T Get(const std::string& key, const T& fallback) {
    std::lock_guard lock(S().mutex);
    EnsureLoaded();
    auto it = S().values.find(key);
    if (it == S().values.end()) return fallback;
    // get_if returns null when the key holds another type, so GetInt on a key stored as a float
    // gives the fallback and leaves the stored value alone.
    const T* v = std::get_if<T>(&it->second);
    return v ? *v : fallback;
}

// Assigning replaces the old value together with its type: SetString on a key that held an int
// makes later GetInt calls return their default.
void Set(const std::string& key, Value value) {
    std::lock_guard lock(S().mutex);
    EnsureLoaded();
    S().values[key] = std::move(value);
    S().dirty = true;
}

}  // namespace

void PlayerPrefs::SetFloat(const std::string& key, float value) {
    // JSON has no infinity or NaN: stored, it would come back as null and the next start would
    // set the whole file aside.
    if (!std::isfinite(value)) {
        Log::Write("PlayerPrefs : " + key + " is not a finite number; not stored");
        return;
    }
    Set(key, value);
}
float PlayerPrefs::GetFloat(const std::string& key, float defaultValue) {
    return Get(key, defaultValue);
}
void PlayerPrefs::SetInt(const std::string& key, int value) {
    Set(key, value);
}
int PlayerPrefs::GetInt(const std::string& key, int defaultValue) {
    return Get(key, defaultValue);
}
void PlayerPrefs::SetString(const std::string& key, const std::string& value) {
    Set(key, value);
}
std::string PlayerPrefs::GetString(const std::string& key, const std::string& defaultValue) {
    return Get(key, defaultValue);
}

bool PlayerPrefs::HasKey(const std::string& key) {
    std::lock_guard lock(S().mutex);
    EnsureLoaded();
    return S().values.count(key) > 0;
}

void PlayerPrefs::DeleteKey(const std::string& key) {
    std::lock_guard lock(S().mutex);
    EnsureLoaded();
    // Deleting an absent key changes nothing, so it does not cause a write.
    if (S().values.erase(key)) S().dirty = true;
}

void PlayerPrefs::DeleteAll() {
    std::lock_guard lock(S().mutex);
    EnsureLoaded();
    S().values.clear();
    S().dirty = true;
}

bool PlayerPrefs::Save() {
    std::lock_guard lock(S().mutex);
    EnsureLoaded();
    std::string path = FilePath();
    // An empty path counts as success, but dirty stays set, so the values are still written if a
    // later Save finds a path.
    if (!S().dirty || path.empty()) return true;
    // On failure dirty stays set, and the next Save tries again.
    if (!Storage::WriteFileAtomic(path, Encode(S().values))) return false;
    S().dirty = false;
    return true;
}

void PlayerPrefs::Reload() {
    State& s = S();
    std::lock_guard lock(s.mutex);
    s.values.clear();
    // Set before the file is read, so a missing or damaged file is not read again on each access;
    // the settings then simply start empty.
    s.loaded = true;
    s.dirty = false;
    std::string path = FilePath();
    if (path.empty()) return;
    const FileRead read = ReadFile(path, MAX_FILE_BYTES);
    if (read.status == FileRead::Status::Missing) return;
    // Decoding fills a separate map, because a failure halfway leaves entries behind that must not
    // reach the live settings.
    std::map<std::string, Value> values;
    if (!read.ok() || !Decode(read.bytes, values)) {
        // Covers both an unreadable file and one that was read but not decoded. Moving it away
        // keeps the next Save from overwriting its contents.
        SetAside(path, read.ok() ? "not a settings object" : read.error);
        return;
    }
    s.values = std::move(values);
}

std::string PlayerPrefs::FilePath() {
    return Storage::PathOf("settings.json");
}

}  // namespace engine
