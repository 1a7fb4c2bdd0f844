#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "game/config/BaseConfig.h"
#include "game/config/LocalizationConfigData.h"

namespace engine {
class GameObject;
}

// "config/localization.json": display texts of the game's source strings for the language other
// than Chinese, in which the source strings are written.
class LocalizationConfig : public BaseConfig<LocalizationConfig, LocalizationConfigData> {
public:
    LocalizationConfig() { path = "config/localization.json"; }

    // The source string itself in Chinese; otherwise its translation, or the source string when
    // it has none.
    std::string GetStringWithSelf(const std::string& src_string) const;
    // GetStringWithSelf with "{0}", "{1}", ... replaced by the values in order, in one pass (a
    // value is never read as a placeholder itself).
    std::string GetFormatted(const std::string& src_string, const std::vector<std::string>& values) const;
    // A text keyed by its English words, as the puzzle rules' texts are (the command-line tools
    // print them in English): in Chinese the source string of the row translating to them, in
    // English the words themselves; placeholders filled as GetFormatted does.
    std::string GetFormattedFromEnglish(const std::string& english, const std::vector<std::string>& values) const;
    // Localises every text widget below panelRoot, inactive ones included.
    void ReplaceUIString(engine::GameObject* panelRoot) const;

protected:
    bool InitConfig() override;

private:
    std::unordered_map<std::string, std::string> _stringMap;
    std::unordered_map<std::string, std::string> _sourceOf;  // translation to source string
};
