#include "game/config/LocalizationConfig.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "game/framework/GlobalData.h"

namespace {

// The two characters backslash and "n" stand for a line break.
std::string WithLineBreaks(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
            out += '\n';
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

}  // namespace

bool LocalizationConfig::InitConfig() {
    for (const LocalizationConfigData& row : _rawConfig) {
        std::string text = WithLineBreaks(row.text);
        if (!_stringMap.emplace(WithLineBreaks(row.src_string), text).second) {
            engine::Log::Write("same key in map : " + text);
        }
    }
    return true;
}

std::string LocalizationConfig::GetStringWithSelf(const std::string& src_string) const {
    if (GlobalData::Instance()->Language == LanguageEnum::Chinese) return src_string;
    if (src_string.empty() || !Ready()) return src_string;
    auto it = _stringMap.find(src_string);
    return it == _stringMap.end() || it->second.empty() ? src_string : it->second;
}

std::string LocalizationConfig::GetFormatted(const std::string& src_string,
                                             const std::vector<std::string>& values) const {
    const std::string format = GetStringWithSelf(src_string);
    std::string out;
    out.reserve(format.size());
    for (size_t i = 0; i < format.size(); ++i) {
        const size_t close = format[i] == '{' ? format.find('}', i) : std::string::npos;
        if (close != std::string::npos && close > i + 1) {
            const std::string index = format.substr(i + 1, close - i - 1);
            if (index.find_first_not_of("0123456789") == std::string::npos && index.size() < 4) {
                const size_t n = std::stoul(index);
                if (n < values.size()) {
                    out += values[n];
                    i = close;
                    continue;
                }
            }
        }
        out += format[i];
    }
    return out;
}

void LocalizationConfig::ReplaceUIString(engine::GameObject* panelRoot) const {
    if (panelRoot == nullptr) return;
    for (engine::Text* widget : panelRoot->GetComponentsInChildren<engine::Text>(true)) {
        std::string text = GetStringWithSelf(widget->text);
        if (!text.empty()) widget->text = text;
    }
}
