/*
 * Keeps a reward video loaded ahead of time and plays it when a request is open. Start begins the
 * first load; SetPlayADDirty opens a request and covers the screen with a mask. The video plays
 * once both the request and a loaded video are there, from OnAdsReady or from Update. Results
 * arrive through the two listeners and lead to CheckCloseAD and the OnPlay callbacks, while Update
 * also retries failed loads and gives up slow ones.
 */
#include "game/ads/RewardADProxy.h"

#include "engine/core/Log.h"
#include "engine/platform/AdvertisingSdk.h"
#include "engine/platform/SystemInfo.h"
#include "game/ads/RewardAdInteractionListener.h"
#include "game/ads/RewardVideoAdListener.h"
#include "game/audio/BgmManager.h"
#include "game/config/LocalizationConfig.h"
#include "game/framework/TimeUtil.h"
#include "game/ui/CommonUI.h"

namespace {

const char* Flag(bool value) {
    return value ? "True" : "False";
}

}  // namespace

void RewardADProxy::Start() {
    InitRewardAD();
}

void RewardADProxy::OnDestroy() {
    // A request still open must not leave the screen covered.
    if (_maskID != -1) CommonUI::CloseUIMask(_maskID);
    _maskID = -1;
    DisposeVideo(rewardAd);
    rewardAd = {};
    _loadListener.reset();
}

void RewardADProxy::SetPlayADDirty() {
    _needPlayAD = true;
    // A second request while one is open shares its mask, so no mask is left open.
    if (_maskID == -1)
        _maskID =
            CommonUI::ShowUIMask(LocalizationConfig::Instance().GetStringWithSelf(std::string(LOADING_TEXT)));
    // Comes after the mask is shown, because a load that fails at once closes it again through
    // CheckCloseAD. A request also starts a load right after a failure, without waiting for the
    // retry interval.
    if ((_isLoadFail && !_isLoading) || (!_isADLoaded && !_isLoading)) InitRewardAD();
}

void RewardADProxy::InitRewardAD() {
    if (_isADLoaded) return;
    // The unit id stays out of the log: it belongs to the advertising account.
    engine::Log::Write(std::string("Start load AD, IsReady : ") + Flag(_isADLoaded));
    // Set before the load starts, as a load without an SDK changes these flags inside the call
    // through OnAdsDidError.
    _isLoading = true;
    _isLoadFail = false;
    _ADLoadingStartTime = TimeUtil::shareRealTimeSincePlay;
    if (rewardAd) {
        engine::Log::Write("AD already load");
        return;
    }
    // One load at a time: a load already waiting for its answer serves this call too.
    if (_loadListener) return;
    LoadRewardAd();
}

void RewardADProxy::LoadRewardAd() {
    engine::AdvertisingSdk* sdk = engine::AdvertisingSdk::Current();
    if (!sdk) {
        engine::Log::Write("No advertising SDK");
        OnAdsDidError("no advertising SDK");
        return;
    }
    engine::AdSlot slot;
    slot.codeId = _adUnitId;
    slot.supportDeepLink = true;
    slot.imageAcceptedWidth = 750;
    slot.imageAcceptedHeight = 1334;
    slot.rewardName = std::string(REWARD_NAME);
    slot.rewardAmount = 1;
    slot.userId = engine::SystemInfo::deviceUniqueIdentifier();
    slot.mediaExtra = std::string(MEDIA_EXTRA);
    slot.orientation = engine::AdSlot::Orientation::Vertical;
    // Stored before the load call, since answers are matched against _loadListener and one might
    // arrive inside that call.
    _loadListener = std::make_shared<RewardVideoAdListener>(this, _adUnitId);
    sdk->LoadRewardVideoAd(slot, _loadListener);
}

void RewardADProxy::OnVideoLoaded(const RewardVideoAdListener& from, engine::Advert video) {
    // Only the listener of the current load counts. After a time-out or a unit change a late video
    // is disposed of here instead of replacing the current one.
    if (&from != _loadListener.get()) {
        DisposeVideo(video);
        return;
    }
    _loadListener.reset();
    if (rewardAd && rewardAd != video) DisposeVideo(rewardAd);
    rewardAd = video;
    // Attached before the video can be shown, so no event of it is missed.
    if (engine::AdvertisingSdk* sdk = engine::AdvertisingSdk::Current())
        sdk->SetRewardAdInteractionListener(
            video, std::make_shared<RewardAdInteractionListener>(this, from.unitId()));
    OnAdsReady(from.unitId());
}

void RewardADProxy::OnVideoLoadError(const RewardVideoAdListener& from, const std::string& message) {
    if (&from != _loadListener.get()) return;
    _loadListener.reset();
    OnAdsDidError(message);
}

void RewardADProxy::OnAdsReady(const std::string& unitId) {
    if (unitId != _adUnitId) return;
    _isLoading = false;
    _isLoadFail = false;
    _isADLoaded = true;
    if (_needPlayAD) StartCallPlayAD();
}

void RewardADProxy::OnAdsDidError(const std::string& message) {
    engine::Log::Write("HandleADFailedToLoad");
    _isLoadFail = true;
    _isLoading = false;
    _isADLoaded = false;
    _ADFailTime = TimeUtil::shareRealTimeSincePlay;
    _ADLoadingStartTime = -1.0f;
    if (_needPlayAD) {
        // Cleared before the callback, so a new request made from it is not wiped out. With no
        // request open, a failed preload reports nothing and is retried later.
        _needPlayAD = false;
        CheckCloseAD();
        if (OnPlayFailed) OnPlayFailed("load AD failed : " + message);
    }
}

void RewardADProxy::StartCallPlayAD() {
    engine::Log::Write(std::string("IsReady : ") + Flag(_isADLoaded));
    if (!_isADLoaded || !_needPlayAD) return;
    _isADLoaded = false;
    _needPlayAD = false;
    ShowRewardAd();
}

void RewardADProxy::ShowRewardAd() {
    if (!rewardAd) {
        engine::Log::Write("Need to load a AD first!");
        return;
    }
    engine::AdvertisingSdk* sdk = engine::AdvertisingSdk::Current();
    _isShowing = true;
    _shownPaid = false;
    // Remembered because SetAdUnit may change _adUnitId while this video is on screen.
    _shownUnitId = _adUnitId;
    if (!sdk) {
        engine::Log::Write("No advertising SDK");
        OnAdsDidFinish(_adUnitId, ShowResult::Failed);
        return;
    }
    sdk->ShowRewardVideoAd(rewardAd);
}

void RewardADProxy::OnAdsDidStart(const std::string& unitId) {
    if (!IsCurrentUnit(unitId)) return;
    BgmManager::Instance()->Pause();
    _isLoading = false;
    _isLoadFail = false;
}

void RewardADProxy::OnVideoClosed(const std::string& unitId) {
    if (!IsCurrentUnit(unitId)) return;
    // A close while the video still counts as showing means no result came before it, so it is
    // treated as skipped. After a paid finish _shownPaid is true, which keeps the failure action
    // from following the reward.
    if (_isShowing) OnAdsDidFinish(unitId, ShowResult::Skipped);
    if (!_shownPaid && OnPlayUnpaid) OnPlayUnpaid();
}

void RewardADProxy::OnAdsDidFinish(const std::string& unitId, ShowResult result) {
    if (!IsCurrentUnit(unitId)) return;
    switch (result) {
        case ShowResult::Finished:
            engine::Log::Write("Video completed - Offer a reward to the player");
            _shownPaid = true;
            // Closing first releases the old video; while rewardAd is still set, InitRewardAD
            // returns without loading the next one.
            CheckCloseAD();
            if (OnPlayADEnd) OnPlayADEnd();
            InitRewardAD();
            break;
        case ShowResult::Skipped:
            engine::Log::Write("Video completed - skip gain no reward");
            CheckCloseAD();
            InitRewardAD();
            break;
        // Unlike the other results, this starts no load at once; Update does so after the retry
        // interval, or a new request does.
        case ShowResult::Failed:
            _isLoadFail = true;
            _ADFailTime = TimeUtil::shareRealTimeSincePlay;
            _ADLoadingStartTime = -1.0f;
            _needPlayAD = false;
            CheckCloseAD();
            if (OnPlayFailed) OnPlayFailed("Play AD failed");
            break;
    }
}

void RewardADProxy::CheckCloseAD() {
    // Guards the music and OnPlayClosed, so a failed preload, which has no mask, triggers neither.
    // The id is reset before OnPlayClosed runs.
    if (_maskID != -1) {
        CommonUI::CloseUIMask(_maskID);
        _maskID = -1;
        BgmManager::Instance()->Resume();
        _isShowing = false;
        if (OnPlayClosed) OnPlayClosed();
    }
    if (rewardAd) {
        DisposeVideo(rewardAd);
        rewardAd = {};
    }
}

void RewardADProxy::Update() {
    const float now = TimeUtil::shareRealTimeSincePlay;
    if (_ADFailTime != -1.0f && _isLoadFail && !_isLoading && now - _ADFailTime > _AD_RETRY_INTERVAL)
        InitRewardAD();
    // Covers a request made when a video was already loaded, which no load answer would start.
    if (!_isLoadFail && !_isLoading && _needPlayAD) StartCallPlayAD();
    if (!_isLoading) return;
    if (_isADLoaded) {
        _isLoading = false;
        _isLoadFail = false;
    } else if (_ADLoadingStartTime != -1.0f && now - _ADLoadingStartTime > _AD_LOADING_TIME_OUT) {
        CheckCloseAD();
        if (_needPlayAD) {
            _needPlayAD = false;
            if (OnPlayFailed) OnPlayFailed("Load AD time out");
        }
        _ADLoadingStartTime = -1.0f;
        // The unanswered load is given up like a failed one, so it is retried later and a new
        // request does not wait for it.
        _loadListener.reset();
        _isLoading = false;
        _isLoadFail = true;
        _ADFailTime = now;
    }
}

void RewardADProxy::SetAdUnit(const std::string& unitId) {
    if (unitId == _adUnitId) return;
    _adUnitId = unitId;
    // A video on screen plays on; the load after it uses the new id.
    if (_isShowing) return;
    _isLoading = false;
    _isLoadFail = true;
    _loadListener.reset();
    InitRewardAD();
}

// Accepts the current unit and, during a show, also the unit it began with: if a video started
// under A and SetAdUnit switched to B, events for A still count until _isShowing is cleared.
bool RewardADProxy::IsCurrentUnit(const std::string& unitId) const {
    return unitId == _adUnitId || (_isShowing && unitId == _shownUnitId);
}

void RewardADProxy::DisposeVideo(engine::Advert video) {
    if (!video) return;
    if (engine::AdvertisingSdk* sdk = engine::AdvertisingSdk::Current()) sdk->DisposeRewardVideoAd(video);
}
