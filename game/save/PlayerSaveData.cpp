/*
 * Converts the player record to JSON text and back. Parse reads member by member into a record of
 * defaults, so a missing member is no error, while a malformed one throws from a helper. Those
 * exceptions end in Parse, which turns them into a reason and no record, so a caller never gets a
 * half-read one. A new field needs a line in both ToJson and Parse under the same key.
 */
#include "game/save/PlayerSaveData.h"

#include <charconv>

#include "game/config/JsonAdapter.h"

namespace {

// A missing or null member leaves out as it was, which is how the defaults of PlayerSaveData
// survive. A value that cannot be converted throws.
template <class T>
void Read(const Json& j, const char* key, T& out) {
    const auto it = j.find(key);
    if (it != j.end() && !it->is_null()) out = it->template get<T>();
}

// Overload resolution picks this more specialised form for optional members; it converts to T
// itself, and none remains when the member is missing or null.
template <class T>
void Read(const Json& j, const char* key, std::optional<T>& out) {
    const auto it = j.find(key);
    if (it != j.end() && !it->is_null()) out = it->template get<T>();
}

// Member names are decimal ids.
std::optional<std::map<int, int>> ReadIdMap(const Json& j, const char* key) {
    const auto it = j.find(key);
    // None differs from an empty map: PlayerData::Init replaces a missing hint map by the starting
    // hints but keeps an empty one.
    if (it == j.end() || it->is_null()) return std::nullopt;
    if (!it->is_object()) throw std::runtime_error(std::string(key) + " is not an object");
    std::map<int, int> map;
    for (const auto& [name, value] : it->items()) {
        int id = 0;
        const auto [end, ec] = std::from_chars(name.data(), name.data() + name.size(), id);
        // The whole name must be used up: "12" gives 12, while "12a" stops at the a and is
        // refused, as are an empty name and one too large for int.
        if (ec != std::errc() || end != name.data() + name.size()) {
            throw std::runtime_error(std::string(key) + " has the member " + name + ", not an id");
        }
        // Names such as "7" and "07" give the same id, and the later one read wins.
        map[id] = value.get<int>();
    }
    return map;
}

// A stored time is the decimal text of whole seconds; an empty text counts as absent.
void CheckTime(const std::optional<std::string>& text, const char* key) {
    // PlayerData's ParseTime treats empty text the same way, so it must pass here.
    if (!text || text->empty()) return;
    std::int64_t value = 0;
    const auto [end, ec] = std::from_chars(text->data(), text->data() + text->size(), value);
    // Text after the digits or a value beyond 64 bits is refused here, so that the later
    // std::stoll in PlayerData::Init does not throw.
    if (ec != std::errc() || end != text->data() + text->size()) {
        throw std::runtime_error(std::string(key) + " is not a whole number: " + *text);
    }
}

// JSON member names are texts, so ids are written in decimal, the form ReadIdMap takes back.
Json IdMap(const std::map<int, int>& map) {
    Json j = Json::object();
    for (const auto& [id, value] : map) j[std::to_string(id)] = value;
    return j;
}

}  // namespace

std::string PlayerSaveData::ToJson() const {
    Json j = Json::object();
    // Absent optionals are left out rather than written as null; reading treats both alike.
    if (createTime) j["createTime"] = *createTime;
    if (saveTime) j["saveTime"] = *saveTime;
    j["level"] = level;
    j["subLevel"] = subLevel;
    j["sfxVolumn"] = static_cast<double>(sfxVolumn);
    j["bgmVolumn"] = static_cast<double>(bgmVolumn);
    j["redoPoint"] = redoPoint;
    j["lastRedoTime"] = lastRedoTime;
    j["resetPoint"] = resetPoint;
    j["lastResetTime"] = lastResetTime;
    j["guide"] = guide;
    if (language) j["language"] = *language;
    j["adPlayTimes"] = adPlayTimes;
    if (hintMap) j["hintMap"] = IdMap(*hintMap);
    if (unlockMap) j["unlockMap"] = IdMap(*unlockMap);
    j["currentChallenge"] = currentChallenge;
    j["isPass"] = isPass;
    j["isPayAD"] = isPayAD;
    j["isInStep"] = isInStep;
    // Compact output on one line. With replace, invalid UTF-8 in a text becomes the replacement
    // character instead of making dump throw.
    return j.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::optional<PlayerSaveData> PlayerSaveData::Parse(const std::string& text, std::string& why) {
    try {
        const Json j = Json::parse(text);
        if (!j.is_object()) {
            why = "Player is not a JSON object";
            return std::nullopt;
        }
        PlayerSaveData d;
        Read(j, "createTime", d.createTime);
        Read(j, "saveTime", d.saveTime);
        // Checked after reading, inside the try, so a bad time rejects the whole record.
        CheckTime(d.createTime, "createTime");
        CheckTime(d.saveTime, "saveTime");
        Read(j, "level", d.level);
        Read(j, "subLevel", d.subLevel);
        Read(j, "sfxVolumn", d.sfxVolumn);
        Read(j, "bgmVolumn", d.bgmVolumn);
        Read(j, "redoPoint", d.redoPoint);
        Read(j, "lastRedoTime", d.lastRedoTime);
        Read(j, "resetPoint", d.resetPoint);
        Read(j, "lastResetTime", d.lastResetTime);
        Read(j, "guide", d.guide);
        Read(j, "language", d.language);
        Read(j, "adPlayTimes", d.adPlayTimes);
        d.hintMap = ReadIdMap(j, "hintMap");
        d.unlockMap = ReadIdMap(j, "unlockMap");
        Read(j, "currentChallenge", d.currentChallenge);
        Read(j, "isPass", d.isPass);
        Read(j, "isPayAD", d.isPayAD);
        Read(j, "isInStep", d.isInStep);
        return d;
    } catch (const std::exception& e) {
        // Catches syntax errors from the parser as well as wrong types and the errors thrown by
        // the helpers above.
        why = std::string("Player: ") + e.what();
        return std::nullopt;
    }
}
