/*
 * Answers two questions about the device: its language and a random identifier that outlives the
 * run. For the language an override wins, then the cached answer, and only then is SDL asked.
 * Reset clears the override and the cache, but leaves the identifier, which lives in PlayerPrefs.
 */
#include "engine/platform/SystemInfo.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <optional>
#include <random>

#include "engine/platform/PlayerPrefs.h"

namespace engine {

namespace {

constexpr const char* DEVICE_ID_KEY = "engine.deviceUniqueIdentifier";

std::optional<SystemLanguage>& Override() {
    static std::optional<SystemLanguage> value;
    return value;
}

std::optional<SystemLanguage>& Cached() {
    static std::optional<SystemLanguage> value;
    return value;
}

std::string Lower(std::string s) {
    // The unsigned char parameter matters: std::tolower is undefined for the negative values a
    // plain char can hold.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

}  // namespace

SystemLanguage SystemInfo::LanguageFromLocale(const std::string& language, const std::string& country) {
    std::string lang = Lower(language), region = Lower(country);
    if (lang == "zh") {
        // The second part may be a script as well as a country, so "zh" with "Hant" gives
        // ChineseTraditional.
        if (region == "cn" || region == "sg" || region == "hans") return SystemLanguage::ChineseSimplified;
        if (region == "tw" || region == "hk" || region == "mo" || region == "hant")
            return SystemLanguage::ChineseTraditional;
        return SystemLanguage::Chinese;
    }
    static const std::pair<const char*, SystemLanguage> CODES[] = {
        {"en", SystemLanguage::English},    {"fr", SystemLanguage::French},
        {"de", SystemLanguage::German},     {"it", SystemLanguage::Italian},
        {"ja", SystemLanguage::Japanese},   {"ko", SystemLanguage::Korean},
        {"pt", SystemLanguage::Portuguese}, {"ru", SystemLanguage::Russian},
        {"es", SystemLanguage::Spanish}};
    for (auto& [code, value] : CODES)
        if (lang == code) return value;
    return SystemLanguage::Unknown;
}

SystemLanguage SystemInfo::systemLanguage() {
    if (Override()) return *Override();
    if (!Cached()) {
        SystemLanguage found = SystemLanguage::Unknown;
        if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
            // Only the first, most preferred locale counts. SDL may leave the country null, which
            // is passed on as an empty string.
            if (locales[0].language)
                found = LanguageFromLocale(locales[0].language, locales[0].country ? locales[0].country : "");
            SDL_free(locales);
        }
        // Unknown is cached too, so SDL is not asked again until Reset.
        Cached() = found;
    }
    return *Cached();
}

void SystemInfo::OverrideLanguage(SystemLanguage language) {
    Override() = language;
}

std::string SystemInfo::deviceUniqueIdentifier() {
    std::string id = PlayerPrefs::GetString(DEVICE_ID_KEY);
    if (!id.empty()) return id;
    std::random_device device;
    // Two draws form the 64-bit seed, the first shifted into the upper half.
    std::mt19937_64 rng((std::uint64_t(device()) << 32) ^ device());
    static const char HEX[] = "0123456789abcdef";
    // The low four bits pick one digit: a value of 10 gives 'a'.
    for (int i = 0; i < 32; ++i) id += HEX[rng() & 15];
    // Saved at once so that the next run finds the same identifier.
    PlayerPrefs::SetString(DEVICE_ID_KEY, id);
    PlayerPrefs::Save();
    return id;
}

void SystemInfo::Reset() {
    Override().reset();
    Cached().reset();
}

}  // namespace engine
