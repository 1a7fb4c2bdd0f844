#pragma once

#include <functional>
#include <string>
#include <string_view>

struct LevelSubConfigData;

// Charge rules shared by the player processor and the level flow.
class PlayerUtils {
public:
    static constexpr std::string_view REDO_EMPTY_TEXT = "撤销次数已用完,是否观看广告恢复满次数?";
    static constexpr std::string_view RESET_EMPTY_IN_GAME_TEXT = "重置次数已用完,是否观看广告恢复满次数?";
    static constexpr std::string_view RESET_EMPTY_ENTER_TEXT =
        "关卡已重开,可等待3分钟或观看广告进入关卡,是否观看?";
    static constexpr std::string_view REDO_PLACEMENT = "RedoCharge";
    static constexpr std::string_view RESET_PLACEMENT = "ResetCharge";

    // Spends a reset charge and then runs resetAction; with none left, offers the refill advert
    // instead (inGame picks the dialog text) and resetAction does not run.
    static void CheckPopupReset(const std::function<void()>& resetAction, bool inGame);
    // True only after the last sub-level of the last level (next is then null). Otherwise next is
    // the following sub-level of the same level, or the first of the next level (null when that
    // level has none, or when cfg is null).
    static bool TryGetNextLevelSubConfig(const LevelSubConfigData* cfg, const LevelSubConfigData*& next);

    // Offers a refill for a reward video: the handler gets the localised text and the placement;
    // onReward runs after a verified reward.
    static void OfferRefillAdvert(std::string_view text, std::string_view placement,
                                  std::function<void()> onReward);
    // Shows the offer. The advert layer sets it when it starts (ADManager::Init: the advert
    // confirmation and the reward video); tests replace it. Unset, the offer is logged and nothing
    // changes.
    static inline std::function<void(const std::string& text, const std::string& placement,
                                     std::function<void()> onReward)>
        refillAdvertHandler;
};
