#include "game/rules/PinboardConfigData.h"

#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>

namespace {

void SetError(std::string* error, std::string text) {
    if (error != nullptr) *error = std::move(text);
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
bool ReadList(const std::vector<int>& list, int& index, std::vector<Record>& records, const char* name,
              std::string* error) {
    if (static_cast<size_t>(index) >= list.size()) {
        SetError(error, std::string("the ") + name + " count is missing");
        return false;
    }
    int count = list[index++];
    for (int i = 0; i < count; ++i) {
        Record r;
        index = r.CreateByArray(list, index);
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

bool PinboardConfigData::CreateByArray(const std::vector<int>& list, std::string* error) {
    *this = PinboardConfigData();
    int index = pinboardData.CreateByArray(list, 0);
    if (index < 0) {
        SetError(error, "the board size is missing");
        return false;
    }
    if (!ReadList(list, index, ropes, "start-rope", error)) return false;
    if (index >= 0 && !ReadList(list, index, changeRopes, "move", error)) return false;
    if (index >= 0 && !ReadList(list, index, endRopes, "end-rope", error)) return false;
    return true;
}

std::string PinboardConfigData::ToText() const {
    std::string text = "[";
    for (int v : ToArray()) {
        if (text.size() > 1) text += ',';
        text += std::to_string(v);
    }
    return text + "]";
}

bool PinboardConfigData::ParseArray(std::string_view text, std::vector<int>& list, std::string* error) {
    list.clear();
    nlohmann::json doc = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
    if (doc.is_discarded() || !doc.is_array()) {
        SetError(error, "not a JSON array");
        return false;
    }
    list.reserve(doc.size());
    for (size_t i = 0; i < doc.size(); ++i) {
        const nlohmann::json& v = doc[i];
        bool fits = false;
        if (v.is_number_unsigned()) {
            fits = v.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int32_t>::max());
        } else if (v.is_number_integer()) {
            int64_t n = v.get<int64_t>();
            fits = n >= std::numeric_limits<int32_t>::min() && n <= std::numeric_limits<int32_t>::max();
        } else {
            SetError(error, "element " + std::to_string(i) + " is not an integer");
            return false;
        }
        if (!fits) {
            SetError(error, "element " + std::to_string(i) + " is outside the 32-bit range");
            return false;
        }
        list.push_back(static_cast<int>(v.get<int64_t>()));
    }
    return true;
}

std::optional<PinboardConfigData> PinboardConfigData::Decode(std::string_view text, std::string* error) {
    std::vector<int> list;
    if (!ParseArray(text, list, error)) return std::nullopt;
    PinboardConfigData config;
    if (!config.CreateByArray(list, error)) return std::nullopt;
    return config;
}
