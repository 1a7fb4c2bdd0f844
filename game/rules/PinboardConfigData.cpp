/*
 * Turns a puzzle into a flat list of integers and back, and that list into JSON text and back.
 * Decoding runs in two steps: the text is parsed into 32-bit integers, then one index walks
 * through them, with each record reporting where the next begins. A negative index marks a record
 * cut short, which ends the reading without counting as a failure.
 */
#include "game/rules/PinboardConfigData.h"

#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>

#include "game/rules/LevelProblems.h"

namespace {

void SetError(RuleText* error, const char* pattern, std::vector<std::string> values = {}) {
    if (error != nullptr) *error = RuleText{pattern, std::move(values)};
}

template <typename Record>
void AppendAll(std::vector<int>& out, const std::vector<Record>& records) {
    out.push_back(static_cast<int>(records.size()));
    for (const Record& r : records) {
        std::vector<int> part = r.ToArray();
        out.insert(out.end(), part.begin(), part.end());
    }
}

// Reads a list (its count, then its records) at `index` and moves `index` behind it, or to -1
// when a record was cut short (decoding stops there). False when the list ends where the count
// is expected.
template <typename Record>
bool ReadList(const std::vector<int>& list, int& index, std::vector<Record>& records, const char* missing,
              RuleText* error) {
    if (static_cast<size_t>(index) >= list.size()) {
        SetError(error, missing);
        return false;
    }
    int count = list[index++];
    for (int i = 0; i < count; ++i) {
        Record r;
        index = r.CreateByArray(list, index);
        // The incomplete record is dropped and the ones before it stay. Returning true with a
        // negative index lets the caller tell this from a missing count.
        if (index < 0) return true;
        records.push_back(r);
    }
    return true;
}

}  // namespace

std::vector<int> PinboardConfigData::ToArray() const {
    std::vector<int> out = pinboardData.ToArray();
    AppendAll(out, ropes);
    AppendAll(out, changeRopes);
    AppendAll(out, endRopes);
    return out;
}

bool PinboardConfigData::CreateByArray(const std::vector<int>& list, RuleText* error) {
    *this = PinboardConfigData();
    int index = pinboardData.CreateByArray(list, 0);
    if (index < 0) {
        SetError(error, LevelProblems::NO_BOARD_SIZE);
        return false;
    }
    if (!ReadList(list, index, ropes, LevelProblems::NO_START_ROPE_COUNT, error)) return false;
    // The index is tested first because ReadList casts it to size_t, where -1 would become a huge
    // position and be reported as a missing count.
    if (index >= 0 && !ReadList(list, index, changeRopes, LevelProblems::NO_MOVE_COUNT, error)) return false;
    if (index >= 0 && !ReadList(list, index, endRopes, LevelProblems::NO_END_ROPE_COUNT, error)) return false;
    return true;
}

std::string PinboardConfigData::ToText() const {
    std::string text = "[";
    for (int v : ToArray()) {
        // Before the first value the text holds just the bracket, so 5 and 4 give "[5,4]" with no
        // leading comma.
        if (text.size() > 1) text += ',';
        text += std::to_string(v);
    }
    return text + "]";
}

bool PinboardConfigData::ParseArray(std::string_view text, std::vector<int>& list, RuleText* error) {
    list.clear();
    // With exceptions turned off, malformed text yields a discarded value, which the next test
    // catches.
    nlohmann::json doc = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
    if (doc.is_discarded() || !doc.is_array()) {
        SetError(error, LevelProblems::NOT_AN_ARRAY);
        return false;
    }
    list.reserve(doc.size());
    for (size_t i = 0; i < doc.size(); ++i) {
        const nlohmann::json& v = doc[i];
        bool fits = false;
        // Unsigned values come first because the library also counts them as integers, and one
        // above the int64_t range would wrap when read as signed. So 3000000000 fails against
        // 2147483647, while 2.0 is a float and ends as NOT_AN_INTEGER.
        if (v.is_number_unsigned()) {
            fits = v.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int32_t>::max());
        } else if (v.is_number_integer()) {
            int64_t n = v.get<int64_t>();
            fits = n >= std::numeric_limits<int32_t>::min() && n <= std::numeric_limits<int32_t>::max();
        } else {
            SetError(error, LevelProblems::NOT_AN_INTEGER, {std::to_string(i)});
            return false;
        }
        if (!fits) {
            SetError(error, LevelProblems::OUT_OF_32_BITS, {std::to_string(i)});
            return false;
        }
        list.push_back(static_cast<int>(v.get<int64_t>()));
    }
    return true;
}

std::optional<PinboardConfigData> PinboardConfigData::Decode(std::string_view text, RuleText* error) {
    std::vector<int> list;
    if (!ParseArray(text, list, error)) return std::nullopt;
    PinboardConfigData config;
    if (!config.CreateByArray(list, error)) return std::nullopt;
    return config;
}
