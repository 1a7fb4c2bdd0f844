#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Ref.h"
#include "game/framework/MonoSingleton.h"

class BannerADProxy;
class FeedADProxy;
class RewardADProxy;

// The one place features ask for adverts. PlayAD opens a reward-video request whose reward action
// runs only after the SDK verified the reward; a failed request offers a retry, and declining it
// runs the request's failure action. Banner and feed adverts are kept on screen by their proxies
// while a caller wants them.
class ADManager : public MonoSingleton<ADManager> {
public:
    using Action = std::function<void()>;

    static constexpr std::string_view CLASS_NAME = "ADManager";
    // The advertising account's application id; the SDK is set up with it on the platform side.
    static constexpr std::string_view GAME_ID = PINBOARD_AD_GAME_ID;
    static constexpr std::string_view NOT_INITED_TEXT = "AD module no inited!";
    static constexpr std::string_view RETRY_TEXT = "是否要重试播放广告?";
    static constexpr std::string_view RETRY_LABEL = "重试";
    static constexpr std::string_view CANCEL_LABEL = "取消";

    bool isInited = false;

    // Called once by start-up after the modules are registered; from then on the player's refill
    // offers (PlayerUtils::OfferRefillAdvert) show as OfferRefill.
    void Init();
    // The advert confirmation whose confirm asks for a reward video with the placement; logged
    // and dropped when there is no advertising SDK.
    static void OfferRefill(const std::string& text, const std::string& placement, Action onReward);
    void CreateRewardAD();
    // placement is "RedoCharge", "ResetCharge", "LevelUnlock" or "GameHint". A new request
    // replaces a stored one.
    void PlayAD(Action callback, const std::string& placement, Action failCallback = nullptr);
    void FinishPlayAD();
    void FailToPlayAD(const std::string& reason);
    // A video closed without its reward ends the request as one the player turned down: its
    // failure action runs, so a caller that left its screen for the video can go back.
    void SkipPlayAD();
    // The game has no interstitial advert.
    void ShowInterstitial() {}

    // pos is stored by the banner proxy; the SDK places the banner itself.
    void ShowBanner(int pos);
    void HideBanner();
    void HideInterstitial();
    BannerADProxy* GetBannerProxy();
    FeedADProxy* GetInterstitialProxy();

    RewardADProxy* proxy() const;
    // Placement of the open request; empty when none is open.
    const std::string& ADReason() const { return _ADReason; }

private:
    void ClearRequest();

    Action _singleAction;
    Action _singleFailAction;
    std::string _ADReason;
    engine::Ref<RewardADProxy> _proxy;
    engine::Ref<BannerADProxy> _bannerProxy;
    engine::Ref<FeedADProxy> _feedProxy;
};
