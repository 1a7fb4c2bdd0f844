#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/platform/Advert.h"
#include "game/ads/ShowResult.h"

class RewardVideoAdListener;

// Keeps one reward video preloaded from the advertising SDK, shows it when a request is open,
// and reports the outcome through its three actions. Lives on "ADProxy" under the manager. Load
// failures are retried after _AD_RETRY_INTERVAL; a load taking longer than _AD_LOADING_TIME_OUT
// fails the waiting request and counts as a failed load.
class RewardADProxy : public engine::Component {
public:
    static constexpr std::string_view AD_UNIT_ID = PINBOARD_AD_REWARD_UNIT_ID;
    static constexpr std::string_view REWARD_NAME = "RewardAD";
    static constexpr std::string_view MEDIA_EXTRA = "media_extra";
    static constexpr std::string_view LOADING_TEXT = "广告加载中...";
    static constexpr float _AD_RETRY_INTERVAL = 40.0f;
    static constexpr float _AD_LOADING_TIME_OUT = 30.0f;

    // Reward earned; request closed; request failed, with the reason; the player closed a video
    // that paid no reward (left early or not verified).
    std::function<void()> OnPlayADEnd;
    std::function<void()> OnPlayClosed;
    std::function<void(const std::string&)> OnPlayFailed;
    std::function<void()> OnPlayUnpaid;

    void InitRewardAD();
    void SetPlayADDirty();
    void StartCallPlayAD();
    void CheckCloseAD();
    void ShowRewardAd();
    void LoadRewardAd();
    void OnAdsReady(const std::string& unitId);
    void OnAdsDidError(const std::string& message);
    void OnAdsDidStart(const std::string& unitId);
    void OnAdsDidFinish(const std::string& unitId, ShowResult result);

    // Answers of the SDK, passed on by the listeners. Only the load the proxy is waiting for
    // counts; a video from any other load is disposed of.
    void OnVideoLoaded(const RewardVideoAdListener& from, engine::Advert video);
    void OnVideoLoadError(const RewardVideoAdListener& from, const std::string& message);
    // A video closed before it reported an end counts as skipped.
    void OnVideoClosed(const std::string& unitId);

    // A new ad unit: unless a video is showing, the next load is for it at once, and answers
    // for the old unit are ignored.
    void SetAdUnit(const std::string& unitId);

    bool isADLoaded() const { return _isADLoaded; }

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    // Events of the video on screen count even after the unit changed.
    bool IsCurrentUnit(const std::string& unitId) const;
    void DisposeVideo(engine::Advert video);

    std::string _adUnitId{AD_UNIT_ID};
    bool _isADLoaded = false;
    bool _isLoading = false;
    bool _isLoadFail = false;
    float _ADFailTime = -1.0f;
    float _ADLoadingStartTime = -1.0f;
    bool _needPlayAD = false;
    bool _isShowing = false;
    bool _shownPaid = false;  // the video last shown paid its reward
    int _maskID = -1;
    engine::Advert rewardAd;
    // The load whose answer is awaited; none when no answer is expected.
    std::shared_ptr<RewardVideoAdListener> _loadListener;
    std::string _shownUnitId;
};
