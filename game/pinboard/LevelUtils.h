#pragma once

#include <functional>
#include <string_view>

struct LevelSubConfigData;

// The advert gate of a sub-level marked for adverts (a reward video unlocks it once, for good),
// and the spacing of interstitial adverts between puzzles.
class LevelUtils {
public:
    using Action = std::function<void()>;

    static constexpr std::string_view UNLOCK_TEXT = "解锁本关卡需观看广告,也顺便休息一下吧";
    static constexpr std::string_view UNLOCK_PLACEMENT = "LevelUnlock";

    // Runs enterGameCall now, or first asks for the unlock video (true: the dialog was shown).
    // The video's reward unlocks the sub-level for good and then runs enterGameCall; a declined
    // dialog or a failed video runs cancelCall (which may be empty) and enters nothing.
    static bool PlayNextLevel(const LevelSubConfigData* nextCfg, Action enterGameCall, Action cancelCall);
    // Marked for adverts and not unlocked yet.
    static bool LevelHasAD(const LevelSubConfigData* cfg);
    // More than the configured interval since the game scene was entered.
    static bool NeedInterstitialAD(const LevelSubConfigData* cfg);
};
