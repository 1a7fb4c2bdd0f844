/*
 * Builds two maps from the same rows, source string to translation and translation back to source.
 * GetStringWithSelf uses the first outside Chinese, GetFormattedFromEnglish the second in Chinese.
 * A text with no match comes back unchanged, so a gap in the table shows the original words.
 * Placeholders are filled after the lookup, since the tables are keyed by the unfilled text.
 */
#include "game/config/LocalizationConfig.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/text/Placeholders.h"
#include "engine/ui/Text.h"
#include "game/framework/GlobalData.h"

namespace {

// The two characters backslash and "n" stand for a line break.
std::string WithLineBreaks(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        // The i + 1 test leaves a backslash at the very end as it is.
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
        std::string source = WithLineBreaks(row.src_string);
        // Copies source before the next statement moves it. When two rows share a translation,
        // emplace keeps the first.
        if (!text.empty()) _sourceOf.emplace(text, source);
        // A repeated source string is only logged: the first translation stays and loading goes
        // on.
        if (!_stringMap.emplace(std::move(source), text).second) {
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
    return engine::FillPlaceholders(GetStringWithSelf(src_string), values);
}

std::string LocalizationConfig::GetFormattedFromEnglish(const std::string& english,
                                                        const std::vector<std::string>& values) const {
    std::string words = english;
    if (GlobalData::Instance()->Language == LanguageEnum::Chinese && Ready()) {
        auto it = _sourceOf.find(english);
        if (it != _sourceOf.end()) words = it->second;
    }
    return engine::FillPlaceholders(words, values);
}

void LocalizationConfig::ReplaceUIString(engine::GameObject* panelRoot) const {
    if (panelRoot == nullptr) return;
    for (engine::Text* widget : panelRoot->GetComponentsInChildren<engine::Text>(true)) {
        // The widget's current text is the key, so once it has been translated the source string
        // is no longer there to look up.
        std::string text = GetStringWithSelf(widget->text);
        if (!text.empty()) widget->text = text;
    }
}
