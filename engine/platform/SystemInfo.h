#pragma once

#include <string>

#include "engine/platform/SystemLanguage.h"

namespace engine {

// Facts about the device.
class SystemInfo {
public:
    // From the preferred locales (zh-CN/zh-SG give ChineseSimplified, zh-TW/zh-HK/zh-MO give
    // ChineseTraditional, plain zh gives Chinese), unless overridden (--lang).
    static SystemLanguage systemLanguage();
    static void OverrideLanguage(SystemLanguage language);
    // Maps a locale such as "zh_TW" or "en-US" to a language.
    static SystemLanguage LanguageFromLocale(const std::string& language, const std::string& country);

    // 32 hex digits, generated once and kept in the settings.
    static std::string deviceUniqueIdentifier();

    static void Reset();
};

}  // namespace engine
